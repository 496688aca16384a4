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

// Moves a window that grew past its screen's free area back into it, as
// little as it takes; one that lies inside is left where it is.
void keepOnScreen(QWidget *window);

} // namespace placement
