// The bare Qt Widgets program that Kalyx's start-up time and memory are
// measured against: one window with one label, nothing else.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    auto *label = new QLabel(QStringLiteral("Hello"), &window);
    label->move(20, 20);
    window.resize(251, 243); // the size of Kalyx's splash
    window.show();
    return app.exec();
}
