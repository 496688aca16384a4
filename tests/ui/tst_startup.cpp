// The program's start-up, begun as "kalyx -reverse -stylesheet <file>": Qt's
// own options on the command line change nothing, and Qt's texts are Russian
// whatever the locale. Which scale factors and font DPIs are refused, and that
// each refused one is taken out of the environment while the others stay
// (x11_scale_factor shows the program asking before Qt reads them).

#include "windows/copr.h"
#include "windows/raschet.h"
#include "windows/start.h"
#include "app/startup.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

#include <array>
#include <memory>

namespace {

// Would paint every window magenta, were it read.
const char styleSheetText[] = "* { background: #ff00ff; color: #ff00ff; }\n";

// The process id keeps test programs running side by side apart, and it stays the same from the
// writing to the removal, so both reach one file.
QString styleSheetPath()
{
    return QDir::temp().filePath(QStringLiteral("kalyx-startup-test-%1.qss").arg(QCoreApplication::applicationPid()));
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void qtOptionsChangeNothing();
    void qtTextsAreRussian();
    void scaleFactorCheck_data();
    void scaleFactorCheck();
    void screenScaleFactorsCheck_data();
    void screenScaleFactorsCheck();
    void fontDpiCheck_data();
    void fontDpiCheck();
    void insaneScalingRemoved_data();
    void insaneScalingRemoved();
};

// main() gave -reverse and -stylesheet on the command line. Had they reached QApplication, the
// layout would run right to left and the style sheet would be set for the whole application.
void TestStartup::qtOptionsChangeNothing()
{
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QVERIFY(qApp->styleSheet().isEmpty());

    // An interval of a minute keeps the hand-over from firing while the windows are checked.
    Start splash([] {}, 60000);
    Raschet main;
    Copr about;
    for (QWidget *window : {static_cast<QWidget *>(&splash), static_cast<QWidget *>(&main),
                            static_cast<QWidget *>(&about)}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->layoutDirection(), Qt::LeftToRight);
        QVERIFY2(window->styleSheet().isEmpty(), qPrintable(window->objectName()));
    }
    // The inputs stay on the left, the results on the right.
    const auto left = [&](const char *name) {
        // Mapped to the window, because x() of a control inside a frame counts from that frame.
        return window_helpers::control(main, QLatin1StringView(name))->mapTo(&main, QPoint()).x();
    };
    QVERIFY(left("Frame1") < left("Frame3"));
    QVERIFY(left("Command1") < left("Command2"));
    // No magenta anywhere: the style file was not read.
    const QImage shot = main.grab().toImage();
    QVERIFY(shot.pixelColor(shot.width() - 2, shot.height() - 2) != QColor(0xff, 0x00, 0xff));
}

void TestStartup::qtTextsAreRussian()
{
    Raschet window;
    // The caller owns the menu. It is also a child of the line edit, so it has to be declared
    // after the window and be destroyed before it.
    const std::unique_ptr<QMenu> menu(
        window_helpers::control<QLineEdit>(window, QStringLiteral("Text1"))->createStandardContextMenu());
    QStringList entries;
    // Strips what may rightly be Latin: "&Копировать", a tab and "Ctrl+C" become "Копировать".
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            entries << action->text().section(u'\t', 0, 0).remove(u'&'); // the shortcut after the tab stays Latin
    // Keeps the loop below from passing on an empty or shortened menu.
    QVERIFY(entries.size() >= 7);
    // Undo, Redo, Cut, Copy, Paste, Delete, Select All: all in Cyrillic letters.
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (const QString &entry : entries)
        QVERIFY2(!entry.contains(latin), qPrintable(entry));
}

