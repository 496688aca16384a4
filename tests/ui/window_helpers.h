#pragma once

// What the window tests share: finding a control by its name, the check of
// a fixed window frame, and a main window that counts its message boxes instead of showing them.

#include "raschet.h"

#include <QString>
#include <QTest>
#include <QWidget>

namespace window_helpers {

template <class Control = QWidget>
Control *control(const QWidget &window, const QString &name)
{
    auto *found = window.findChild<Control *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// Every window has a fixed size, a close button but no minimize or maximize
// button, and the program's icon.
inline void verifyFixedWindow(const QWidget &window)
{
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!window.windowIcon().isNull());
}

// Keeps only counts and the last box, so that thousands of boxes cost no memory.
class CountingRaschet : public Raschet
{
public:
    int boxes = 0;
    int inputErrors = 0;
    QString lastTitle;

protected:
    void showMessageBox() override
    {
        ++boxes;
        if (messageTitle() == QStringLiteral("Ошибка ввода:"))
            ++inputErrors;
        lastTitle = messageTitle();
    }
};

} // namespace window_helpers
