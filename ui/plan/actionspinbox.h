#pragma once

// A number field of the plan window whose menu, as Qt makes it for a spin box
// with its editing items and its steps, ends with the window's actions on the
// design, as the main window's text fields offer them below their own.

#include <QAbstractSpinBox>
#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>

template <class SpinBox>
class ActionSpinBox : public SpinBox
{
public:
    using SpinBox::SpinBox;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        QMenu *menu = this->lineEdit()->createStandardContextMenu();
        menu->setObjectName(QStringLiteral("fieldMenu"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->setFont(this->font());
        menu->setToolTipsVisible(true);
        menu->addSeparator();
        const QAbstractSpinBox::StepEnabled steps = this->stepEnabled();
        QAction *up = menu->addAction(QAbstractSpinBox::tr("&Step up"), this, [this] { this->stepBy(1); });
        up->setEnabled(steps.testFlag(QAbstractSpinBox::StepUpEnabled));
        QAction *down = menu->addAction(QAbstractSpinBox::tr("Step &down"), this, [this] { this->stepBy(-1); });
        down->setEnabled(steps.testFlag(QAbstractSpinBox::StepDownEnabled));
        menu->addSeparator();
        menu->addActions(this->window()->actions());
        // From the keyboard at the field, where the keyboard is.
        const bool mouse = event->reason() == QContextMenuEvent::Mouse;
        menu->popup(mouse ? event->globalPos() : this->mapToGlobal(this->rect().center()));
        event->accept();
    }
};
