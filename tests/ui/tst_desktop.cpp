// The windows on any desktop: their own light face under a dark desktop
// palette, every label in plain text, and what a screen reader says of the
// fields, the frames, the results and the sketch.

#include "windows/copr.h"
#include "app/look.h"
#include "windows/raschet.h"
#include "windows/start.h"
#include "window_helpers.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

using window_helpers::contrast;
using window_helpers::control;

// A desktop in dark colours, as a dark theme sets it for the whole application.
QPalette darkPalette()
{
    // This constructor takes the button and window colours and derives the other roles from them;
    // the roles the tests depend on are then set explicitly below.
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35));
    // Without a colour group, setColor() covers the active, inactive and disabled groups alike, so
    // the colours hold whether or not a window has the focus.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    return dark;
}

// What the screen shows behind a label's text: the corner its text leaves free.
QColor shownBackground(QWidget *label)
{
    // The last pixel is taken from the image's own size, not the widget's, so it is the corner at
    // any screen scale. The result is the background only while no glyph reaches that corner.
    const QImage shot = label->grab().toImage();
    return shot.pixelColor(shot.width() - 1, shot.height() - 1);
}

// The three windows together, made and freed in one test.
struct Windows
{
    // The callback given to Start is empty, so nothing follows if it is called. The members are
    // destroyed in reverse order: about, main, then splash.
    std::unique_ptr<Start> splash = std::make_unique<Start>([] {}, 60000);
    std::unique_ptr<window_helpers::CountingRaschet> main = std::make_unique<window_helpers::CountingRaschet>();
    std::unique_ptr<Copr> about = std::make_unique<Copr>();

    // The pointers are borrowed: the unique_ptr members keep ownership, so the list must not
    // outlive this struct.
    QList<QWidget *> all() const { return {splash.get(), main.get(), about.get()}; }
    void show() const
    {
        // QVERIFY leaves the enclosing function with a plain return, which is why show() has to
        // return void.
        for (QWidget *window : all()) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
    }
};

// Gives an empty string when the object has no accessible interface, so a comparison with an
// expected name fails instead of dereferencing null.
QString accessibleName(QObject *object)
{
    // Qt's accessibility cache owns the interface, so it is not deleted here.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { look::substituteFonts(); }
    // Runs before each test and each data row, so the Russian locale that resultNames() sets does
    // not carry over into the test after it.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs even when a check has ended the test early, so a dark palette never reaches the next
    // test. An empty palette drops what setPalette() had set before.
    void cleanup() { QApplication::setPalette(QPalette()); }

    void darkDesktop_data();
    void darkDesktop();
    void darkDesktopMessageBox();
    void labelsArePlainText();
    void fieldNames();
    void frameNames();
    void resultNames();
    void sketchDescription();
};

void TestDesktop::darkDesktop_data()
{
    // The column's name and type must match the QFETCH in darkDesktop(). The two rows separate
    // windows built under a dark palette from open windows that receive the change.
    QTest::addColumn<bool>("darkBeforeOpening");
    QTest::newRow("dark before the windows open") << true;
    QTest::newRow("dark after the windows open") << false;
}

