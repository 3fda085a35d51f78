#pragma once
// The one QApplication of the GUI test program, made on first use and kept to the end of the run:
// destroying it among the exit handlers crashes inside Qt.
#include <QApplication>

namespace guitest {

inline void ensureQtApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* const application = new QApplication(argc, argv);
    (void)application;
}

}  // namespace guitest
