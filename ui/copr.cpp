/*
 * A bare widget that names itself and deletes itself on closing.
 */
#include "copr.h"

Copr::Copr(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Copr"));
    setAttribute(Qt::WA_DeleteOnClose);
}
