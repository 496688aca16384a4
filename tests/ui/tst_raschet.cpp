// The main window: its opening state and layout, one calculation through it,
// the failure reaction, the core-type choice, the message boxes and the end of
// the program. The sketch files are tested in tst_sketchfiles, the about
// window in tst_copr.

#include "windows/copr.h"
#include "windows/raschet.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopeGuard>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace window_helpers;

namespace {

// Three of the failed checks below expect this one text: all fields empty, the voltage at its
// limit of 150, and a voltage of 100 with a second wrong field behind it.
const QString primaryVoltageMessage = QStringLiteral("Напряжение первичной обмотки ниже нормы!");
// Title of the boxes for a wrong input. The warning about a core that is too small has its own
// title, so the two kinds of box can be told apart.
const QString inputErrorTitle = QStringLiteral("Ошибка ввода:");
const QString warningText = QStringLiteral(
    "Мощность этого сердечника не позволяет использовать его для изготовления расчитываемого трансформатора! "
    "Выберите другой тип сердечника или измените параметры.");
const QString warningTitle = QStringLiteral("Ошибка при выборе сердечника!");
// The letter U in this text is the Latin one. helpBox() searches the box for its Cyrillic
// look-alike, so retyping the text on a Russian keyboard would break that check.
const QString helpText = QStringLiteral(
    "Дельта U - падение напряжения в обмотках, выраженное в процентах от номинального значения. Следует отметить, "
    "что данные для U, для многообмоточных трансформаторов требуют уточнения. Рекомендуется принимать значения U "
    "для обмоток, расположенных непосредственно на первичной обмотке на 10...20% меньше, а для наружных обмоток на "
    "10...20% больше. В тороидальных трансформаторах относительная величина полного падения напряжения в обмотках "
    "значительно меньше по сравнению с броневыми трансформаторами. Это следует учитывать при определении числа "
    "витков обмоток.");

// A core too small for 12 V at 2 A (16.88 VA against 24 VA), and one big enough.
const QStringList insufficientCore = {"220", "12", "2", "20", "30", "10", "40"};
// Gives 36 VA, enough for the 24 VA of 12 V at 2 A, so a press of the calculate button ends
// without a box. Tests that must see no box start from these texts.
const QStringList sufficientCore = {"220", "12", "2", "25", "32", "16", "40"};

// Presses that fail a check: the texts typed, the box's text and the field
// (Text1 to Text7) that is emptied. Under English settings "1,5" reads 1.
struct FailedCheck {
    // Becomes the name of the data row in both failedCheck() and realMessageBox().
    const char *name;
    // Seven texts, for Text1 to Text7 in that order.
    QStringList texts;
    QString message;
    // Counted from 1 like the field names, so the matching entry of `texts` is at `failed - 1`.
    int failed;
};

// %1 takes the letter of the dimension. For the first dimension the table passes the Cyrillic А
// (U+0410), for the others the Latin B, C and H, so the first one must not be typed as a Latin A.
const QString dimensionMessage = QStringLiteral("Параметр <%1> выбран не правильно. Все размеры вносятся в миллиметрах!");
// Apart from the empty row, each row is the too small core with one field spoilt, so that only the
// check it is named after can fail. The exception is "first failure only", whose fourth field is
// wrong too and must go unmentioned. The limits themselves are refused: 150, 1 and 0.26 for the
// electrical values, 10 for H.
const FailedCheck failedChecks[] = {
    {"all empty", QStringList(7, QString()), primaryVoltageMessage, 1},
    {"primary voltage at its limit", {"150", "12", "2", "20", "30", "10", "40"}, primaryVoltageMessage, 1},
    {"first failure only", {"100", "12", "2", "0.5", "30", "10", "40"}, primaryVoltageMessage, 1},
    {"secondary voltage at its limit", {"220", "1", "2", "20", "30", "10", "40"},
     QStringLiteral("Напряжение вторичной обмотки ниже нормы!"), 2},
    {"secondary at its limit with a comma", {"220", "1,0", "2", "20", "30", "10", "40"},
     QStringLiteral("Напряжение вторичной обмотки ниже нормы!"), 2},
    {"current at its limit", {"220", "12", "0.26", "20", "30", "10", "40"},
     QStringLiteral("Параметр тока считается от 0.26А."), 3},
    {"current too large", {"220", "12", "1e51", "20", "30", "10", "40"},
     QStringLiteral("Параметр тока слишком велик: допустимо не более 1E+50 А."), 3},
    {"A", {"220", "12", "2", "1", "30", "10", "40"}, dimensionMessage.arg(QChar(0x0410)), 4},
    {"B, which reads as a bold tag", {"220", "12", "2", "20", "1", "10", "40"}, dimensionMessage.arg('B'), 5},
    {"C", {"220", "12", "2", "20", "30", "1", "40"}, dimensionMessage.arg('C'), 6},
    {"H", {"220", "12", "2", "20", "30", "10", "10"}, dimensionMessage.arg('H'), 7},
};

// Whether some pixel of the image area is clearly of the one strong colour channel.
bool hasStrongPixel(const QImage &image, const QRect &area, int channel)
{
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the <=
    // in both loops. The area has to lie within the image, because pixelColor() has no valid
    // colour to give outside it.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            // Split into an array so that the channel can be picked by number: 0 red, 1 green, 2
            // blue.
            const QColor c = image.pixelColor(x, y);
            const int values[] = {c.red(), c.green(), c.blue()};
            // The wanted channel must exceed 150 while both others stay below 70. Dark red (192,
            // 0, 0) passes for channel 0. White fails by its other two channels, black by the
            // first condition. An edge pixel blended half with white, about (223, 127, 127), fails
            // too, so a caption needs at least one pixel of nearly full colour.
            bool strong = values[channel] > 150;
            for (int other = 0; other < 3; ++other)
                strong = strong && (other == channel || values[other] < 70);
            if (strong)
                return true;
        }
    return false;
}

} // namespace

