#include "raschet.h"
#include "start.h"
#include "startup.h"

#include <QApplication>
#include <QPointer>

int main(int argc, char *argv[])
{
    startup::ignoreInsaneScaling();
    startup::reportMissingScreen();
    startup::QtArguments qtArguments(argc, argv);
    QApplication app(qtArguments.count(), qtArguments.values());
    startup::screenFound();
    startup::prepare(app);

    // The one main window, made when the splash hands over and kept until the
    // program ends. Held by a guarded pointer so that it is freed exactly once.
    QPointer<Raschet> mainWindow;
    const auto openMainWindow = [&mainWindow] {
        if (!mainWindow) {
            mainWindow = new Raschet;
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
