#pragma once

// What the three windows share in looks: positions in twips, colours in
// 0x00BBGGRR order, the fonts, the icon and the fixed, centred window frame.

#include <QtGlobal>

class QColor;
class QFont;
class QGroupBox;
class QIcon;
class QPalette;
class QRect;
class QString;
class QWidget;

namespace look {

// 15 twips make a pixel at 96 dots per inch; high-DPI scaling does the rest.
constexpr int fromTwips(int twips) { return twips / 15; }

QRect twipsRect(int left, int top, int width, int height);

// Colours are written as 0x00BBGGRR: the low byte is red.
QColor fromBgr(quint32 bgr);

// The fixed colours of the windows and the winding sheet.
inline constexpr quint32 black = 0x000000;
inline constexpr quint32 red = 0x0000FF;     // too small a core's power; warnings on paper
inline constexpr quint32 darkRed = 0x0000C0; // the input frames' captions, the author's line
inline constexpr quint32 darkBlue = 0xC00000; // the result frames' captions
inline constexpr quint32 blue = 0xFF0000;     // the addresses in the about window
inline constexpr quint32 white = 0xFFFFFF;    // the splash's face
inline constexpr quint32 green = 0x008000;    // the splash's line under the picture
inline constexpr quint32 darkGreen = 0x007000; // the plan's verdict when the windings fit: 5.5:1 on the light face
inline constexpr quint32 sheetHeading = 0xE8E8E8; // the sheet's table headings
inline constexpr quint32 sheetGrid = 0x969696;    // the lines between the sheet's cells

// The program's text size in points, of the fields, labels, menus and buttons.
inline constexpr qreal programPoints = 8.25;

QFont arial(qreal pointSize, bool bold = true, bool italic = false);
QFont msSansSerif(qreal pointSize, bool bold = true);

// True when the font, or a font the system falls back on, draws Cyrillic
// letters and digits. Not so when the system has no font at all: text is then
// laid out in box glyphs that draw nothing on paper.
bool drawsLetters(const QFont &font);

// "MS Sans Serif" would otherwise fall back to a much wider face that clips
// the frame captions. Call before the first window is built.
void substituteFonts();

// A frame with its caption set into its top edge, in the frame's own font and
// colour; the controls inside keep their own fonts and colours.
void setFrameCaption(QGroupBox *frame, const QString &caption, const QFont &font, const QColor &colour);

QIcon programIcon();

// The program's own light face, the same on every desktop: the fixed text
// colours were chosen for it, and the dark ones keep a contrast of at least
// 4.5:1 on it (the warning red of the core power, pure red, reaches 3.5:1).
// Every role of every colour group is set, so a dark desktop palette, set
// before or after the window opens, shows through nowhere.
QPalette lightPalette();
void useLightPalette(QWidget *window);

// The windows are laid out for a style that draws them as they are placed,
// in their own colours: a desktop's style may draw the buttons dark on dark,
// the option buttons as filled discs, and pad the narrow fields until their
// digits are cut off. So every window of the program, its message boxes, its
// tooltips and its menus, is drawn by Qt's Fusion style with the light face,
// whatever style the desktop names. The access keys show underlined while
// Alt is held, and in an open menu. Call once the application object exists.
void useOwnStyle();

// One fixed colour of a control, the rest of its palette left to its window.
void setTextColour(QWidget *control, quint32 bgr);
// Also paints the control's background, which otherwise shows its window's.
void setBackground(QWidget *control, quint32 bgr);

// A fixed single border with close button and system menu, no minimize or
// maximize button, and the program's icon. Under X11 the window manager is
// also told that the window cannot be resized (call before the window is shown).
void makeFixedWindow(QWidget *window);
// A sizeable border with minimize, maximize and close buttons and the program's icon.
void makeResizableWindow(QWidget *window);

// Centres the window's frame on the screen it is on; one larger than the
// screen's free area starts at that area's top-left corner.
void centreOnScreen(QWidget *window);

} // namespace look
