// The plan window on a real X11 screen of the size the run gives (1024 × 768
// up to 1920 × 1080, at scale 1 or 2): it opens within the screen's free
// area, its buttons on the screen and clickable, every row and column of
// the plan within reach of its scroll bars, and it keeps its place and size
// through every edit while the content scrolls instead.

#include "sheet_helpers.h"
#include "plan/windingplan.h"
#include "storage/designformat.h"
#include "files/designfiles.h"
#include "window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

using namespace window_helpers;
using sheet_helpers::Design;
using sheet_helpers::enter;

// The shell core A 25, B 50, C 25, H 62 of 0,35 mm plates at 230 V / 12 V / 0,5 A.
const Design shell{"Option1", "Option8", {"230", "12", "0.5", "25", "50", "25", "62"}};
// Its extra windings III to VI: 2 × 18 V 3 A, 6,3 V 1 A twice, 24 V 0,2 A.
struct Extra {
    const char *voltage;
    const char *current;
    bool tapped;
};
constexpr Extra extras[] = {{"18", "3", true}, {"6.3", "1", false}, {"6.3", "1", false}, {"24", "0.2", false}};

const QStringList buttons = {QStringLiteral("defaultsButton"), QStringLiteral("copyButton"),
                             QStringLiteral("saveButton"), QStringLiteral("closeButton")};

WindingPlan *planWindow(const QWidget &window)
{
    return window.findChild<WindingPlan *>(QStringLiteral("WindingPlan"));
}

// Opened by the main window's shortcut, in front.
WindingPlan *openPlan(QWidget &window)
{
    window.activateWindow();
    if (!QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }))
        return nullptr;
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    WindingPlan *plan = planWindow(window);
    if (!plan || !QTest::qWaitFor([plan] { return QApplication::activeWindow() == plan && plan->isVisible(); }))
        return nullptr;
    return plan;
}

// A screenshot of the whole screen into the folder PLAN_SHOTS names, to look at.
void keepShot(const QWidget &plan, const QString &name)
{
    const QString folder = qEnvironmentVariable("PLAN_SHOTS");
    if (folder.isEmpty())
        return;
    const QSize size = plan.screen()->size();
    plan.screen()->grabWindow(0).save(QStringLiteral("%1/%2-%3x%4-%5.png")
                                          .arg(folder)
                                          .arg(name)
                                          .arg(size.width())
                                          .arg(size.height())
                                          .arg(plan.devicePixelRatio()));
}

} // namespace

class TestPlanScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fitsAndStaysPut();

private:
    // Within the screen's free area, every button on it and taking a click.
    void verifyOnScreen(WindingPlan &plan);
    // Each value of the table, the last column's and the last row's among
    // them, brought into view by the scroll bars.
    void verifyScrollable(WindingPlan &plan);
    // A step that must neither move nor resize the window.
    template <class Edit>
    void verifyPut(WindingPlan &plan, const char *what, Edit &&edit);
};

void TestPlanScreen::initTestCase()
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        QSKIP("needs a real X11 screen (x11-test.sh)");
}

void TestPlanScreen::verifyOnScreen(WindingPlan &plan)
{
    const QRect area = plan.screen()->availableGeometry();
    QVERIFY2(area.contains(plan.frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3×%4").arg(plan.frameGeometry().x()).arg(plan.frameGeometry().y())
                            .arg(plan.frameGeometry().width()).arg(plan.frameGeometry().height())));
    for (const QString &name : buttons) {
        auto *button = control<QPushButton>(plan, name);
        QVERIFY2(button->isVisible(), qPrintable(name));
        const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY2(area.contains(global), qPrintable(name));
        // What the pointer would click there is the button itself.
        QCOMPARE(QApplication::widgetAt(global.center()), button);
    }
}

void TestPlanScreen::verifyScrollable(WindingPlan &plan)
{
    auto *scroll = control<QScrollArea>(plan, QStringLiteral("planScroll"));
    const QRect viewport(scroll->viewport()->mapToGlobal(QPoint(0, 0)), scroll->viewport()->size());
    for (QLabel *value : scroll->widget()->findChildren<QLabel *>()) {
        if (!value->isVisible() || value->text().isEmpty())
            continue;
        // From the far corner, as the user drags both bars to their ends.
        scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        scroll->ensureWidgetVisible(value, 0, 0);
        QApplication::processEvents();
        const QRect shown(value->mapToGlobal(QPoint(0, 0)), value->size());
        const bool fits = value->width() <= viewport.width() && value->height() <= viewport.height();
        QVERIFY2(fits ? viewport.contains(shown) : viewport.intersects(shown), qPrintable(value->text()));
    }
    scroll->horizontalScrollBar()->setValue(0);
    scroll->verticalScrollBar()->setValue(0);
}

template <class Edit>
void TestPlanScreen::verifyPut(WindingPlan &plan, const char *what, Edit &&edit)
{
    const QRect before = plan.geometry();
    edit();
    QApplication::processEvents();
    QTest::qWait(50);
    QVERIFY2(plan.geometry() == before, what);
}

