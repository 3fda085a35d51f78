#include "workshops/failure_report.h"

namespace workshops {

bool runReportingFailure(platform::Application& app, const std::function<void()>& work) {
    bool ok = true;
    app.runGuarded([&] {
        try {
            work();
        } catch (const std::exception&) {
            ok = false;
            throw;
        }
    });
    return ok;
}

bool OpeningSteps::run(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception&) {
        if (!first_) first_ = std::current_exception();
        return false;
    }
}

void OpeningSteps::report() {
    if (!first_) return;
    const std::exception_ptr failure = first_;
    first_ = nullptr;
    app_.runGuarded([&] { std::rethrow_exception(failure); });
}

}  // namespace workshops