// Qt Test runs each private slot as a test, once for each row of the slot of the same name ending
// in _data. The tests build their own window, so no field text or result passes from one to the
// next. What they do share is the state of the process: the default locale, the clipboard and the
// quit setting of the application.
class TestRaschet : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void freshWindow();
    void layout_data();
    void layout();
    void captionColours();
    void tabOrder();

    void calculation_data();
    void calculation();
    void decimalComma_data();
    void decimalComma();
    void failedCheck_data();
    void failedCheck();
    void hiddenHeight();

    void coreChoiceHidesHeight();

    void realMessageBox_data();
    void realMessageBox();
    void keysOnFocusedControl_data();
    void keysOnFocusedControl();
    void helpFromKeyboardGivesFocusBack();
    void longPasteIsCut();
    void helpBox();
    void endOfProgram_data();
    void endOfProgram();
};

// Runs before each test and before each data row, not just once at the start.
void TestRaschet::init()
{
    // The default locale belongs to the whole process, and calculation() leaves its row's locale
    // set. Without this reset the tests after its Russian row would get results with a comma and
    // fail on texts such as "16.8".
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Checks the state a user meets before touching anything. The other tests build on it: the focus
// in Text1, the results at "0" and the black core power.
void TestRaschet::freshWindow()
{
    RecordingRaschet window;
    // The window has to be active, not merely visible, because QApplication::focusWidget() is null
    // while no window of the program has the focus.
    QVERIFY(showActive(window));

    QCOMPARE(window.objectName(), QStringLiteral("Raschet"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Расчёт трансформатора"));
    QCOMPARE(window.centralWidget()->size(), QSize(584, 411));
    verifyFixedWindow(window);
    // A failed check inside a helper function returns from the helper only, so the test has to ask
    // for the failure and stop by itself.
    if (QTest::currentTestFailed())
        return;

    // Two items directly on the bar, no drop-down.
    QVERIFY(!window.menuBar()->isNativeMenuBar());
    const QList<QAction *> items = window.menuBar()->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->objectName(), QStringLiteral("mnuHelp"));
    QCOMPARE(items[0]->text(), QStringLiteral("Помощь"));
    QCOMPARE(items[1]->objectName(), QStringLiteral("mnuCopr"));
    QCOMPARE(items[1]->text(), QStringLiteral("О программе"));
    QVERIFY(!items[0]->menu() && !items[1]->menu());

    // Two independent groups, each with one button chosen: Option1 to Option3 are the core type,
    // Option4 to Option8 the sheet thickness.
    for (int i = 1; i <= 8; ++i)
        QCOMPARE(control<QRadioButton>(window, QStringLiteral("Option%1").arg(i))->isChecked(), i == 1 || i == 4);
    for (int i = 1; i <= 7; ++i) {
        QVERIFY(field(window, i)->text().isEmpty());
        QVERIFY(field(window, i)->isVisible());
        QCOMPARE(field(window, i)->alignment(), Qt::AlignCenter);
        // This is QLineEdit's own default length. longPasteIsCut() relies on the same number.
        QCOMPARE(field(window, i)->maxLength(), 32767);
    }
    QVERIFY(control(window, QStringLiteral("Label7"))->isVisible());
    QCOMPARE(resultTexts(window), QStringList(10, QStringLiteral("0")));
    QCOMPARE(corePowerColour(window), QColor(Qt::black));

    QCOMPARE(comparable(pictureImage(window)), comparable(QImage(QStringLiteral(":/kalyx/sketch.gif"))));
    QCOMPARE(pictureImage(window).size(), QSize(100, 85));
    // With scaled contents the label would stretch the 100 × 85 sketch to its own size, which
    // layout() expects to be 105 × 89.
    QVERIFY(!control<QLabel>(window, QStringLiteral("Picture1"))->hasScaledContents());

    QCOMPARE(QApplication::focusWidget(), field(window, 1));
    // A default button would be pressed by Return from elsewhere in the window.
    // keysOnFocusedControl() tries the same with real keys.
    for (const QString name : {"Command1", "Command2"}) {
        auto *button = control<QPushButton>(window, name);
        QVERIFY(!button->isDefault() && !button->autoDefault());
    }
    // Frames and labels must not be stops on the way of the Tab key; tabOrder() counts on that for
    // its exact lists.
    for (QWidget *w : window.findChildren<QWidget *>())
        if (qobject_cast<QGroupBox *>(w) || qobject_cast<QLabel *>(w))
            QVERIFY2(!(w->focusPolicy() & Qt::TabFocus), qPrintable(w->objectName()));

    // QFont::family() gives the family that was asked for, not the one the system found, so the
    // check holds on a machine without these fonts. The point size is a floating-point number and
    // is therefore compared with a tolerance.
    const auto fontIs = [&](const QString &name, const QString &family, qreal size) {
        const QFont font = control(window, name)->font();
        return font.family() == family && qFuzzyCompare(font.pointSizeF(), size) && font.bold();
    };
    QVERIFY(fontIs("Frame1", "Arial", 9.75));
    QVERIFY(fontIs("Frame3", "Arial", 9.75));
    for (const QString name : {"Frame2", "Frame4", "Frame5", "Frame6"})
        QVERIFY2(fontIs(name, "MS Sans Serif", 8.25), qPrintable(name));
    for (const QString name : {"Label1", "Text1", "Option1", "Label4", "Text7", "Option8", "Label10", "Label27",
                               "Command1"})
        QVERIFY2(fontIs(name, "Arial", 8.25), qPrintable(name));
}

// Each rectangle is relative to the named container, not to the window. Text7 at (192, 152) in
// Frame2, which is at (8, 96) in Frame1, which is at (8, 8) in the client area, thus lies at (208,
// 256) of the client area.
void TestRaschet::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("Frame1") << "Frame1" << "clientArea" << QRect(8, 8, 265, 369);
    QTest::newRow("Frame3") << "Frame3" << "clientArea" << QRect(280, 8, 297, 369);
    QTest::newRow("Command1") << "Command1" << "clientArea" << QRect(192, 384, 81, 20);
    QTest::newRow("Command2") << "Command2" << "clientArea" << QRect(280, 384, 81, 20);
    QTest::newRow("Label3") << "Label3" << "Frame1" << QRect(16, 72, 193, 17);
    QTest::newRow("Text1") << "Text1" << "Frame1" << QRect(216, 24, 41, 19);
    QTest::newRow("Frame2") << "Frame2" << "Frame1" << QRect(8, 96, 249, 265);
    QTest::newRow("Option3") << "Option3" << "Frame2" << QRect(16, 56, 153, 17);
    QTest::newRow("Picture1") << "Picture1" << "Frame2" << QRect(16, 80, 105, 89);
    QTest::newRow("Text7") << "Text7" << "Frame2" << QRect(192, 152, 33, 19);
    QTest::newRow("Frame6") << "Frame6" << "Frame2" << QRect(8, 176, 233, 81);
    QTest::newRow("Option7") << "Option7" << "Frame6" << QRect(136, 24, 65, 17);
    QTest::newRow("Label14") << "Label14" << "Frame3" << QRect(240, 72, 49, 17);
    QTest::newRow("Frame4") << "Frame4" << "Frame3" << QRect(8, 136, 281, 105);
    QTest::newRow("Label21") << "Label21" << "Frame4" << QRect(232, 72, 41, 17);
    QTest::newRow("Label24") << "Label24" << "Frame5" << QRect(16, 72, 137, 17);
    QTest::newRow("Label27") << "Label27" << "Frame5" << QRect(232, 72, 41, 17);
}

void TestRaschet::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, geometry);

    // The window is never shown: the geometry has to be in place once the constructor is done.
    Raschet window;
    QWidget *widget = control(window, name);
    // The parent comes first because the same numbers under another parent would mean another
    // place in the window.
    QCOMPARE(widget->parentWidget()->objectName(), container);
    QCOMPARE(widget->geometry(), geometry);
}

