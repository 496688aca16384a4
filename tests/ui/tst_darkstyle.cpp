// The windows under a dark desktop style (this test runs with
// QT_STYLE_OVERRIDE=Adwaita-Dark and starts the application as the program
// does): what the user sees of a button, an option button, a field's digits,
// a tooltip, the menus and a message box is dark text on the light face, and
// no digit of a narrow field is cut off.

#include "windows/copr.h"
#include "app/look.h"
#include "windows/raschet.h"
#include "app/startup.h"
#include "window_helpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHash>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

using window_helpers::contrast;
using window_helpers::control;
using window_helpers::luminance;

namespace {

// The style the desktop named, as the application had made it before the
// program's start-up replaced it.
QString desktopStyle;

// What a piece of the screen says to the eye: its ground is the colour most of
// its pixels have, its ink the pixel that stands out from that ground most.
struct Legibility {
    QColor ground;
    QColor ink;
    double contrast = 0;
};

Legibility legibility(const QImage &shot)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb ground = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    Legibility seen{QColor(ground), QColor(ground), 1};
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (const double c = contrast(QColor(it.key()), seen.ground); c > seen.contrast) {
            seen.contrast = c;
            seen.ink = QColor(it.key());
        }
    return seen;
}

// Dark text on a light ground, as the windows are coloured.
void verifyLegible(const QImage &shot, const QString &what)
{
    QVERIFY2(!shot.isNull() && shot.width() > 0 && shot.height() > 0, qPrintable(what + QStringLiteral(": nothing drawn")));
    const Legibility seen = legibility(shot.convertToFormat(QImage::Format_RGB32));
    const QString found = QStringLiteral("%1: ink %2 on ground %3, contrast %4:1")
                              .arg(what, seen.ink.name(), seen.ground.name())
                              .arg(seen.contrast, 0, 'f', 1);
    QVERIFY2(luminance(seen.ground) > 0.6, qPrintable(found));
    QVERIFY2(luminance(seen.ink) < luminance(seen.ground), qPrintable(found));
    QVERIFY2(seen.contrast >= 7, qPrintable(found));
}

// A widget's pixels in device pixels, the given part of it only.
QImage grabbed(QWidget *widget, const QRect &part)
{
    return widget->grab(part).toImage();
}

// The columns of a picture that hold ink: anything darker than half grey.
std::pair<int, int> inkColumns(const QImage &shot)
{
    int first = shot.width(), last = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// Waits for a popup or tooltip that isIt recognises to be on the screen.
QWidget *shownPopup(const std::function<bool(QWidget *)> &isIt)
{
    QWidget *found = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && isIt(widget))
                found = widget;
        return found != nullptr;
    });
    return shown ? found : nullptr;
}

// A main window after a calculation, so that its tooltips and the actions of
// its menu are there and enabled.
struct CalculatedWindow
{
    window_helpers::CountingRaschet window;

    CalculatedWindow()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        window_helpers::fillFields(window, {"220", "12", "2", "25", "32", "16", "40"});
        window.show();
        if (QTest::qWaitForWindowExposed(&window))
            window_helpers::press(window, QStringLiteral("Command1"));
    }
};

} // namespace

class TestDarkStyle : public QObject
{
    Q_OBJECT

private slots:
    void desktopStyleIsDark();
    void buttons_data();
    void buttons();
    void optionButtons();
    void fieldDigits_data();
    void fieldDigits();
    void tooltip();
    void menuBar();
    void clientMenu();
    void messageBox();
    void windingPlan();
};

void TestDarkStyle::desktopStyleIsDark()
{
    // Without the dark style the rest of the test shows nothing.
    QVERIFY2(desktopStyle.compare(QStringLiteral("Adwaita-Dark"), Qt::CaseInsensitive) == 0,
             qPrintable(QStringLiteral("the desktop style is «%1»; scripts/setup-debian.sh installs adwaita-qt6")
                            .arg(desktopStyle)));
    QVERIFY(QApplication::style()->name().compare(desktopStyle, Qt::CaseInsensitive) != 0);
}

void TestDarkStyle::buttons_data()
{
    QTest::addColumn<bool>("inAbout");
    QTest::addColumn<QString>("name");
    QTest::newRow("«Расчёт»") << false << "Command1";
    QTest::newRow("«Выход»") << false << "Command2";
    QTest::newRow("«Ok» of the about window") << true << "Command1";
}

void TestDarkStyle::buttons()
{
    QFETCH(bool, inAbout);
    QFETCH(QString, name);
    Raschet main;
    Copr about;
    QWidget &window = inAbout ? static_cast<QWidget &>(about) : main;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *button = control<QPushButton>(window, name);
    // Inside the button's edge, where its caption is.
    verifyLegible(grabbed(button, button->rect().adjusted(3, 3, -3, -3)), name);
}

void TestDarkStyle::optionButtons()
{
    Raschet window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const char *name : {"Option1", "Option2", "Option4", "Option8"}) {
        auto *option = control<QRadioButton>(window, QLatin1StringView(name));
        QStyleOptionButton styleOption;
        styleOption.initFrom(option);
        const QRect indicator = option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &styleOption, option);
        const QRect caption = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &styleOption, option);
        verifyLegible(grabbed(option, caption), QLatin1StringView(name));
        // An unselected button is an empty light circle, not a filled disc.
        const QImage shot = grabbed(option, indicator);
        const QColor middle = shot.pixelColor(shot.width() / 2, shot.height() / 2);
        const QString what = QStringLiteral("%1: middle of the circle %2").arg(QLatin1StringView(name), middle.name());
        QVERIFY2(option->isChecked() ? luminance(middle) < 0.2 : luminance(middle) > 0.8, qPrintable(what));
    }
}