void TestDesktop::darkDesktop()
{
    QFETCH(bool, darkBeforeOpening);
    if (darkBeforeOpening)
        QApplication::setPalette(darkPalette());
    // Must come after the first setPalette() and before the second, or both rows would test the
    // same case.
    Windows windows;
    windows.show();
    if (!darkBeforeOpening) {
        QApplication::setPalette(darkPalette());
        // Lets pending events be handled before any colour is read.
        QCoreApplication::processEvents();
    }
    // The desktop's palette did reach the application.
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x35, 0x35, 0x35));

    const QColor face(0xef, 0xef, 0xef);
    const QColor white(Qt::white);
    // One label with its expected colours. The name alone is not enough, as Label1 is looked up in
    // both the main window and the splash.
    struct Fixed {
        QWidget *window;
        const char *label;
        QColor text;
        QColor background;
    };
    const Fixed fixed[] = {
        {windows.main.get(), "Label14", QColor(Qt::black), face},       // the core power
        {windows.main.get(), "Label1", QColor(Qt::black), face},        // a caption
        {windows.about.get(), "Label3", QColor(0, 0, 0xff), face},      // the web address
        {windows.about.get(), "Label5", QColor(0xc0, 0, 0), face},      // the author
        {windows.about.get(), "Label7", QColor(0, 0, 0xff), face},      // the e-mail address
        {windows.splash.get(), "Label1", QColor(0, 0x80, 0), white},    // the dedication
    };
    for (const Fixed &f : fixed) {
        auto *label = control<QLabel>(*f.window, QLatin1StringView(f.label));
        const QString where = f.window->objectName() + u'.' + QLatin1StringView(f.label);
        // The text colour is read from the palette but the background from painted pixels, so a
        // background painted differently from its palette is caught too.
        QVERIFY2(label->palette().color(QPalette::WindowText) == f.text, qPrintable(where));
        QVERIFY2(shownBackground(label) == f.background, qPrintable(where));
        QVERIFY2(contrast(f.text, f.background) >= 4.5, qPrintable(where));
    }

    // The frame captions, dark red and dark blue, on the face.
    for (const char *frame : {"Frame1", "Frame3"}) {
        auto *box = control<QGroupBox>(*windows.main, QLatin1StringView(frame));
        QCOMPARE(box->palette().color(QPalette::Window), face);
        // Inside the frame's edge, below its last control.
        const QImage shot = box->grab().toImage();
        QCOMPARE(shot.pixelColor(shot.width() - 4, shot.height() - 4), face);
    }
    QVERIFY(contrast(QColor(0xc0, 0, 0), face) >= 4.5);
    QVERIFY(contrast(QColor(0, 0, 0xc0), face) >= 4.5);

    // The fields: black text on white.
    auto *field = control<QLineEdit>(*windows.main, QStringLiteral("Text1"));
    QCOMPARE(field->palette().color(QPalette::Base), white);
    QCOMPARE(field->palette().color(QPalette::Text), QColor(Qt::black));
    // The middle pixel shows the base colour only while no text covers it.
    QCOMPARE(field->grab().toImage().pixelColor(field->width() / 2, field->height() / 2), white);
}

void TestDesktop::darkDesktopMessageBox()
{
    QApplication::setPalette(darkPalette());
    Raschet window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Has to exist before the action is triggered: the box is expected to be recorded by the time
    // trigger() returns.
    window_helpers::BoxCloser closer;
    control<QAction>(window, QStringLiteral("mnuHelp"))->trigger();
    // A failed comparison ends the test here, so boxes[0] below is read only when there is exactly
    // one box.
    QCOMPARE(closer.boxes.size(), std::size_t(1));
    QCOMPARE(closer.boxes[0].palette.color(QPalette::Window), QColor(0xef, 0xef, 0xef));
    QCOMPARE(closer.boxes[0].palette.color(QPalette::WindowText), QColor(Qt::black));
}

// Qt's default format, AutoText, guesses from the content whether a text is rich, so each label
// must have PlainText set explicitly. The windows need not be shown for this.
void TestDesktop::labelsArePlainText()
{
    Windows windows;
    for (QWidget *window : windows.all())
        for (const QLabel *label : window->findChildren<QLabel *>())
            QVERIFY2(label->textFormat() == Qt::PlainText,
                     qPrintable(window->objectName() + u'.' + label->objectName()));
}

void TestDesktop::fieldNames()
{
    Raschet window;
    // In the order of Label1 to Label7, compared to the letter, double spaces included. The list
    // counts from 0 and the controls from 1: Label4 and Text4 go with captions[3], «A (мм)».
    const QStringList captions = {
        "Напряжение первичной обмотки :", "Напряжение вторичной обмотки :", "Максимальный ток нагрузки  (А)  :",
        "A (мм)",                          "B (мм)",                         "C (мм)",
        "H (мм)"};
    for (int i = 1; i <= 7; ++i) {
        auto *caption = control<QLabel>(window, QStringLiteral("Label%1").arg(i));
        const QString name = accessibleName(control(window, QStringLiteral("Text%1").arg(i)));
        // The caption as it stands on the screen, no shortcut marker added.
        QCOMPARE(caption->text(), captions[i - 1]);
        // The name may say more than the caption, but must contain it whole.
        QVERIFY2(name.contains(caption->text()), qPrintable(name));
    }
}

