#include "platform/qt/desktop_services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QUrl>

#include "platform/conventions.h"
#include "platform/qt/desktop_view.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

void fillMessageBox(QMessageBox& box, MessageKind kind, const std::string& title, const std::string& text) {
    box.setWindowTitle(QString::fromStdString(title));
    box.setText(QString::fromStdString(text));
    switch (kind) {
        case MessageKind::Notice:
            box.setIcon(QMessageBox::NoIcon);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageKind::Warning:
            box.setIcon(QMessageBox::Warning);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageKind::Stop:
            box.setIcon(QMessageBox::Critical);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageKind::Confirm:
            box.setIcon(QMessageBox::Warning);
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::No);
            box.setEscapeButton(QMessageBox::No);
            break;
    }
    if (kind != MessageKind::Confirm) box.setDefaultButton(QMessageBox::Ok);
}

std::unique_ptr<QMessageBox> makeMessageBox(MessageKind kind, const std::string& title, const std::string& text,
                                            QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    fillMessageBox(*box, kind, title, text);
    return box;
}

QWidget* messageOwner() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* view = qobject_cast<DesktopView*>(top);
        if (view == nullptr || !view->isVisible()) continue;
        // The model's front window may have changed in the handler that shows the box.
        view->refreshNow();
        QMdiSubWindow* front = view->mdiArea()->activeSubWindow();
        if (front != nullptr && front->isVisible()) return front;
        return view;
    }
    return QApplication::activeWindow();
}

namespace {

// QMessageBox works out its size only as it is shown; placed before that, a long text would be
// centred by a size it does not keep. So it is placed once laid out, before it is on screen.
class PlacedMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    QPointer<QWidget> owner;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (owner) move(placeOver(size(), *owner));
    }
};

}  // namespace

QPoint placeOver(QSize size, const QWidget& owner) {
    const QPoint centre = owner.mapToGlobal(owner.rect().center());
    QPoint at = centre - QPoint(size.width() / 2, size.height() / 2);
    const QScreen* screen = QGuiApplication::screenAt(centre);
    if (screen == nullptr) screen = owner.screen();
    if (screen == nullptr) return at;
    // Wholly on the screen: a box cut at the left loses the start of every line.
    const QRect room = screen->availableGeometry();
    at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - size.width())));
    at.setY(std::max(room.top(), std::min(at.y(), room.bottom() + 1 - size.height())));
    return at;
}

bool QtMessageBoxes::show(MessageKind kind, const std::string& title, const std::string& text) {
    QWidget* owner = messageOwner();
    PlacedMessageBox box(owner != nullptr ? owner->window() : nullptr);
    fillMessageBox(box, kind, title, text);
    box.owner = owner;
    const bool yes = box.exec() == QMessageBox::Yes;
    // The keyboard goes back to the window the box was shown over. A window manager would do
    // that; without one the X server gives it to the screen's root, and keys reach nothing.
    if (owner != nullptr && owner->window()->isVisible()) owner->window()->activateWindow();
    return yes;
}

void QtBeeper::beep() { QApplication::beep(); }

void QtHelpViewer::open(const std::filesystem::path& helpFile) {
    std::error_code error;
    const bool present = std::filesystem::is_regular_file(helpFile, error);
    if (present && QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(helpFile.string())))) return;
    const std::string name = helpFile.filename().string();
    messages_.show(MessageKind::Notice, messageTitleFor(MessageKind::Notice),
                   present ? " 没有能打开帮助文件 " + name + " 的程序 ！" : " 没有找到帮助文件 " + name + " ！");
}

void ImmediateProgramEnd::endNow() {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(0);
}

namespace {

// A folder that is a real directory of this user, readable by nobody else (made so if needed).
bool privateFolder(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) return false;
    return (info.st_mode & 0077) == 0 || ::chmod(path.c_str(), 0700) == 0;
}

}  // namespace

void provideRuntimeFolder() {
    const char* given = std::getenv("XDG_RUNTIME_DIR");
    if (given != nullptr && *given != '\0') return;
    const char* temporary = std::getenv("TMPDIR");
    const std::string base = temporary != nullptr && *temporary != '\0' ? temporary : "/tmp";
    // One folder per user, kept between starts; one someone else made or a link is not used.
    std::string folder = base + "/corvane-runtime-" + std::to_string(::geteuid());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return;
    if (!privateFolder(folder)) {
        std::string pattern = base + "/corvane-runtime-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) return;
        folder = pattern;
    }
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

Services makeDesktopServices() {
    Services services;
    services.clock = std::make_unique<SystemClock>();
    services.messages = std::make_unique<QtMessageBoxes>();
    services.beeper = std::make_unique<QtBeeper>();
    services.help = std::make_unique<QtHelpViewer>(*services.messages);
    services.instance = std::make_unique<FolderLockGuard>();
    services.programEnd = std::make_unique<ImmediateProgramEnd>();
    return services;
}

}  // namespace platform
