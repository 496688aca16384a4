#pragma once

// What the program sets up before its first window.

class QApplication;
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

// Qt's own texts (the text fields' context menu, the buttons of the message
// boxes) in Russian, whatever the locale, as the whole interface is Russian.
// False when Qt's Russian translation is not installed; the texts stay English.
bool installQtTranslation(QCoreApplication &app);

// The desktop file name, the font substitutes and Qt's Russian texts.
void prepare(QApplication &app);

} // namespace startup