void TestRaschet::captionColours()
{
    // Dark red 0x000000C0 and dark blue 0x00C00000 on the captions only.
    Raschet window;
    window.show();
    // Waits until the window is really on the screen, so that the frames are grabbed in their
    // shown state.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    struct Case {
        const char *frame;
        int channel;       // 0 red, 2 blue
        QRect caption;     // inside the frame's top edge
        QRect inside;      // where only the controls' black text lies
    };
    // Three captions are red and three blue, with a frame nested in another on both sides of the
    // window. The rectangles are in the coordinates of the frame itself, as grab() starts at the
    // widget's own corner.
    const Case cases[] = {
        {"Frame1", 0, QRect(0, 0, 200, 14), QRect(10, 22, 190, 50)},
        {"Frame2", 0, QRect(0, 0, 150, 12), QRect(10, 22, 180, 36)},
        {"Frame6", 0, QRect(0, 0, 200, 12), QRect(10, 22, 200, 45)},
        {"Frame3", 2, QRect(0, 0, 200, 14), QRect(10, 22, 190, 50)},
        {"Frame4", 2, QRect(0, 0, 150, 12), QRect(10, 22, 190, 50)},
        {"Frame5", 2, QRect(0, 0, 150, 12), QRect(10, 22, 190, 50)},
    };
    for (const Case &c : cases) {
        // grab() draws the child widgets as well, so the inner rectangle tests the colour of the
        // labels and buttons in the frame along with the frame's own background.
        const QImage image = control(window, c.frame)->grab().toImage();
        QVERIFY2(hasStrongPixel(image, c.caption, c.channel), c.frame);
        // `2 - channel` swaps red (0) and blue (2), so a caption in the wrong one of the two
        // colours fails here.
        QVERIFY2(!hasStrongPixel(image, c.caption, 2 - c.channel), c.frame);
        // Catches a caption colour that has spread from the frame to the controls inside it.
        QVERIFY2(!hasStrongPixel(image, c.inside, 0) && !hasStrongPixel(image, c.inside, 2), c.frame);
    }
}