void TestDarkStyle::fieldDigits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("mains voltage in Text1") << "Text1" << "230";
    QTest::newRow("four digits in Text1") << "Text1" << "1000";
    QTest::newRow("a decimal in Text3") << "Text3" << "2.5";
    QTest::newRow("three digits in the narrow Text4") << "Text4" << "230";
    QTest::newRow("three digits in the narrow Text7") << "Text7" << "125";
}

void TestDarkStyle::fieldDigits()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    Raschet window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *field = control<QLineEdit>(window, name);
    field->setText(text);
    // Without the focus, so that no cursor is drawn beside the digits.
    window_helpers::field(window, name == QLatin1String("Text1") ? 2 : 1)->setFocus();
    const QImage shot = field->grab().toImage();
    verifyLegible(shot.copy(field->rect().adjusted(3, 3, -3, -3)), name);

    // The same text drawn in the field's font, with room to spare: its ink
    // must be as wide in the field, no column cut off.
    QImage free(field->width() * 3, field->height(), QImage::Format_RGB32);
    free.fill(Qt::white);
    {
        QPainter painter(&free);
        painter.setFont(field->font());
        painter.setPen(Qt::black);
        painter.drawText(free.rect(), Qt::AlignCenter, text);
    }
    const auto [freeFirst, freeLast] = inkColumns(free);
    // Inside the field's border: the border's own dark pixels are not text.
    const QImage inside = shot.copy(field->rect().adjusted(2, 2, -2, -2));
    const auto [first, last] = inkColumns(inside);
    const QString what = QStringLiteral("«%1» in %2: ink %3 px wide, %4 px when drawn freely, in a %5 px field")
                             .arg(text, name)
                             .arg(last - first + 1)
                             .arg(freeLast - freeFirst + 1)
                             .arg(field->width());
    QVERIFY2(first > 0 && last < inside.width() - 1, qPrintable(what));
    QVERIFY2(qAbs((last - first) - (freeLast - freeFirst)) <= 1, qPrintable(what));
}

void TestDarkStyle::tooltip()
{
    CalculatedWindow calculated;
    auto *turns = control<QLabel>(calculated.window, QStringLiteral("Label21"));
    QVERIFY(!turns->toolTip().isEmpty());
    // The mouse rests on the number.
    const QPoint at = turns->rect().center();
    QHelpEvent rest(QEvent::ToolTip, at, turns->mapToGlobal(at));
    QApplication::sendEvent(turns, &rest);
    QWidget *tip = shownPopup([](QWidget *widget) { return widget->inherits("QTipLabel"); });
    QVERIFY2(tip, "no tooltip came up");
    QVERIFY(QTest::qWaitForWindowExposed(tip));
    verifyLegible(tip->grab().toImage(), QStringLiteral("the tooltip"));
}

void TestDarkStyle::menuBar()
{
    Raschet window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QMenuBar *bar = window.menuBar();
    for (QAction *item : bar->actions())
        verifyLegible(grabbed(bar, bar->actionGeometry(item)), item->text());
}

void TestDarkStyle::clientMenu()
{
    CalculatedWindow calculated;
    QWidget *client = control(calculated.window, QStringLiteral("clientArea"));
    // A right-click on the face between the frames.
    const QPoint at(client->width() / 2, client->height() - 4);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, client->mapToGlobal(at));
    QApplication::sendEvent(client, &rightClick);
    auto *menu = qobject_cast<QMenu *>(shownPopup([](QWidget *widget) { return qobject_cast<QMenu *>(widget); }));
    QVERIFY2(menu, "no menu came up");
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    for (QAction *item : menu->actions()) {
        QVERIFY(item->isEnabled());
        verifyLegible(grabbed(menu, menu->actionGeometry(item)), item->text());
    }
    menu->close();
}

void TestDarkStyle::messageBox()
{
    Raschet window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Read while the help box is up, then closed with its button.
    QImage button, text;
    QTimer::singleShot(0, &window, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (QTest::qWaitForWindowExposed(box)) {
            QAbstractButton *ok = box->button(QMessageBox::Ok);
            button = grabbed(ok, ok->rect().adjusted(3, 3, -3, -3));
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            text = label ? label->grab().toImage() : QImage();
        }
        box->button(QMessageBox::Ok)->click();
    });
    control<QAction>(window, QStringLiteral("mnuHelp"))->trigger();
    verifyLegible(button, QStringLiteral("the box's button"));
    verifyLegible(text, QStringLiteral("the box's text"));
}

void TestDarkStyle::windingPlan()
{
    CalculatedWindow calculated;
    control<QAction>(calculated.window, QStringLiteral("actWindingPlan"))->trigger();
    auto *plan = calculated.window.findChild<QWidget *>(QStringLiteral("WindingPlan"));
    QVERIFY(plan);
    QVERIFY(QTest::qWaitForWindowExposed(plan));
    // A field's digits, a button's caption and a figure of the table.
    for (const char *name : {"spinInterlayer", "closeButton", "primaryTurns"}) {
        QWidget *part = control(*plan, QLatin1StringView(name));
        verifyLegible(grabbed(part, part->rect().adjusted(3, 3, -3, -3)), QLatin1StringView(name));
    }
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    desktopStyle = QApplication::style()->name();
    startup::prepare(app);
    TestDarkStyle test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_darkstyle.moc"
