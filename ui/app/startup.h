#pragma once

// What the program sets up before its first window.

class QApplication;
class QByteArray;
class QCoreApplication;

namespace startup {

// The command line that Qt is given: the program's name alone. The program
// reads no command line, so none of Qt's own options (-reverse, -stylesheet,
// -platform, ...) may change it either. Must outlive the application object,
// which keeps a reference to the count.
class QtArguments
{
public:
    QtArguments(int argc, char **argv);
    QtArguments(const QtArguments &) = delete;
    QtArguments &operator=(const QtArguments &) = delete;

    int &count() { return m_count; }
    char **values() { return m_values; }

private:
    int m_count = 1;
    char *m_values[2] = {};
};

// Qt draws every window at QT_SCALE_FACTOR times its size, read as Qt reads
// it. Only a finite number from smallestScaleFactor to largestScaleFactor
// gives windows that Qt draws whole: below 1 it leaves the controls out and
// the fonts unscaled, at 0 or "nan" or 1e9 it makes no visible window, below 0
// it crashes at the first repaint. Four times the size fills a 4K screen.
inline constexpr double smallestScaleFactor = 1.0;
inline constexpr double largestScaleFactor = 4.0;
bool isSaneScaleFactor(const QByteArray &value);

// The same holds for each factor of QT_SCREEN_SCALE_FACTORS ("2" or
// "1.5;2" or "HDMI-1=2;DP-1=1.5"): at 0.5 the windows come without their
// fields and buttons, at 1e9 no window shows at all.
bool isSaneScreenScaleFactors(const QByteArray &value);

// QT_FONT_DPI sets the dots per inch of the fonts, and a whole window of
// glyphs is drawn at that resolution: at 5000 a press takes 3 s and 6.7 GB,
// at 100000 the kernel ends the program. From 48 (half the usual 96) to 480
// (a 4K screen at four times the size) text stays readable and bounded.
inline constexpr int smallestFontDpi = 48;
inline constexpr int largestFontDpi = 480;
bool isSaneFontDpi(const QByteArray &value);

// Removes QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS and QT_FONT_DPI from the
// environment when one is set to anything but a sane value, so that Qt draws
// at the screen's own scale and resolution. Must run before the application
// object exists, which reads them once.
void ignoreInsaneScaling();

// The C library gives each thread that allocates a heap of its own and keeps
// 64 MB of address space for each: the threads Qt's file dialog starts took
// the program from 300 MB to 800 MB of address space while it used 40 MB,
// and under a bound on the address space (ulimit -v) a save then ran out of
// memory. Two heaps shared by all threads serve a program that computes on
// one. Must run before the first thread is started.
void shareHeaps();

// Qt ends a program it finds no screen for with an English message that
// blames its own installation. From this call until the application object
// exists, that end prints instead the Russian line noScreenText alone (Qt's
// warnings are held back meanwhile) and exits with noScreenStatus. Where Wayland alone is asked for and Qt's X11
// platform is installed, X11 is tried after Wayland, as on a desktop whose
// compositor is gone but whose X server runs.
inline constexpr int noScreenStatus = 1;
extern const char noScreenText[];
void reportMissingScreen();
// After the application object exists: Qt's messages go their usual way
// again, those held back first.
void screenFound();

// Qt's own texts (the text fields' context menu, the buttons of the message
// boxes, the file dialogs and the kinds of files they list) in Russian,
// whatever the locale, as the whole interface is Russian.
// False when Qt's Russian translation is not installed; the texts stay English.
bool installQtTranslation(QCoreApplication &app);

// Qt writes numbers in the digits of the settings' language: Arabic-Indic
// under ar_SA, Persian under fa_IR, in the plan window's fields, while every
// other figure of the program is written in 0–9. Where the settings' own
// digits are not 0–9, numbers follow a locale that writes 0–9 with the C
// library's decimal point for the settings (which writes 0–9 too), so
// that every field, made now or later, writes as the rest.
void useLatinDigits();

// What the splash needs before its first frame: the desktop file name, UTF-8
// characters, Latin digits, the font substitutes, and the program's own style
// and palette.
void prepareSplash();
// What only the windows after it need, read once the splash is on the screen:
// Qt's Russian texts, and the system's reasons for a failure in UTF-8, which
// is how Qt reads them.
void prepareWindows(QApplication &app);
// Both at once, for a program that opens its windows at once.
void prepare(QApplication &app);

} // namespace startup
