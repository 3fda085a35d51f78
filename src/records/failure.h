#pragma once
// How file work fails, and the three ways an operation may treat a failure.
#include <stdexcept>
#include <string>

namespace records {

// A failure of file work or of a number conversion. `where` names the file (its defined
// path, e.g. "MOLVA\XTWJ\cjcm.DAT") or the value; `what()` says in Chinese what failed.
class OperationFailure : public std::runtime_error {
public:
    OperationFailure(std::string where, const std::string& reason)
        : std::runtime_error(reason), where_(std::move(where)) {}
    const std::string& where() const { return where_; }

private:
    std::string where_;
};

// A directory is missing, or a file cannot be opened, read, written, deleted or copied.
class FileFailure : public OperationFailure {
public:
    using OperationFailure::OperationFailure;
};

// A whole-file save whose new file took the target's place, but whose folder could not be flushed
// after the rename: the new content is there, yet a power cut may still bring back the old.
class FolderNotFlushedFailure : public FileFailure {
public:
    using FileFailure::FileFailure;
};

// A number does not fit the whole-number field it is converted into.
class OverflowFailure : public OperationFailure {
public:
    using OperationFailure::OperationFailure;
};

namespace detail {
// Runs `work`; false when an OperationFailure ended it.
template <class Work>
bool runsToEnd(Work&& work) {
    try {
        work();
        return true;
    } catch (const OperationFailure&) {
        return false;
    }
}
}  // namespace detail

// Step-skipping: a failing step is skipped and the operation goes on with the next one.
// Returns whether the step ran to its end.
template <class Step>
bool skipFailingStep(Step&& step) {
    return detail::runsToEnd(step);
}

// Abandoning: the first failure ends the operation quietly; what was done before stays done.
// Returns whether the operation ran to its end.
template <class Operation>
bool abandonOnFailure(Operation&& operation) {
    return detail::runsToEnd(operation);
}

// Unguarded: the failure stops the operation and travels on to the event dispatcher,
// which tells the user which file failed; the program keeps running.
template <class Operation>
decltype(auto) unguarded(Operation&& operation) {
    return operation();
}

// The fourth way, saying the failure as the dispatcher would and going on, shows a message and so
// lives in the toolkit: platform::warnOnFailure.

}  // namespace records
