#pragma once

// Keyboard and screen-reader help that the windows add to Qt's own: Return
// presses a focused button, and a result label is read with its caption.

class QAbstractButton;
class QLabel;
class QString;

namespace assist {

// Return and Enter press a focused push button as Space does, without making
// it a default button: Return in a text field still does nothing.
void pressOnReturn(QAbstractButton *button);

// What a screen reader says of a result label: its caption, then the number it
// shows at that moment.
void nameResult(QLabel *result, const QString &caption);

} // namespace assist
