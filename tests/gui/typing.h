#pragma once
// Text entered into a widget the ways a user enters it: keys, a paste, an input method's commit.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QString>
#include <QTest>

namespace guitest {

enum class Way { Keys, Paste, Commit };

// Enters `text` into the focused widget as a user would: one key a character, a paste, or one
// commit of a Chinese input method.
inline void enter(QWidget* widget, Way way, const QString& text) {
    switch (way) {
        case Way::Keys:
            for (const char32_t character : text.toUcs4())
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&character, 1),
                                    Qt::NoModifier);
            break;
        case Way::Paste:
            QApplication::clipboard()->setText(text);
            QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
            break;
        case Way::Commit: {
            QInputMethodEvent preedit(text, {});
            QApplication::sendEvent(widget, &preedit);
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(widget, &commit);
            break;
        }
    }
    QApplication::processEvents();
}

}  // namespace guitest