// Walks one full round with the Tab key, first in the opening state and then with a hidden field,
// and expects to end in Text1 where it began.
void TestRaschet::tabOrder()
{
    RecordingRaschet window;
    QVERIFY(showActive(window));
    // Sends the key to whichever widget has the focus at that moment and notes where it lands. The
    // focus widget has to be asked for anew on each turn, since each Tab moves it.
    const auto tabStops = [&](int count) {
        QStringList names;
        for (int i = 0; i < count; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            names << QApplication::focusWidget()->objectName();
        }
        return names;
    };
    // Eleven steps make the full round. The radio buttons count as one stop for each group, at the
    // chosen button.
    QCOMPARE(tabStops(11), QStringList({"Text2", "Text3", "Option1", "Text4", "Text5", "Text6", "Text7", "Command1",
                                        "Command2", "Option4", "Text1"}));

    // Only the selected option of each group, and no hidden field.
    press(window, "Option3");
    press(window, "Option8");
    // Puts the start back to Text1, wherever the presses above left the focus. The round is one
    // step shorter now, because the ring core hides Text7.
    field(window, 1)->setFocus();
    QCOMPARE(tabStops(10), QStringList({"Text2", "Text3", "Option3", "Text4", "Text5", "Text6", "Command1",
                                        "Command2", "Option8", "Text1"}));

    // The arrow keys still move the choice within the group, the click included.
    control(window, "Option8")->setFocus();
    // Up from Option8 reaches Option7 and chooses it. Option3 staying chosen shows that the two
    // groups do not switch each other off.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Option7"));
    QVERIFY(control<QRadioButton>(window, "Option7")->isChecked());
    QVERIFY(control<QRadioButton>(window, "Option3")->isChecked());
}

// The ten texts of a row stand in the order resultTexts() returns them. The second is the load, 12
// V × 2 A = 24, and the third the power of the core. The 16.88 VA of the small core appear as
// 16.8, cut and not rounded.
void TestRaschet::calculation_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("warned");
    QTest::addColumn<QStringList>("sufficient");

    // Both rows expect the same digits and differ in the decimal separator only, so the locale may
    // change how a result is written but not its value.
    QTest::newRow("point") << QLocale(QLocale::English, QLocale::UnitedStates)
                           << QStringList{"0.2", "24", "16.8", "5.01", "0.06", "0.29", "1104.2", "0.66", "0.92", "56.7"}
                           << QStringList{"0.2", "24", "36", "3.76", "0.06", "0.29", "828.1", "0.66", "0.92", "42.5"};
    QTest::newRow("comma") << QLocale(QLocale::Russian, QLocale::Russia)
                           << QStringList{"0,2", "24", "16,8", "5,01", "0,06", "0,29", "1104,2", "0,66", "0,92", "56,7"}
                           << QStringList{"0,2", "24", "36", "3,76", "0,06", "0,29", "828,1", "0,66", "0,92", "42,5"};
}

