#include "assist.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QString>

namespace assist {
namespace {

// Presses the button it watches on Return or Enter, keypad included.
class ReturnPresses : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (!plain || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter))
            return QObject::eventFilter(watched, event);
        // Holding the key down presses the button once.
        if (!key->isAutoRepeat())
            static_cast<QAbstractButton *>(watched)->click();
        return true;
    }
};

constexpr char resultCaptionProperty[] = "kalyxResultCaption";

// A result label read as "caption number"; the number is the label's text at
// the moment of reading, so the name follows every calculation.
class ResultAccessible : public QAccessibleWidget
{
public:
    explicit ResultAccessible(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        const auto *label = static_cast<const QLabel *>(widget());
        return label->property(resultCaptionProperty).toString() + u' ' + label->text();
    }
};

QAccessibleInterface *resultAccessible(const QString &className, QObject *object)
{
    if (className != QLatin1StringView("QLabel") || !object->property(resultCaptionProperty).isValid())
        return nullptr;
    return new ResultAccessible(static_cast<QLabel *>(object));
}

} // namespace

void pressOnReturn(QAbstractButton *button)
{
    button->installEventFilter(new ReturnPresses(button));
}

void nameResult(QLabel *result, const QString &caption)
{
    static const bool installed = [] {
        QAccessible::installFactory(resultAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    result->setProperty(resultCaptionProperty, caption);
    // Qt may have made the label its plain interface before it had a caption;
    // that one gives way to the captioned one.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(result);
    if (made && !dynamic_cast<ResultAccessible *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace assist
