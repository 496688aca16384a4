#pragma once

// Where a second window opens beside the main window: next to it, not over it.

class QPoint;
class QRect;
class QSize;
class QWidget;

namespace placement {

// The top-left corner of a frame of the given size on the screen's free area,
// beside the main window's frame: to its right where the area has room, else
// to its left, else below or above it, else where it covers least of the main
// window. The frame stays inside the area; one larger than the area starts at
// the area's top-left corner, so its title bar stays in reach.
QPoint beside(const QRect &area, const QRect &main, const QSize &frame);

// Moves the window's frame beside that of `main` on main's screen; without a
// main window in sight, into the centre of the screen.
void placeBeside(QWidget *window, const QWidget *main);

// The size of a window whose frame lies within the area: as large as it
// asks, no larger than the area leaves beside the frame's border, no smaller
// than its least size.
QSize within(const QRect &area, const QSize &wanted, const QSize &border, const QSize &least);

// Sizes the window as its content asks within main's screen, then places it
// beside main as placeBeside does.
void openBeside(QWidget *window, const QWidget *main);

} // namespace placement
