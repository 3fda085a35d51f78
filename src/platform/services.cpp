/*
 * Implements the machine clock, message boxes answered from a queue, a folder lock that detects a
 * second running copy, and the factory for the headless set. The folder guard keeps its lock in an
 * open descriptor, so the lock lasts as long as that descriptor. The factory uses a fixed clock
 * and a scripted guard, so neither the machine's time nor a real lock takes part.
 */
#include "platform/services.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace platform {

LocalTime SystemClock::now() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    using namespace std::chrono;
    // tm_year counts from 1900 and tm_mon from 0: 20 March 2024 arrives as 124, 2 and 20.
    const local_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    return day + hours{local.tm_hour} + minutes{local.tm_min} + std::chrono::seconds{local.tm_sec};
}

namespace {

const char* answerWord(Answer answer) {
    switch (answer) {
        case Answer::Yes: return "yes";
        case Answer::No: return "no";
        case Answer::Ok: return "ok";
    }
    return "?";
}

const char* boxWord(MessageKind kind) {
    switch (kind) {
        case MessageKind::Notice: return "notice";
        case MessageKind::Warning: return "warning";
        case MessageKind::Stop: return "stop";
        case MessageKind::Confirm: return "confirm";
    }
    return "?";
}

}  // namespace

bool ScriptedMessageBoxes::show(MessageKind kind, const std::string& title, const std::string& text) {
    bool yes = false;
    if (!answers_.empty()) {
        const Answer answer = answers_.front();
        answers_.pop_front();
        // Yes in a Confirm gives true == true and fits; Ok in a Notice gives false == false and
        // fits; Yes in a Notice does not, and `yes` stays false.
        const bool fits = (kind == MessageKind::Confirm) == (answer != Answer::Ok);
        if (fits) yes = answer == Answer::Yes;
        else misfits_.push_back(std::string("answer ") + answerWord(answer) + " to a " + boxWord(kind) + " box");
    }
    shown_.push_back(ShownMessage{kind, title, text, yes});
    return yes;
}

FolderLockGuard::~FolderLockGuard() {
    if (fd_ >= 0) ::close(fd_);
}

namespace {

// The entry of `folder` named `name` in any letter case, as a data folder copied from Windows may
// spell it; `name` itself when there is none.
std::filesystem::path entryIgnoringCase(const std::filesystem::path& folder, const std::string& name) {
    const auto fold = [](std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return text;
    };
    std::error_code error;
    // An exact spelling wins before the scan. symlink_status does not follow links, so a link with
    // a missing target still counts as an entry.
    if (std::filesystem::exists(std::filesystem::symlink_status(folder / name, error))) return folder / name;
    std::string found;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        // Directory order is unspecified, so the smallest name in byte order is taken: of "molva"
        // and "Molva" two copies both pick "Molva" and meet on one lock.
        if (fold(entry) == fold(name) && (found.empty() || entry < found)) found = entry;
    }
    return folder / (found.empty() ? name : found);
}

}  // namespace

bool FolderLockGuard::isAnotherInstanceRunning(const std::filesystem::path& dataRoot) {
    // A second open would not share the first one's flock: the copy would meet its own lock and
    // report itself.
    if (fd_ >= 0) return false;  // this copy holds the folder already
    const std::filesystem::path folder = entryIgnoringCase(dataRoot, dataFolderName_);
    // The first copy makes the folder it locks; a failure shows in the open below.
    ::mkdir(folder.c_str(), 0755);
    int fd;
    // O_CLOEXEC keeps a program executed from this one from inheriting the descriptor and with it
    // the lock.
    do fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    int result;
    do result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        // errno is read before close, which may overwrite it.
        const bool heldByAnother = errno == EWOULDBLOCK;
        ::close(fd);
        return heldByAnother;
    }
    fd_ = fd;
    return false;
}

Services makeHeadlessServices(HeadlessServices& handles, LocalTime now) {
    Services services;
    auto clock = std::make_unique<FixedClock>(now);
    auto messages = std::make_unique<ScriptedMessageBoxes>();
    auto beeper = std::make_unique<CountingBeeper>();
    auto help = std::make_unique<RecordingHelpViewer>();
    auto instance = std::make_unique<ScriptedInstanceGuard>();
    auto programEnd = std::make_unique<RecordingProgramEnd>();
    // Moving a unique_ptr leaves its object in place, so these raw pointers stay valid while the
    // returned Services owns the objects.
    handles = HeadlessServices{clock.get(), messages.get(), beeper.get(), help.get(), instance.get(), programEnd.get()};
    services.clock = std::move(clock);
    services.messages = std::move(messages);
    services.beeper = std::move(beeper);
    services.help = std::move(help);
    services.instance = std::move(instance);
    services.programEnd = std::move(programEnd);
    return services;
}

}  // namespace platform
