#pragma once
// Failures of a unit window's file work shown the way the dispatcher shows them, so that a
// window can report one and still finish its own steps.
#include <exception>
#include <functional>

#include "platform/application.h"

namespace workshops {

// Runs `work`; a failure that ends it is shown as the failure Warning. False when it failed.
bool runReportingFailure(platform::Application& app, const std::function<void()>& work);

// The steps of an opening: each failing step is passed over, and only the first failure is
// shown, once, when the opening ends.
class OpeningSteps {
public:
    explicit OpeningSteps(platform::Application& app) : app_(app) {}
    // Runs one step; false when it failed.
    bool run(const std::function<void()>& step);
    // Shows the first failure, if any.
    void report();

private:
    platform::Application& app_;
    std::exception_ptr first_;
};

}  // namespace workshops
