#pragma once
// The services a window may call, each with a headless implementation (here) and a desktop one
// (platform/qt).
#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

using LocalTime = std::chrono::local_seconds;

enum class MessageKind { Notice, Warning, Stop, Confirm };

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime now() = 0;
    std::chrono::local_days today() { return std::chrono::floor<std::chrono::days>(now()); }
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows one box and waits; true when Yes was chosen (OK counts as false).
    virtual bool show(MessageKind kind, const std::string& title, const std::string& text) = 0;
};

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // Opens the help file; failures are the viewer's own business and are not reported.
    virtual void open(const std::filesystem::path& helpFile) = 0;
};

class InstanceGuard {
public:
    virtual ~InstanceGuard() = default;
    // Whether another copy of the program runs on this data folder; when none does, the guard
    // holds the folder for the rest of the run.
    virtual bool isAnotherInstanceRunning(const std::filesystem::path& dataRoot) = 0;
};

class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    // Desktop: the process ends here. Headless: returns, and the Application stops dispatching.
    virtual void endNow() = 0;
};

struct Services {
    std::unique_ptr<Clock> clock;
    std::unique_ptr<MessageBoxes> messages;
    std::unique_ptr<Beeper> beeper;
    std::unique_ptr<HelpViewer> help;
    std::unique_ptr<InstanceGuard> instance;
    std::unique_ptr<ProgramEnd> programEnd;
};

// ---- Headless implementations, for tests and scenario scripts ----

class FixedClock : public Clock {
public:
    explicit FixedClock(LocalTime now) : now_(now) {}
    LocalTime now() override { return now_; }
    void set(LocalTime now) { now_ = now; }

private:
    LocalTime now_;
};

// The local time of this machine.
class SystemClock : public Clock {
public:
    LocalTime now() override;
};

struct ShownMessage {
    MessageKind kind;
    std::string title;
    std::string text;
    bool answeredYes;
};

enum class Answer { Yes, No, Ok };

class ScriptedMessageBoxes : public MessageBoxes {
public:
    // Each box takes the next queued answer; with none queued a box is answered as Enter would
    // answer it: OK, or No in a Confirm. An answer that does not fit the box (Yes or No for a
    // Confirm, OK for the others) is used up, noted as a misfit, and the box answered as Enter
    // would.
    bool show(MessageKind kind, const std::string& title, const std::string& text) override;
    void queue(Answer answer) { answers_.push_back(answer); }
    std::size_t queuedAnswers() const { return answers_.size(); }
    void dropQueuedAnswers() { answers_.clear(); }
    const std::vector<ShownMessage>& shown() const { return shown_; }
    // What each misfit answer met, e.g. "answer yes to a notice box".
    const std::vector<std::string>& misfits() const { return misfits_; }

private:
    std::deque<Answer> answers_;
    std::vector<ShownMessage> shown_;
    std::vector<std::string> misfits_;
};

class CountingBeeper : public Beeper {
public:
    void beep() override { ++count_; }
    int count() const { return count_; }

private:
    int count_ = 0;
};

class RecordingHelpViewer : public HelpViewer {
public:
    void open(const std::filesystem::path& helpFile) override { opened_.push_back(helpFile); }
    const std::vector<std::filesystem::path>& opened() const { return opened_; }

private:
    std::vector<std::filesystem::path> opened_;
};

class ScriptedInstanceGuard : public InstanceGuard {
public:
    bool isAnotherInstanceRunning(const std::filesystem::path&) override { return anotherRunning; }
    bool anotherRunning = false;
};

// The real test: an exclusive lock on the data folder (MOLVA, made when missing) held until the
// process ends. The lock is the folder's own, so two copies started in folders that lead to the
// same data folder by links meet on it; nothing is written into it and nothing outlives a copy
// that crashed. Only a lock held by another copy refuses the start: a file system without locks
// never keeps the plant from its data.
class FolderLockGuard : public InstanceGuard {
public:
    explicit FolderLockGuard(std::string dataFolderName = "MOLVA") : dataFolderName_(std::move(dataFolderName)) {}
    ~FolderLockGuard() override;
    bool isAnotherInstanceRunning(const std::filesystem::path& dataRoot) override;

private:
    std::string dataFolderName_;
    int fd_ = -1;
};

class RecordingProgramEnd : public ProgramEnd {
public:
    void endNow() override { ended = true; }
    bool ended = false;
};

// The headless services with handles to each, for a test to steer and inspect.
struct HeadlessServices {
    FixedClock* clock = nullptr;
    ScriptedMessageBoxes* messages = nullptr;
    CountingBeeper* beeper = nullptr;
    RecordingHelpViewer* help = nullptr;
    ScriptedInstanceGuard* instance = nullptr;
    RecordingProgramEnd* programEnd = nullptr;
};
Services makeHeadlessServices(HeadlessServices& handles, LocalTime now);

}  // namespace platform