void TestPlanScreen::fitsAndStaysPut()
{
    RecordingRaschet window;
    QVERIFY(showActive(window));
    enter(window, shell);
    WindingPlan *plan = openPlan(window);
    QVERIFY(plan);
    QTest::qWait(100);
    keepShot(*plan, QStringLiteral("one"));
    verifyOnScreen(*plan);
    if (QTest::currentTestFailed())
        return;
    verifyScrollable(*plan);

    // Four extra windings, one field at a time.
    int number = 3;
    for (const Extra &extra : extras) {
        verifyPut(*plan, "a winding added", [&] { press(*plan, QStringLiteral("buttonAddWinding")); });
        verifyPut(*plan, "a voltage typed", [&] {
            typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinVoltage%1").arg(number)),
                     QString::fromLatin1(extra.voltage));
            typeInto(control<QDoubleSpinBox>(*plan, QStringLiteral("spinCurrent%1").arg(number)),
                     QString::fromLatin1(extra.current));
        });
        if (extra.tapped)
            verifyPut(*plan, "a tap ticked",
                      [&] { press(*plan, QStringLiteral("checkTap%1").arg(number)); });
        ++number;
    }
    QVERIFY(!control<QPushButton>(*plan, QStringLiteral("buttonAddWinding"))->isEnabled());
    keepShot(*plan, QStringLiteral("six"));
    verifyOnScreen(*plan);
    verifyScrollable(*plan);

    // A field its access key reaches is scrolled into view with the focus.
    auto *scroll = control<QScrollArea>(*plan, QStringLiteral("planScroll"));
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QTest::sendKeyEvent(QTest::Click, plan->windowHandle(), Qt::Key(u'А'), QStringLiteral("а"), Qt::AltModifier);
    auto *bobbin = control<QWidget>(*plan, QStringLiteral("spinBobbin"));
    QTRY_VERIFY(bobbin->hasFocus() || bobbin->isAncestorOf(QApplication::focusWidget()));
    const QRect viewport(scroll->viewport()->mapToGlobal(QPoint(0, 0)), scroll->viewport()->size());
    QVERIFY(viewport.contains(QRect(bobbin->mapToGlobal(QPoint(0, 0)), bobbin->size())));

    verifyPut(*plan, "turns set", [&] {
        typeInto(control<QSpinBox>(*plan, QStringLiteral("spinTurns2")), QStringLiteral("99"));
        QTest::keyClick(control<QSpinBox>(*plan, QStringLiteral("spinTurns2")), Qt::Key_Return);
    });
    verifyPut(*plan, "a wire set", [&] {
        auto *wire = control<QComboBox>(*plan, QStringLiteral("comboWire3"));
        wire->setFocus(Qt::TabFocusReason);
        QTest::keyClick(wire, Qt::Key_Down);
    });
    verifyPut(*plan, "a winding removed", [&] { press(*plan, QStringLiteral("buttonRemove4")); });
    verifyPut(*plan, "a new press", [&] {
        window.activateWindow();
        enter(window, shell);
    });
    verifyOnScreen(*plan);

    // A design file of six windings opened.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    designfile::Design design;
    design.fields = {QStringLiteral("230"), QStringLiteral("12"), QStringLiteral("0.5"), QStringLiteral("25"),
                     QStringLiteral("50"), QStringLiteral("25"), QStringLiteral("62")};
    design.thickness = kalyx::SheetThickness::Sheet0_35;
    for (const Extra &extra : extras)
        design.windings.push_back({QByteArray(extra.voltage).toDouble(), QByteArray(extra.current).toDouble(),
                                   extra.tapped});
    QFile file(folder.filePath(QStringLiteral("six.kalyx")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(designfile::writeDesign(design));
    file.close();
    verifyPut(*plan, "a file opened", [&] { window.designFiles()->openPath(file.fileName()); });
    QVERIFY(window.boxes.empty());
    QCOMPARE(control<QDoubleSpinBox>(*plan, QStringLiteral("spinVoltage6"))->value(), 24.0);
    verifyOnScreen(*plan);
    verifyScrollable(*plan);

    // It offers to be maximised; grown to the whole free area, as the user
    // drags its corner or maximises it, the drawing takes the room it is given.
    QVERIFY(plan->windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(plan->minimumSize() != plan->maximumSize());
    auto *coil = control<QWidget>(*plan, QStringLiteral("coilDrawing"));
    const QRect area = plan->screen()->availableGeometry();
    const QSize border = plan->frameGeometry().size() - plan->size();
    plan->setGeometry(QRect(area.topLeft(), area.size() - border));
    QTRY_COMPARE(plan->frameGeometry().size(), area.size());
    QTest::qWait(100);
    keepShot(*plan, QStringLiteral("whole"));
    verifyOnScreen(*plan);
    // All the room the viewport has beyond what the content needs at least
    // goes to the drawing, across and down.
    const QSize least = scroll->widget()->minimumSizeHint();
    const QSize room = scroll->viewport()->size();
    const QSize spare(std::max(0, room.width() - least.width()), std::max(0, room.height() - least.height()));
    QVERIFY2(coil->width() >= coil->minimumWidth() + spare.width() - 1, qPrintable(QString::number(coil->width())));
    QVERIFY2(coil->height() >= coil->minimumHeight() + spare.height() - 1, qPrintable(QString::number(coil->height())));
}

QTEST_MAIN(TestPlanScreen)
#include "tst_planscreen.moc"