// Uses one window for both presses, the small core first, so that the second press also has to
// take back the red the first one left.
void TestRaschet::calculation()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, warned);
    QFETCH(QStringList, sufficient);
    // Set before the window is built, so the window lives under this locale from its constructor
    // on.
    QLocale::setDefault(locale);

    RecordingRaschet window;
    fillFields(window, insufficientCore);
    press(window, "Command1");

    // The warning comes first, with the first calculation's "0" in black behind it.
    QCOMPARE(window.boxes.size(), std::size_t(1));
    QCOMPARE(window.boxes[0].text, warningText);
    // The failed checks carry the same style, and realMessageBox() sees both kinds of box with the
    // warning icon. The help has style 0 and no icon.
    QCOMPARE(window.boxes[0].style, 48);
    QCOMPARE(window.boxes[0].title, warningTitle);
    QCOMPARE(window.boxes[0].corePowerBehind, QStringLiteral("0"));
    QCOMPARE(window.boxes[0].corePowerColourBehind, QColor(Qt::black));
    QCOMPARE(resultTexts(window), warned);
    QCOMPARE(corePowerColour(window), QColor(255, 0, 0));
    // The message fields keep the box until the next one.
    QCOMPARE(window.messageText(), warningText);
    QCOMPARE(fieldTexts(window), insufficientCore);

    fillFields(window, sufficientCore);
    press(window, "Command1");
    // Still the one box of the first press: 36 VA are enough for 24 VA, so the second press adds
    // none.
    QCOMPARE(window.boxes.size(), std::size_t(1));
    QCOMPARE(resultTexts(window), sufficient);
    QCOMPARE(corePowerColour(window), QColor(Qt::black));
}

// `readAs` is a plain number that must give the same results as the typed text; `written` is the
// separator expected in those results.
void TestRaschet::decimalComma_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("readAs");
    QTest::addColumn<QString>("written");

    // "," and "." are both decimal points under every setting, one per number;
    // the results keep the settings' own separator.
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("Russian comma") << russian << QStringLiteral("2,5") << QStringLiteral("2.5") << QStringLiteral(",");
    QTest::newRow("Russian point") << russian << QStringLiteral("2.5") << QStringLiteral("2.5") << QStringLiteral(",");
    // Whichever separator comes first is the decimal one and the second ends the number, so
    // "1,5.3" counts as 1.5. The English row below has the two signs the other way round.
    QTest::newRow("Russian, the first point ends the whole part")
        << russian << QStringLiteral("1,5.3") << QStringLiteral("1.5") << QStringLiteral(",");
    QTest::newRow("English comma") << english << QStringLiteral("2,5") << QStringLiteral("2.5") << QStringLiteral(".");
    QTest::newRow("English, the first comma ends the whole part")
        << english << QStringLiteral("1.5,3") << QStringLiteral("1.5") << QStringLiteral(".");
}

void TestRaschet::decimalComma()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, current);
    QFETCH(QString, readAs);
    QFETCH(QString, written);
    QLocale::setDefault(locale);

    // Builds a new window for each text, so the second calculation cannot pass on results left by
    // the first. The core gives 36 VA, above both the 30 VA of 2.5 A and the 18 VA of 1.5 A, so
    // neither load brings up the warning.
    const auto texts = [](const QString &load) {
        RecordingRaschet window;
        fillFields(window, {"220", "12", load, "25", "32", "16", "40"});
        press(window, "Command1");
        return resultTexts(window);
    };
    const QStringList typed = texts(current);
    QCOMPARE(typed, texts(readAs));
    // If both presses had failed their checks, both lists would be ten zeros and the comparison
    // above would pass for nothing.
    QVERIFY(typed != QStringList(10, QStringLiteral("0")));
    const QString shown = typed.join(u' ');
    // The ten results are joined into one text, which must contain the expected separator at least
    // once and the other one nowhere.
    QVERIFY2(shown.contains(written) && !shown.contains(written == u"," ? u'.' : u','), qPrintable(shown));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestRaschet::failedCheck_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("failed");
    // realMessageBox_data() reads the same table, so a new entry is tested both with the recorded
    // box and with the real one.
    for (const FailedCheck &check : failedChecks)
        QTest::newRow(check.name) << check.texts << check.message << check.failed;
}

// A press that fails a check may change one thing in the window, the field at fault, and must
// leave the earlier results alone.
void TestRaschet::failedCheck()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, message);
    QFETCH(int, failed);

    RecordingRaschet window;
    QVERIFY(showActive(window));
    // A warning calculation first: its red and its texts must survive the failure.
    fillFields(window, insufficientCore);
    press(window, "Command1");
    const QStringList before = resultTexts(window);
    // Drops the warning of the first press, so that the count of 1 below is the box of the failed
    // check.
    window.boxes.clear();

    fillFields(window, texts);
    press(window, "Command1");

    QCOMPARE(window.boxes.size(), std::size_t(1));
    QCOMPARE(window.boxes[0].text, message);
    QCOMPARE(window.boxes[0].style, 48);
    QCOMPARE(window.boxes[0].title, inputErrorTitle);
    // The other fields must keep what was typed, wrong or not: in "first failure only" Text1 is
    // emptied while the 0.5 in Text4 stays.
    QStringList expected = texts;
    expected[failed - 1].clear();
    QCOMPARE(fieldTexts(window), expected);
    QCOMPARE(QApplication::focusWidget(), field(window, failed));
    // The checks have to run before the first result is written, or the old results would be
    // partly overwritten here.
    QCOMPARE(resultTexts(window), before);
    QCOMPARE(corePowerColour(window), QColor(255, 0, 0));
}

