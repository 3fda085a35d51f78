#pragma once
// How the toolkit's measures, colours, fonts and named pictures look on the desktop.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QString>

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

// The login picture: plain light blue, 800 x 600 pixels.
const QImage& loginPicture();
// The program's own icon, 32 x 32 pixels.
const QPixmap& programIcon();
// A picture by the name a picture box gives it; null for an unknown name.
QPixmap namedPicture(const std::string& name);

}  // namespace platform::qt
