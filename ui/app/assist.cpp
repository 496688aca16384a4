#include "app/assist.h"

#include "app/look.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QString>
#include <QToolTip>
#include <QVariant>

#include <utility>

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

// How long a note on what was done stays, in milliseconds.
constexpr int doneNoteTime = 2000;

// The number field that holds the focus, when its text is not yet a number it
// takes, shows its number again; false when there is no such field.
bool restoreHalfTyped(QWidget *focus)
{
    QAbstractSpinBox *field = nullptr;
    for (QWidget *inside = focus; inside && !field; inside = inside->parentWidget())
        field = qobject_cast<QAbstractSpinBox *>(inside);
    if (!field || field->hasAcceptableInput())
        return false;
    // The same value again rewrites the text and signals no change.
    if (auto *decimal = qobject_cast<QDoubleSpinBox *>(field))
        decimal->setValue(decimal->value());
    else if (auto *whole = qobject_cast<QSpinBox *>(field))
        whole->setValue(whole->value());
    else
        return false;
    return true;
}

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

constexpr char roleProperty[] = "kalyxAccessibleRole";

// A widget announced in the role it is given; a separator has no name.
class RoleAccessible : public QAccessibleWidget
{
public:
    RoleAccessible(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && role() == QAccessible::Separator)
            return {};
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *roleAccessible(const QString &, QObject *object)
{
    const QVariant role = object->property(roleProperty);
    if (!role.isValid() || !object->isWidgetType())
        return nullptr;
    return new RoleAccessible(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
}

void announceAs(QWidget *widget, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(roleAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(roleProperty, int(role));
    // An interface Qt made before the role was given gives way to one in that role.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget); made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void pressOnReturn(QAbstractButton *button)
{
    button->installEventFilter(new ReturnPresses(button));
}

void pressOnlyWhenFocused(QPushButton *button)
{
    button->setAutoDefault(false);
    button->setDefault(false);
    pressOnReturn(button);
}

void closeOnEscape(QWidget *window)
{
    auto *key = new QShortcut(QKeySequence::Cancel, window);
    QObject::connect(key, &QShortcut::activated, window, [window] {
        if (!restoreHalfTyped(QApplication::focusWidget()))
            window->close();
    });
}

void showDone(QWidget *window, const QString &note)
{
    QWidget *active = QApplication::activeWindow() ? QApplication::activeWindow() : window;
    QPoint at = QCursor::pos();
    if (!active->frameGeometry().contains(at)) {
        const QWidget *focus = QApplication::focusWidget();
        const QWidget *near = focus && focus->window() == active ? focus : active;
        at = near->mapToGlobal(near->rect().center());
    }
    QToolTip::showText(at, note, active, {}, doneNoteTime);
}

void contextMenuOnShiftF10(QWidget *window)
{
    auto *key = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), window);
    QObject::connect(key, &QShortcut::activated, window, [window] {
        // Where the Menu key sends its event: to the focused control, at its
        // text cursor or its middle; to the window when nothing has the focus.
        QWidget *target = QApplication::focusWidget();
        if (!target || target->window() != window)
            target = window;
        const QPoint at = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at),
                                QGuiApplication::keyboardModifiers());
        QCoreApplication::sendEvent(target, &event);
    });
}

void addToFieldMenu(QLineEdit *field, std::function<QList<QAction *>()> actions)
{
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(field, &QWidget::customContextMenuRequested, field,
                     [field, actions = std::move(actions)](const QPoint &position) {
                         QMenu *menu = field->createStandardContextMenu();
                         menu->setObjectName(QStringLiteral("fieldMenu"));
                         menu->setToolTipsVisible(true);
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         menu->setFont(look::arial(look::programPoints, false));
                         menu->addSeparator();
                         menu->addActions(actions());
                         menu->popup(field->mapToGlobal(position));
                     });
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

void announceAsWindow(QWidget *window)
{
    announceAs(window, QAccessible::Window);
}

void announceAsSeparator(QWidget *line)
{
    announceAs(line, QAccessible::Separator);
}

} // namespace assist
