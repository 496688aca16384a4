#include "raschet.h"

Raschet::Raschet(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Raschet"));
}