// Follows H through the ring core: hidden by the choice, brought back by a failed check, kept
// while it is being corrected, and hidden again by the next click on the core type.
void TestRaschet::hiddenHeight()
{
    RecordingRaschet window;
    QVERIFY(showActive(window));
    // Any warning but the offscreen platform's about the tooltips it shows.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support raise\\(\\)$)")));
    // H is 5, below the 10 it has to exceed, and the other fields are good, so H alone can stop
    // the calculation. It is filled in before the ring core hides its field.
    fillFields(window, {"220", "12", "2", "20", "30", "10", "5"});
    press(window, "Option3");
    // Looks at the caption and the field together, since one without the other would be wrong in
    // either state.
    const auto heightShown = [&] {
        return QList<bool>{control(window, "Label7")->isVisible(), field(window, 7)->isVisible()};
    };
    const QList<bool> shown{true, true};
    const QList<bool> hidden{false, false};
    QCOMPARE(heightShown(), hidden);

    // The H check runs for the ring core too. The emptied field shows with its
    // caption and takes the focus, so that H can be typed.
    press(window, "Command1");
    QCOMPARE(window.boxes.size(), std::size_t(1));
    QCOMPARE(window.boxes[0].text,
             QStringLiteral("Параметр <H> выбран не правильно. Все размеры вносятся в миллиметрах!"));
    QVERIFY(field(window, 7)->text().isEmpty());
    QCOMPARE(heightShown(), shown);
    QCOMPARE(QApplication::focusWidget(), field(window, 7));
    // The ring core's press stopped at the check, so no result was written yet.
    QCOMPARE(resultTexts(window), QStringList(10, QStringLiteral("0")));
    QVERIFY(control<QRadioButton>(window, "Option3")->isChecked());
    // Both say why H is asked for, to the mouse and to a screen reader.
    const QString hint =
        QStringLiteral("Для кольцевого сердечника H в расчёт не входит, но проверяется: введите число больше 10");
    // In this order: the tooltip of the caption, the tooltip of the field, and what a screen
    // reader says of the field.
    const auto heightTips = [&] {
        return QStringList{renderedToolTip(control(window, "Label7")), renderedToolTip(field(window, 7)),
                           spokenDescription(field(window, 7))};
    };
    QCOMPARE(heightTips(), QStringList(3, hint));

    // An H that passes lets the ring core's calculation complete: this core of
    // 6.7 VA (16.8 VA as the first core type) is too small for 24 VA. H stays
    // in sight, and in the Tab order, until a core type is clicked.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("40"));
    // Leaves the field by the keyboard: Tab has to go from the shown H straight to the calculate
    // button, and Space presses it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control(window, "Command1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(window.boxes.size(), std::size_t(2));
    QCOMPARE(window.boxes[1].title, warningTitle);
    // The load is 12 V × 2 A = 24, against the 6.7 of the ring core in the next line, which is why
    // the second box is the core warning.
    QCOMPARE(control<QLabel>(window, "Label13")->text(), QStringLiteral("24"));
    QCOMPARE(control<QLabel>(window, "Label14")->text(), QStringLiteral("6.7"));
    QCOMPARE(heightShown(), shown);
    QCOMPARE(heightTips(), QStringList(3, hint));
    // What was read of a field in part comes below the hint.
    field(window, 7)->setText(QStringLiteral("40.5.1"));
    // The second point ends the number, so 40.5 is used. It passes the check for H, and the field
    // gets the note about the part that was read.
    press(window, "Command1");
    QCOMPARE(renderedToolTip(field(window, 7)), hint + QStringLiteral("\nПрочитано как 40.5"));

    // A click on the ring core, chosen already, hides them again, text kept;
    // a shell core shows them as ever, H then being part of the design.
    press(window, "Option3");
    QCOMPARE(heightShown(), hidden);
    // With a shell core the hint no longer applies and goes from the caption and the field. The
    // note about 40.5 stays on the field alone, since the text it explains is unchanged.
    press(window, "Option2");
    QCOMPARE(heightShown(), shown);
    QCOMPARE(field(window, 7)->text(), QStringLiteral("40.5.1"));
    QCOMPARE(heightTips(), QStringList({QString(), QStringLiteral("Прочитано как 40.5"),
                                        QStringLiteral("Прочитано как 40.5")}));
}

