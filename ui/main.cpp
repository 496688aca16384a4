#include "look.h"
#include "raschet.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    look::substituteFonts();
    Raschet window;
    window.show();
    return app.exec();
}
