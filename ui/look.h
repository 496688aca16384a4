#pragma once

// What the three windows share in looks: positions in twips, colours in
// 0x00BBGGRR order, the fonts, the icon and the fixed, centred window frame.

#include <QtGlobal>

class QColor;
class QFont;
class QGroupBox;
class QIcon;
class QRect;
class QString;
class QWidget;

namespace look {

// 15 twips make a pixel at 96 dots per inch; high-DPI scaling does the rest.
constexpr int fromTwips(int twips) { return twips / 15; }

QRect twipsRect(int left, int top, int width, int height);

// Colours are written as 0x00BBGGRR: the low byte is red.
QColor fromBgr(quint32 bgr);

QFont arial(qreal pointSize, bool bold = true, bool italic = false);
QFont msSansSerif(qreal pointSize, bool bold = true);

// "MS Sans Serif" would otherwise fall back to a much wider face that clips
// the frame captions. Call before the first window is built.
void substituteFonts();

// A frame with its caption set into its top edge, in the frame's own font and
// colour; the controls inside keep their own fonts and colours.
void setFrameCaption(QGroupBox *frame, const QString &caption, const QFont &font, const QColor &colour);

QIcon programIcon();

// A fixed single border with close button and system menu, no minimize or
// maximize button, and the program's icon.
void makeFixedWindow(QWidget *window);

// Centres the window's frame on the screen it is on.
void centreOnScreen(QWidget *window);

} // namespace look
