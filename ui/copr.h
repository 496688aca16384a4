/*
 * Declares a plain widget; with no parent it is a window.
 */
#pragma once

#include <QWidget>

class Copr : public QWidget
{
    Q_OBJECT
public:
    explicit Copr(QWidget *parent = nullptr);
};