// Switches between the core types after a calculation, with every field valid, to show that the
// choice alone decides whether H is seen.
void TestRaschet::coreChoiceHidesHeight()
{
    RecordingRaschet window;
    QVERIFY(showActive(window));
    fillFields(window, insufficientCore);
    press(window, "Command1");
    const QStringList results = resultTexts(window);
    // Moves the sheet thickness off its opening choice, Option4, so that a reset by the core type
    // would be noticed at the end.
    press(window, "Option6");

    const auto heightShown = [&] {
        return QList<bool>{control(window, "Label7")->isVisible(), field(window, 7)->isVisible()};
    };
    const QList<bool> shown{true, true};
    const QList<bool> hidden{false, false};
    press(window, "Option3");
    QCOMPARE(heightShown(), hidden);
    press(window, "Option2");
    QCOMPARE(heightShown(), shown);
    // Hides H once more, so that Option1 is tested for bringing it back as well, not just for
    // leaving it visible.
    press(window, "Option3");
    press(window, "Option1");
    QCOMPARE(heightShown(), shown);

    // Nothing else changes: fields, results and the sheet thickness stay.
    QCOMPARE(fieldTexts(window), insufficientCore);
    QCOMPARE(resultTexts(window), results);
    QVERIFY(control<QRadioButton>(window, "Option6")->isChecked());
    // The one box is that of the press above: choosing a core type neither calculates nor warns.
    QCOMPARE(window.boxes.size(), std::size_t(1));
}

void TestRaschet::realMessageBox_data()
{
    // No field texts: the help, chosen from the menu; otherwise a press of «Расчёт».
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");

    // Cast to int because the column holds plain integers; the test casts the icon it saw in the
    // same way.
    const int exclamation = int(QMessageBox::Warning);
    for (const FailedCheck &check : failedChecks)
        QTest::newRow(check.name) << check.texts << check.message << inputErrorTitle << exclamation;
    QTest::newRow("core warning") << insufficientCore << warningText << warningTitle << exclamation;
    // The empty list marks the help row. The "all empty" row is no conflict: it is a list of seven
    // empty texts, so isEmpty() is false for it.
    QTest::newRow("help") << QStringList() << helpText << QStringLiteral("Подсказка:") << int(QMessageBox::NoIcon);
}

// Works on Raschet itself, not on the recording subclass, so that a real QMessageBox opens and its
// own properties can be checked.
void TestRaschet::realMessageBox()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(int, icon);

    Raschet window;
    QVERIFY(showActive(window));
    // Has to exist before the box opens. By the time the trigger or the press returns, the box has
    // been seen and is gone, and only the closer's record of it remains.
    BoxCloser closer;
    if (texts.isEmpty()) {
        control<QAction>(window, "mnuHelp")->trigger();
    } else {
        fillFields(window, texts);
        press(window, "Command1");
    }

    QCOMPARE(closer.boxes.size(), std::size_t(1));
    const SeenBox &seen = closer.boxes[0];
    // The box's label shows the text as written, "<B>" included.
    QCOMPARE(seen.textFormat, Qt::PlainText);
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.title, title);
    QCOMPARE(int(seen.icon), icon);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The box blocks the whole program while it is open, so nothing can be typed into the fields
    // behind it.
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    // No box may be left open, or it would block the windows of the following rows.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestRaschet::keysOnFocusedControl_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("calculates");

    // No flags set. The rows with a modifier wrap it in Qt::KeyboardModifiers because the value
    // put into a row must have exactly the type of its column, and a single modifier is another
    // type.
    const Qt::KeyboardModifiers none;
    QTest::newRow("Return on «Расчёт»") << "Command1" << int(Qt::Key_Return) << none << true;
    QTest::newRow("keypad Enter on «Расчёт»") << "Command1" << int(Qt::Key_Enter)
                                              << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
    QTest::newRow("Space on «Расчёт»") << "Command1" << int(Qt::Key_Space) << none << true;
    // With Ctrl held, the key must not count as a press of the button, although the button has the
    // focus.
    QTest::newRow("Ctrl+Return on «Расчёт»") << "Command1" << int(Qt::Key_Return)
                                             << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    // No default button: Return elsewhere presses nothing.
    QTest::newRow("Return in a field") << "Text3" << int(Qt::Key_Return) << none << false;
    QTest::newRow("keypad Enter in a field") << "Text7" << int(Qt::Key_Enter)
                                             << Qt::KeyboardModifiers(Qt::KeypadModifier) << false;
    QTest::newRow("Return on a core type") << "Option1" << int(Qt::Key_Return) << none << false;
}

// The key goes to the focused control, and the core power tells whether a calculation ran: 36
// after one, the opening "0" without one.
void TestRaschet::keysOnFocusedControl()
{
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, calculates);

    RecordingRaschet window;
    QVERIFY(showActive(window));
    // Good values, so a calculation started by mistake could not hide behind a failed check that
    // leaves the results at "0".
    fillFields(window, sufficientCore);
    control(window, focused)->setFocus();
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QCOMPARE(control<QLabel>(window, "Label14")->text(), calculates ? QStringLiteral("36") : QStringLiteral("0"));
    QVERIFY(window.boxes.empty());
    // The key must not have changed any text either, in the field that had the focus or in the
    // others.
    QCOMPARE(fieldTexts(window), sufficientCore);
}