// The accepted range is 1 to 4 with both ends included. The rows just outside, 0.99 and 4.01, pin
// the bounds. The text must be a number throughout, though blanks around it are allowed.
void TestStartup::scaleFactorCheck_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("sane");
    QTest::newRow("at the lower bound") << QByteArray("1") << true;
    QTest::newRow("a usual high-DPI factor") << QByteArray("1.5") << true;
    QTest::newRow("twice the size") << QByteArray("2") << true;
    QTest::newRow("at the upper bound") << QByteArray("4") << true;
    QTest::newRow("in blanks, as Qt reads it") << QByteArray(" 2 ") << true;
    QTest::newRow("just below the lower bound") << QByteArray("0.99") << false;
    QTest::newRow("half the size") << QByteArray("0.5") << false;
    QTest::newRow("just above the upper bound") << QByteArray("4.01") << false;
    QTest::newRow("five times the size, beyond a 4K screen") << QByteArray("5") << false;
    QTest::newRow("zero") << QByteArray("0") << false;
    QTest::newRow("negative") << QByteArray("-1") << false;
    QTest::newRow("huge") << QByteArray("1e9") << false;
    // NaN compares false with every number, so a check that only refuses values below 1 or above 4
    // would let it through.
    QTest::newRow("not a number") << QByteArray("nan") << false;
    QTest::newRow("infinite") << QByteArray("inf") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("a decimal comma, which Qt does not read") << QByteArray("1,5") << false;
    QTest::newRow("text after the number") << QByteArray("2x") << false;
}

void TestStartup::scaleFactorCheck()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, sane);
    QCOMPARE(startup::isSaneScaleFactor(value), sane);
}

// The value is a list parted by semicolons, each entry a bare factor or name=factor. One bad entry
// is enough to refuse the whole list: "1;0.5" fails for its second half, and "2;" for the empty
// entry after the semicolon.
void TestStartup::screenScaleFactorsCheck_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("sane");
    QTest::newRow("one factor for every screen") << QByteArray("2") << true;
    QTest::newRow("a factor for each screen in turn") << QByteArray("1.5;2") << true;
    QTest::newRow("factors by screen name") << QByteArray("HDMI-1=2;DP-1=1.25") << true;
    QTest::newRow("half the size") << QByteArray("0.5") << false;
    QTest::newRow("huge") << QByteArray("1e9") << false;
    QTest::newRow("one of two below the bound") << QByteArray("1;0.5") << false;
    QTest::newRow("a named screen at zero") << QByteArray("HDMI-1=0") << false;
    QTest::newRow("a named screen without a factor") << QByteArray("HDMI-1=") << false;
    QTest::newRow("not a number") << QByteArray("nan") << false;
    QTest::newRow("an empty entry") << QByteArray("2;") << false;
    QTest::newRow("empty") << QByteArray("") << false;
}

void TestStartup::screenScaleFactorsCheck()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, sane);
    QCOMPARE(startup::isSaneScreenScaleFactors(value), sane);
}

// Whole numbers from 48 to 480 pass, both ends included; 47 and 481 pin the bounds. Unlike a scale
// factor, a fraction such as 96.5 is refused even within the range.
void TestStartup::fontDpiCheck_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("sane");
    QTest::newRow("the usual 96") << QByteArray("96") << true;
    QTest::newRow("at the lower bound") << QByteArray("48") << true;
    QTest::newRow("at the upper bound") << QByteArray("480") << true;
    QTest::newRow("just below the lower bound") << QByteArray("47") << false;
    QTest::newRow("just above the upper bound") << QByteArray("481") << false;
    QTest::newRow("5000, gigabytes a press") << QByteArray("5000") << false;
    QTest::newRow("100000, ended by the kernel") << QByteArray("100000") << false;
    QTest::newRow("zero") << QByteArray("0") << false;
    QTest::newRow("negative") << QByteArray("-96") << false;
    QTest::newRow("a fraction, which Qt does not read") << QByteArray("96.5") << false;
    QTest::newRow("not a number") << QByteArray("nan") << false;
    QTest::newRow("empty") << QByteArray("") << false;
}

void TestStartup::fontDpiCheck()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, sane);
    QCOMPARE(startup::isSaneFontDpi(value), sane);
}

