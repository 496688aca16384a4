// Prints where the about window's entry («О программе», mnuCopr) lies in the
// main window, as "X Y": the centre of the entry in the menu bar, in the
// window's own coordinates. bench/run.sh starts it on the X server the
// benchmarks use, so that the fonts and the screen are the program's, and
// clicks there to open the about window.

#include "windows/raschet.h"
#include "app/startup.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // As the program does before its first window: the same fonts.
    startup::prepare(app);

    Raschet window;
    window.show();
    QCoreApplication::processEvents();

    auto *entry = window.findChild<QAction *>(QStringLiteral("mnuCopr"));
    const QRect geometry = entry ? window.menuBar()->actionGeometry(entry) : QRect();
    if (geometry.isEmpty()) {
        std::fputs("the main window's menu bar has no entry mnuCopr\n", stderr);
        return 1;
    }
    const QPoint centre = window.menuBar()->mapTo(&window, geometry.center());
    std::printf("%d %d\n", centre.x(), centre.y());
    return 0;
}