void TestRaschet::helpFromKeyboardGivesFocusBack()
{
    Raschet window;
    QVERIFY(showActive(window));
    BoxCloser closer;
    QLineEdit *current = field(window, 3);
    current->setFocus();
    // Starts a number that is finished after the help has closed. This shows the place of the
    // cursor as well as the focus.
    QTest::keyClicks(current, QStringLiteral("2"));

    // Alt puts the menu bar into keyboard mode on its first item, «Помощь»;
    // Return chooses it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
    QCOMPARE(QApplication::focusWidget(), window.menuBar());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(closer.boxes.size(), std::size_t(1));
    QCOMPARE(closer.boxes[0].title, QStringLiteral("Подсказка:"));

    // The next digit lands where the user was typing, once the window system
    // has made the window active again.
    QCOMPARE(window.focusWidget(), current);
    QVERIFY(showActive(window));
    QCOMPARE(QApplication::focusWidget(), current);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(".5"));
    // ".5" has to be added to the "2". Had the field selected its text on getting the focus back,
    // the new keys would have replaced it and left ".5".
    QCOMPARE(current->text(), QStringLiteral("2.5"));
}

void TestRaschet::longPasteIsCut()
{
    RecordingRaschet window;
    QVERIFY(showActive(window));
    fillFields(window, sufficientCore);
    QLineEdit *current = field(window, 3);
    current->clear();
    current->setFocus();
    // A 40 000-character paste of the current, 2: the field takes Qt's default 32767.
    const QString pasted = QStringLiteral("2.") + QString(39998, u'0');
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(current, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(current->text(), pasted.left(32767));

    press(window, "Command1");
    QVERIFY(window.boxes.empty());
    // The core power shows that the press went through to a result with the long text in the
    // field.
    QCOMPARE(control<QLabel>(window, "Label14")->text(), QStringLiteral("36"));
}

// Opens the help with the too small core typed in: a calculation started by mistake would show as
// a second box or as changed results.
void TestRaschet::helpBox()
{
    RecordingRaschet window;
    fillFields(window, insufficientCore);
    control<QAction>(window, "mnuHelp")->trigger();

    QCOMPARE(window.boxes.size(), std::size_t(1));
    QCOMPARE(window.boxes[0].text, helpText);
    QVERIFY(!window.boxes[0].text.contains(QChar(0x0423))); // no Cyrillic У in place of U
    QCOMPARE(window.boxes[0].style, 0);
    QCOMPARE(window.boxes[0].title, QStringLiteral("Подсказка:"));
    QCOMPARE(window.messageTitle(), QStringLiteral("Подсказка:"));
    QCOMPARE(fieldTexts(window), insufficientCore);
    QCOMPARE(resultTexts(window), QStringList(10, QStringLiteral("0")));
}

// The three ways a user can end the program. The type is registered below because Qt Test keeps
// the values of a data row as QVariant.
enum class Ending { ExitClicked, ReturnOnExit, TitleBarClosed };
Q_DECLARE_METATYPE(Ending)

void TestRaschet::endOfProgram_data()
{
    QTest::addColumn<Ending>("how");
    QTest::newRow("Выход") << Ending::ExitClicked;
    QTest::newRow("Return on Выход") << Ending::ReturnOnExit;
    QTest::newRow("window closed from the title bar") << Ending::TitleBarClosed;
}

// Each way has to end the event loop with code 0 and take the about window along.
void TestRaschet::endOfProgram()
{
    QFETCH(Ending, how);
    // Only the window's own handling may end the event loop here.
    QApplication::setQuitOnLastWindowClosed(false);
    // A failed check returns from the test early. The guard puts the setting back in that case
    // too, so the tests and rows after it do not inherit it.
    const auto restore = qScopeGuard([] { QApplication::setQuitOnLastWindowClosed(true); });

    RecordingRaschet window;
    QVERIFY(showActive(window));
    // An open second window is the harder case: closing the main window alone would leave it on
    // the screen.
    control<QAction>(window, "mnuCopr")->trigger();
    QCOMPARE(aboutWindows().size(), 1);

    // The zero timer fires once exec() below has started the loop. Ending the program before that
    // would have no effect, since there would be no loop to end.
    QTimer::singleShot(0, &window, [&] {
        switch (how) {
        case Ending::ExitClicked:
            press(window, "Command2");
            break;
        case Ending::ReturnOnExit:
            control(window, "Command2")->setFocus();
            QTest::keyClick(control(window, "Command2"), Qt::Key_Return);
            break;
        case Ending::TitleBarClosed:
            // Closes by the QWindow, the way a request from the window system arrives, and not by
            // QWidget::close().
            window.windowHandle()->close();
            break;
        }
    });
    // Without this timer a window that fails to end the loop would hang the test. After 5 seconds
    // the loop ends with code 1, and the comparison with 0 fails.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, &window, [] { QCoreApplication::exit(1); });
    giveUp.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!window.isVisible());
    // The about window goes with it.
    QVERIFY(aboutWindows().isEmpty());
}

// Supplies main() with the application object the widgets need. The moc file has to be included
// after it because a class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(TestRaschet)
#include "tst_raschet.moc"
