#include "platform/qt/desktop_services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

namespace platform {

std::unique_ptr<QMessageBox> makeMessageBox(MessageKind kind, const std::string& title, const std::string& text,
                                            QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(QString::fromStdString(title));
    box->setText(QString::fromStdString(text));
    switch (kind) {
        case MessageKind::Notice:
            box->setIcon(QMessageBox::NoIcon);
            box->setStandardButtons(QMessageBox::Ok);
            break;
        case MessageKind::Warning:
            box->setIcon(QMessageBox::Warning);
            box->setStandardButtons(QMessageBox::Ok);
            break;
        case MessageKind::Stop:
            box->setIcon(QMessageBox::Critical);
            box->setStandardButtons(QMessageBox::Ok);
            break;
        case MessageKind::Confirm:
            box->setIcon(QMessageBox::Warning);
            box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box->setDefaultButton(QMessageBox::No);
            box->setEscapeButton(QMessageBox::No);
            break;
    }
    if (kind != MessageKind::Confirm) box->setDefaultButton(QMessageBox::Ok);
    return box;
}

bool QtMessageBoxes::show(MessageKind kind, const std::string& title, const std::string& text) {
    auto box = makeMessageBox(kind, title, text, QApplication::activeWindow());
    return box->exec() == QMessageBox::Yes;
}

void QtBeeper::beep() { QApplication::beep(); }

void QtHelpViewer::open(const std::filesystem::path& helpFile) {
    // A missing viewer or file is the viewer's business: the program goes on either way.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(helpFile.string())));
}

void ImmediateProgramEnd::endNow() {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(0);
}

Services makeDesktopServices() {
    Services services;
    services.clock = std::make_unique<SystemClock>();
    services.messages = std::make_unique<QtMessageBoxes>();
    services.beeper = std::make_unique<QtBeeper>();
    services.help = std::make_unique<QtHelpViewer>();
    services.instance = std::make_unique<FolderLockGuard>();
    services.programEnd = std::make_unique<ImmediateProgramEnd>();
    return services;
}

}  // namespace platform