namespace {

// The three variables Qt scales by, as the environment holds them: null where unset.
using Scaling = std::array<QByteArray, 3>;
// The order fixes what each place in a Scaling means: {"0.5", "2", "96"} is scale factor 0.5,
// screen factors 2 and font DPI 96.
constexpr std::array<const char *, 3> scalingVariables{"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"};

Scaling scalingNow()
{
    Scaling now;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (qEnvironmentVariableIsSet(scalingVariables[i]))
            now[i] = qgetenv(scalingVariables[i]);
    return now;
}

void setScaling(const Scaling &scaling)
{
    for (std::size_t i = 0; i < scaling.size(); ++i) {
        // Null and not merely empty decides here: an empty value is passed on to be set, as the
        // last data row gives one that has to be refused.
        if (scaling[i].isNull())
            qunsetenv(scalingVariables[i]);
        else
            qputenv(scalingVariables[i], scaling[i]);
    }
}

} // namespace

Q_DECLARE_METATYPE(Scaling)

void TestStartup::insaneScalingRemoved_data()
{
    QTest::addColumn<Scaling>("given");
    QTest::addColumn<Scaling>("left");
    const QByteArray unset;
    QTest::newRow("none set") << Scaling{unset, unset, unset} << Scaling{unset, unset, unset};
    QTest::newRow("all three sane, all kept") << Scaling{"2", "1.5;2", "192"} << Scaling{"2", "1.5;2", "192"};
    QTest::newRow("a refused scale factor beside sane others")
        << Scaling{"0.5", "2", "96"} << Scaling{unset, "2", "96"};
    QTest::newRow("refused screen factors beside sane others")
        << Scaling{"2", "1;0.5", "96"} << Scaling{"2", unset, "96"};
    QTest::newRow("a refused font DPI beside sane others") << Scaling{"2", "2", "5000"} << Scaling{"2", "2", unset};
    QTest::newRow("all three refused, empty among them") << Scaling{"-1", "", "nan"} << Scaling{unset, unset, unset};
}

// Each variable is removed for its own value alone, and the others stay as given.
void TestStartup::insaneScalingRemoved()
{
    QFETCH(Scaling, given);
    QFETCH(Scaling, left);
    const Scaling before = scalingNow();
    setScaling(given);
    startup::ignoreInsaneScaling();
    const Scaling after = scalingNow();
    // Restored before the comparisons, as a failing QCOMPARE returns at once and would leave the
    // altered environment to the later rows.
    setScaling(before);
    for (std::size_t i = 0; i < after.size(); ++i) {
        // QByteArray treats null and empty as equal, so the next comparison alone would miss a
        // variable left set to an empty value.
        QCOMPARE(after[i].isNull(), left[i].isNull());
        QCOMPARE(after[i], left[i]);
    }
}

// Written out in place of QTEST_MAIN, because the arguments and the locale have to be in place
// before QApplication is constructed.
int main(int argc, char *argv[])
{
    {
        // The inner block closes the file, so its text is written out before QApplication could
        // read it.
        QFile styleSheet(styleSheetPath());
        if (!styleSheet.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 2;
        styleSheet.write(styleSheetText);
    }
    const QByteArray path = QFile::encodeName(styleSheetPath());
    // Arrays, since argv holds pointers to writable characters and a string literal is not
    // writable.
    char reverse[] = "-reverse";
    char styleSheetOption[] = "-stylesheet";
    QByteArray pathCopy = path;
    char *given[] = {argv[0], reverse, styleSheetOption, pathCopy.data(), nullptr};

    // Under an English locale, to show that Qt's texts do not follow it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // QApplication keeps referring to the count and the values, so their owner is declared first
    // and destroyed after it. The 4 leaves out the closing null.
    startup::QtArguments qtArguments(4, given);
    QApplication app(qtArguments.count(), qtArguments.values());
    startup::prepare(app);

    TestStartup test;
    // The test library gets the real arguments, so that test names and options still work; the
    // list built above goes only towards QApplication.
    const int failures = QTest::qExec(&test, argc, argv);
    QFile::remove(styleSheetPath());
    return failures;
}

#include "tst_startup.moc"
