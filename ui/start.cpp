/*
 * Makes a bare widget findable by its object name, Start.
 */
#include "start.h"

Start::Start(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Start"));
}