void TestDesktop::frameNames()
{
    Raschet window;
    // Each by its own caption, the frames inside another too.
    const QStringList frames = {"Frame1", "Frame2", "Frame6", "Frame3", "Frame4", "Frame5"};
    // Matched by position with the list above, which is not in numeric order: the third name
    // belongs to Frame6.
    const QStringList names = {"Исходные данные",    "Тип сердечника",    "Толщина листа сердечника",
                               "Результаты расчётов", "Первичная обмотка", "Вторичная обмотка"};
    QStringList spoken;
    for (const QString &frame : frames) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control(window, frame));
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Grouping);
        spoken << face->text(QAccessible::Name);
    }
    QCOMPARE(spoken, names);
}

void TestDesktop::resultNames()
{
    // Set before the window is built, since widgets take the default locale when they are
    // constructed; the decimal comma expected at the end depends on it.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    window_helpers::CountingRaschet window;
    // Text1 to Text7 in order: 220 and 12 for the two voltages, 2 A of load, then A = 25, B = 32,
    // C = 16 and H = 40 mm.
    const QStringList sufficientCore = {"220", "12", "2", "25", "32", "16", "40"};
    for (int i = 0; i < sufficientCore.size(); ++i)
        control<QLineEdit>(window, QStringLiteral("Text%1").arg(i + 1))->setText(sufficientCore[i]);

    // A result label, the label that captions it, and the frame caption spoken first; winding is
    // null for results that belong to neither winding.
    struct Result {
        const char *label;
        const char *caption;
        const char *winding;
    };
    const Result results[] = {
        {"Label12", "Label8", nullptr},
        {"Label13", "Label9", nullptr},
        {"Label14", "Label10", nullptr},
        {"Label15", "Label11", nullptr},
        {"Label19", "Label16", "Первичная обмотка"},
        {"Label20", "Label17", "Первичная обмотка"},
        {"Label21", "Label18", "Первичная обмотка"},
        {"Label25", "Label22", "Вторичная обмотка"},
        {"Label26", "Label23", "Вторичная обмотка"},
        {"Label27", "Label24", "Вторичная обмотка"},
    };
    // Before any calculation and after one, the name follows the number shown.
    for (const bool calculated : {false, true}) {
        // The first pass reads the window untouched; the second reads it after the calculation.
        if (calculated)
            control<QAbstractButton>(window, QStringLiteral("Command1"))->click();
        for (const Result &r : results) {
            const QString caption = control<QLabel>(window, QLatin1StringView(r.caption))->text();
            const QString shown = control<QLabel>(window, QLatin1StringView(r.label))->text();
            // The expected name is built from the texts on screen at this moment. With a winding
            // it is «Первичная обмотка», a comma, the caption «Число витков :» and the number;
            // without one it starts at the caption.
            const QString expected = r.winding ? QString::fromUtf8(r.winding) + QStringLiteral(", ") + caption + u' ' + shown
                                               : caption + u' ' + shown;
            QCOMPARE(accessibleName(control(window, QLatin1StringView(r.label))), expected);
        }
    }
    // The same name spelt out in full, which also pins the calculated number, 828,1, and its
    // decimal comma. It holds only after the second pass has clicked Command1.
    QCOMPARE(accessibleName(control(window, QStringLiteral("Label21"))),
             QStringLiteral("Первичная обмотка, Число витков : 828,1"));
}

void TestDesktop::sketchDescription()
{
    Raschet window;
    auto *picture = control(window, QStringLiteral("Picture1"));
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(picture);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Эскиз сердечника"));
    // The built-in sketch shows the laminated shell core with its four dimensions.
    const QString description = face->text(QAccessible::Description);
    // The core's name is taken from the text of Option1, so rewording that button must reword the
    // description too.
    QVERIFY2(description.contains(control<QAbstractButton>(window, QStringLiteral("Option1"))->text()),
             qPrintable(description));
    for (const QString letter : {"A", "B", "C", "H"})
        QVERIFY(description.contains(letter + QStringLiteral(" — ")));
}

// Supplies main() with a QApplication. The moc file has to be included after it because the
// Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
