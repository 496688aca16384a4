#include "app/arguments.h"
#include "files/jobcommand.h"
#include "windows/raschet.h"
#include "windows/start.h"
#include "app/startup.h"

#include <QApplication>
#include <QPointer>

#include <utility>

int main(int argc, char *argv[])
{
    startup::shareHeaps();
    // A job for the winding machine needs no screen: written, and the program ends.
    if (jobcommand::asked(argc, argv))
        return jobcommand::run(argc, argv);
    startup::ignoreInsaneScaling();
    startup::reportMissingScreen();
    // Read before Qt sees the command line, which it is not given.
    arguments::CommandLine commandLine = arguments::readCommandLine(arguments::programArguments(argc, argv));
    startup::QtArguments qtArguments(argc, argv);
    QApplication app(qtArguments.count(), qtArguments.values());
    startup::screenFound();
    startup::prepareSplash();

    // The one main window, made when the splash hands over and kept until the
    // program ends. Held by a guarded pointer so that it is freed exactly once.
    QPointer<Raschet> mainWindow;
    const auto openMainWindow = [&app, &mainWindow, &commandLine] {
        if (!mainWindow) {
            startup::prepareWindows(app);
            mainWindow = new Raschet;
            mainWindow->openAtFirstShow(std::move(commandLine));
            mainWindow->show();
        }
        mainWindow->raise();
        mainWindow->activateWindow();
    };

    // The splash frees itself when it closes.
    auto *splash = new Start(openMainWindow);
    splash->show();

    const int code = app.exec();
    delete mainWindow.data();
    return code;
}
