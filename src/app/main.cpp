// The desktop program: the main window in the current directory, which holds MOLVA.
#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/program.h"
#include "platform/application.h"
#include "platform/qt/desktop_services.h"
#include "platform/qt/desktop_view.h"

int main(int argc, char** argv) {
    // The current folder holds MOLVA; a folder removed after the program was started from it
    // cannot be, so say so rather than abort.
    std::error_code noFolder;
    const std::filesystem::path startFolder = std::filesystem::current_path(noFolder);
    if (noFolder) {
        std::fprintf(stderr,
                     "corvane: the folder it was started in no longer exists (%s). Start the program "
                     "in the folder that holds MOLVA.\n",
                     noFolder.message().c_str());
        return 2;
    }
    // Without a display Qt would abort; say what is missing instead.
    const char* platformName = std::getenv("QT_QPA_PLATFORM");
    const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!hasDisplay && (platformName == nullptr || *platformName == '\0')) {
        std::fprintf(stderr,
                     "corvane: no display found (DISPLAY is not set). Start the program on a desktop, "
                     "or under Xvfb: xvfb-run scripts/run\n");
        return 2;
    }
    platform::provideRuntimeFolder();
    QApplication qtApplication(argc, argv);
    platform::Application application(platform::makeDesktopServices(), startFolder);
    app::setUpProgram(application);
    platform::DesktopView view(application);
    if (!view.startProgram([&] { app::startProgram(application); })) return 0;
    return qtApplication.exec();
}
