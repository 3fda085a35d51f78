/*
 * Runs work under the application's guard, noting a failure for the caller before rethrowing it to
 * the guard.
 */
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

}  // namespace workshops
