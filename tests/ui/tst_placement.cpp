// Where the plan window opens beside the main window: a table of screens,
// main windows and frame sizes, each with the place a user would want, and
// for each a check over every place on the screen that none covers less of
// the main window.

#include "app/placement.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTest>

#include <limits>

namespace {

qint64 covered(const QRect &main, const QRect &frame)
{
    const QRect both = main.intersected(frame);
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

} // namespace

class TestPlacement : public QObject
{
    Q_OBJECT
private slots:
    void beside_data();
    void beside();
};

void TestPlacement::beside_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("expected");

    const QSize plan(600, 650);
    QTest::newRow("to the right where the screen has room")
        << QRect(0, 0, 1920, 1080) << QRect(665, 305, 590, 470) << plan << QPoint(1255, 305);
    QTest::newRow("to the left where only the left has room")
        << QRect(0, 0, 1920, 1080) << QRect(1200, 305, 590, 470) << plan << QPoint(600, 305);
    QTest::newRow("beside, moved up to stay on the screen")
        << QRect(0, 0, 1920, 1080) << QRect(665, 600, 590, 470) << plan << QPoint(1255, 430);
    QTest::newRow("below where neither side has room")
        << QRect(0, 0, 1280, 1600) << QRect(345, 0, 590, 470) << plan << QPoint(345, 470);
    QTest::newRow("above where neither side nor below has room")
        << QRect(0, 0, 1280, 1600) << QRect(345, 1000, 590, 470) << plan << QPoint(345, 350);
    // The main window in the middle of 1280 × 1024: every place covers some of
    // it; a top corner covers least, the right one first.
    QTest::newRow("at 1280 × 1024, in the corner that covers least")
        << QRect(0, 0, 1280, 1024) << QRect(345, 277, 590, 470) << plan << QPoint(680, 0);
    QTest::newRow("larger than the screen, from its top-left corner")
        << QRect(0, 0, 800, 600) << QRect(105, 65, 590, 470) << QSize(1000, 700) << QPoint(0, 0);
    QTest::newRow("on a screen left of the first one")
        << QRect(-1280, 0, 1280, 1024) << QRect(-1270, 100, 590, 470) << plan << QPoint(-680, 100);
    QTest::newRow("beside a panel on the left edge")
        << QRect(64, 0, 1856, 1080) << QRect(1300, 305, 590, 470) << plan << QPoint(700, 305);
}

void TestPlacement::beside()
{
    QFETCH(QRect, area);
    QFETCH(QRect, main);
    QFETCH(QSize, frame);
    QFETCH(QPoint, expected);

    const QPoint placed = placement::beside(area, main, frame);
    QCOMPARE(placed, expected);

    // No place with the frame inside the area covers less; a frame larger than
    // the area has only its corner.
    if (frame.width() > area.width() || frame.height() > area.height())
        return;
    qint64 least = std::numeric_limits<qint64>::max();
    for (int y = area.top(); y + frame.height() <= area.bottom() + 1; y += 5)
        for (int x = area.left(); x + frame.width() <= area.right() + 1; x += 5)
            least = std::min(least, covered(main, QRect(QPoint(x, y), frame)));
    QVERIFY(covered(main, QRect(placed, frame)) <= least);
    QVERIFY(area.contains(QRect(placed, frame)));
}

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
