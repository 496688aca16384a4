/*
 * Declares a QWidget subclass that adds no state or signals.
 */
#pragma once

#include <QWidget>

class Start : public QWidget
{
    Q_OBJECT
public:
    explicit Start(QWidget *parent = nullptr);
};
