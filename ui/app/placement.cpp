#include "app/placement.h"

#include "app/look.h"

#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QWidget>

#include <algorithm>
#include <array>

namespace placement {
namespace {

// The corner moved into the area; the left and top edges win where the frame is larger.
QPoint inside(const QRect &area, const QSize &frame, QPoint corner)
{
    corner.setX(std::max(area.left(), std::min(corner.x(), area.right() + 1 - frame.width())));
    corner.setY(std::max(area.top(), std::min(corner.y(), area.bottom() + 1 - frame.height())));
    return corner;
}

qint64 covered(const QRect &main, const QRect &frame)
{
    const QRect both = main.intersected(frame);
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

} // namespace

QPoint beside(const QRect &area, const QRect &main, const QSize &frame)
{
    const int right = main.right() + 1;
    const int left = main.left() - frame.width();
    const int below = main.bottom() + 1;
    const int above = main.top() - frame.height();
    const int top = area.top();
    const int bottom = area.bottom() + 1 - frame.height();
    // In the order preferred where several cover equally little: beside, level
    // with the main window's top; below or above it; then the area's corners,
    // among which lies the place that covers least when every other covers some.
    const std::array<QPoint, 8> wanted = {{{right, main.top()},
                                          {left, main.top()},
                                          {main.left(), below},
                                          {main.left(), above},
                                          {right, top},
                                          {left, top},
                                          {right, bottom},
                                          {left, bottom}}};
    QPoint best = inside(area, frame, wanted[0]);
    qint64 least = covered(main, QRect(best, frame));
    for (const QPoint &corner : wanted) {
        const QPoint placed = inside(area, frame, corner);
        if (const qint64 cover = covered(main, QRect(placed, frame)); cover < least) {
            best = placed;
            least = cover;
        }
    }
    return best;
}

namespace {

// Before the window system has framed the window, its frame is taken to be
// as wide as that of `framed`.
QSize frameSize(const QWidget *window, const QWidget *framed)
{
    const QSize border = framed->frameGeometry().size() - framed->size();
    return window->frameGeometry().size() == window->size() ? window->size() + border
                                                            : window->frameGeometry().size();
}

} // namespace

void placeBeside(QWidget *window, const QWidget *main)
{
    const QScreen *screen = main ? main->screen() : nullptr;
    if (!screen || !main->isVisible()) {
        look::centreOnScreen(window);
        return;
    }
    window->move(beside(screen->availableGeometry(), main->frameGeometry(), frameSize(window, main)));
}

QSize within(const QRect &area, const QSize &wanted, const QSize &border, const QSize &least)
{
    return wanted.boundedTo(area.size() - border).expandedTo(least);
}

void openBeside(QWidget *window, const QWidget *main)
{
    const QScreen *screen = main && main->isVisible() ? main->screen() : window->screen();
    if (screen) {
        const QSize border = frameSize(window, main ? main : window) - window->size();
        window->resize(within(screen->availableGeometry(), window->sizeHint(), border, window->minimumSizeHint()));
    }
    placeBeside(window, main);
}

} // namespace placement
