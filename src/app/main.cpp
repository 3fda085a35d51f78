// The desktop program: the main window in the current directory, which holds MOLVA.
#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/program.h"
#include "platform/application.h"
#include "platform/qt/desktop_services.h"
#include "platform/qt/desktop_view.h"

int main(int argc, char** argv) {
    // Without a display Qt would abort; say what is missing instead.
    const char* platformName = std::getenv("QT_QPA_PLATFORM");
    const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!hasDisplay && (platformName == nullptr || *platformName == '\0')) {
        std::fprintf(stderr,
                     "corvane: no display found (DISPLAY is not set). Start the program on a desktop, "
                     "or under Xvfb: xvfb-run scripts/run\n");
        return 2;
    }
    QApplication qtApplication(argc, argv);
    platform::Application application(platform::makeDesktopServices(), std::filesystem::current_path());
    app::setUpProgram(application);
    platform::DesktopView view(application);
    view.attach();
    view.show();
    app::startProgram(application);
    if (application.ended()) return 0;
    return qtApplication.exec();
}
