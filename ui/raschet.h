/*
 * Declares the calculator's main window, a QMainWindow with an optional parent.
 */
#pragma once

#include <QMainWindow>

class Raschet : public QMainWindow
{
    Q_OBJECT
public:
    explicit Raschet(QWidget *parent = nullptr);
};
