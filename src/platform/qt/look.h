#pragma once
// How the toolkit's measures, colours, fonts and named pictures look on the desktop.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QString>
#include <QStyleOptionViewItem>

#include <string>

#include "platform/control.h"

namespace platform::qt {

// Model geometry is in twips, 15 to a pixel.
int pixels(int twips);

QColor toQColor(Colour colour);
QString toQString(const std::string& text);

// The font of a control: the application font with the control's family (when installed;
// "宋体" is the installed Song-style Chinese font), size in tenths of a point (0 keeps the
// standard size) and weight.
QFont controlFont(const Control& control);
// The installed family that stands for a family name; empty when none.
QString installedFamily(const std::string& family);

// Makes the application font one that has the Chinese glyphs, when such a font is installed.
void useChineseCapableFont();
// Chinese dates, calendars and standard buttons, from the program's own locale and Qt's
// Chinese translations.
void useChineseLanguage();
// A focus mark on the focused control, so the end of an Enter chain is seen.
void useFocusMarks();
// A list or grid (`view`) shows whether it has the keys: its chosen entry or current cell in the
// highlight colour with a dotted frame while it has them, in grey while it has not.
void showKeysOn(QWidget& view);
// The grey of a chosen entry or current cell of such a view that has not the keys, for a
// delegate that draws the text itself.
void showKeyboardFocus(QStyleOptionViewItem& item);
// The menu bar Alt and F10 enter: the nearest bar that shows a title, from the window the keys
// are in out (a child window's own bar, else the main window's); null when there is none.
QMenuBar* menuBarForKeys();

// The login picture: plain light blue, 800 x 600 pixels.
const QImage& loginPicture();
// The program's own icon, 32 x 32 pixels.
const QPixmap& programIcon();
// A picture by the name a picture box gives it; null for an unknown name.
QPixmap namedPicture(const std::string& name);

}  // namespace platform::qt
