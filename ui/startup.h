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

// Removes QT_SCALE_FACTOR from the environment when it is set to anything but
// a sane scale factor, so that Qt draws at the screen's own scale. Must run
// before the application object exists, which reads the variable once.
void ignoreInsaneScaleFactor();

// Qt's own texts (the text fields' context menu, the buttons of the message
// boxes) in Russian, whatever the locale, as the whole interface is Russian.
// False when Qt's Russian translation is not installed; the texts stay English.
bool installQtTranslation(QCoreApplication &app);

// The desktop file name, the font substitutes, the program's own style and
// palette, Qt's Russian texts, and the system's reasons for a failure in
// UTF-8, which is how Qt reads them.
void prepare(QApplication &app);

} // namespace startup
