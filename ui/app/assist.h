#pragma once

// Keyboard and screen-reader help that the windows add to Qt's own: Return
// presses a focused button, Escape closes a window that is no dialog, Shift+F10 opens a context menu as the Menu key
// does, a text field's menu offers the window's actions below its own, and a
// result label is read with its caption.

#include <QList>

#include <functional>

class QAbstractButton;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

namespace assist {

// Return and Enter press a focused push button as Space does, without making
// it a default button: Return in a text field still does nothing.
void pressOnReturn(QAbstractButton *button);

// A push button pressed only while it has the focus: neither the default nor
// the cancel button of its window, and Return presses it as Space does.
void pressOnlyWhenFocused(QPushButton *button);

// Escape anywhere in the window closes it, as it closes a dialog; in a number
// field holding a half-typed number it first restores the number the field
// holds, as the field had it, without telling anyone of a change.
void closeOnEscape(QWidget *window);

// A short note on what was just done («Скопировано»), as a tooltip near the
// pointer when it is over the active window, else at the control with the
// focus; without an active window, at `window`.
void showDone(QWidget *window, const QString &note);

// Shift+F10 anywhere in the window opens the context menu of the control that
// has the focus, as the Menu key does: a control without a menu of its own
// passes it on to the one that holds it.
void contextMenuOnShiftF10(QWidget *window);

// The field's own editing menu, then a separator and the actions, each time
// the field's menu is asked for (right button, Menu key, Shift+F10). The
// actions are fetched at that moment, so the menu has those of that moment.
void addToFieldMenu(QLineEdit *field, std::function<QList<QAction *>()> actions);

// What a screen reader says of a result label: its caption, then the number it
// shows at that moment.
void nameResult(QLabel *result, const QString &caption);

// A window of its own that is neither a main window nor a dialog, announced as
// a window by its title, as the main window is, rather than as a bare pane.
void announceAsWindow(QWidget *window);

// A line that only separates: announced as a separator, without a name (Qt
// would lend it the caption of the frame it stands in).
void announceAsSeparator(QWidget *line);

} // namespace assist
