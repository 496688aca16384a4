#pragma once

// What the window tests read of tooltips, screen readers and popup menus: the
// tooltip as it renders, the description a screen reader gets, a right-click
// as the window system delivers it, and the menu it opens.

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

namespace popup_helpers {

// What a screen reader reads as the control's description.
inline QString spokenDescription(QWidget *control)
{
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(control);
    return spoken ? spoken->text(QAccessible::Description) : QStringLiteral("(no accessible interface)");
}

// The text the tooltip of the control shows when the mouse rests on it, as
// the tooltip renders it (rich or plain, as Qt decides); empty when none shows.
inline QString renderedToolTip(QWidget *control)
{
    QToolTip::hideText();
    const QPoint inside(2, 2);
    QHelpEvent event(QEvent::ToolTip, inside, control->mapToGlobal(inside));
    QApplication::sendEvent(control, &event);
    if (!QToolTip::isVisible())
        return {};
    QLabel *tip = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QStringLiteral("qtooltip_label") && widget->isVisible())
            tip = qobject_cast<QLabel *>(widget);
    if (!tip)
        return {};
    const bool rich = tip->textFormat() == Qt::RichText
                      || (tip->textFormat() == Qt::AutoText && Qt::mightBeRichText(tip->text()));
    QTextDocument document;
    if (rich)
        document.setHtml(tip->text());
    else
        document.setPlainText(tip->text());
    QToolTip::hideText();
    return document.toPlainText();
}

// A right-click on the control, through its window as the window system
// delivers it, so that Qt makes the context-menu event from it.
inline void rightClick(QWidget *target)
{
    QWidget *window = target->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, target->mapTo(window, QPoint(3, 3)));
}

inline QMenu *openPopup()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

inline void closePopups()
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace popup_helpers
