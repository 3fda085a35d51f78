// Peak memory of the whole program, drawn by the desktop view (offscreen), through the production
// department's heavy actions on a generated plant: the department opened, the parts plan made
// (the explosion), published with its text, and the assemblable products analysed. Each plant
// size runs in a child process of its own, whose peak resident size is reported.
#include <QApplication>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "../plant.h"
#include "app/program.h"
#include "planning/zdgz.h"
#include "platform/application.h"
#include "platform/qt/desktop_view.h"
#include "records/values.h"

namespace {

long peakKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The resident size now, in kilobytes.
long residentKilobytes() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The program over the plant: returns the peak after each action, in kilobytes.
void runProgram(const bench::Plant& plant, long peaks[6]) {
    static int argc = 1;
    static char name[] = "program_memory";
    static char* argv[] = {name, nullptr};
    QApplication qt(argc, argv);
    platform::HeadlessServices handles;
    platform::Application app(platform::makeHeadlessServices(handles, records::makeLocalTime(2026, 3, 5, 9, 5, 33)),
                              plant.root());
    app::setUpProgram(app);
    {
        platform::DesktopView view(app);
        view.attach();
        view.resize(1024, 768);
        view.show();
        app::startProgram(app);
        QApplication::processEvents();
        peaks[0] = peakKilobytes();
        auto& department = app.window<planning::zdgz>();
        department.show();  // opens the department: the working copies and the plan
        QApplication::processEvents();
        peaks[1] = peakKilobytes();
        handles.messages->queue(platform::Answer::Yes);  // the parts plan is made anew
        department.ZDLJJH_Click();
        QApplication::processEvents();
        peaks[2] = peakKilobytes();
        department.scljwb_Click();
        QApplication::processEvents();
        peaks[3] = peakKilobytes();
        department.assembly.zjjh_Click();
        QApplication::processEvents();
        peaks[4] = peakKilobytes();
        peaks[5] = residentKilobytes();
    }
}

}  // namespace

int main() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Peaks after each action, then the resident size at the end (MB).
    std::printf("%-10s %10s %10s %10s %10s %10s %10s   %s\n", "products", "started", "opened", "exploded", "published",
                "analysed", "after", "goal (MB)");
    std::fflush(stdout);
    for (int products : {300, 1000}) {
        const bench::Plant plant(products, 150);
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return 1;
        const pid_t child = ::fork();
        if (child == 0) {
            long peaks[6] = {};
            runProgram(plant, peaks);
            (void)!::write(pipeFds[1], peaks, sizeof peaks);
            std::fflush(nullptr);
            ::_exit(0);
        }
        long peaks[6] = {};
        const bool read = ::read(pipeFds[0], peaks, sizeof peaks) == static_cast<ssize_t>(sizeof peaks);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!read) {
            std::printf("%-10d the program did not finish\n", products);
            continue;
        }
        std::printf("%-10d", products);
        for (long peak : peaks) std::printf(" %10.1f", static_cast<double>(peak) / 1024);
        std::printf("   peak under %d\n", products <= 300 ? 60 : 100);
        std::fflush(stdout);
    }
    return 0;
}
