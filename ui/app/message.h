#pragma once

#include <QtGlobal>

// Message box styles, numbered as the message box takes them: 48 adds the
// exclamation mark, 0 shows no icon; every box has one OK button.
enum class MessageStyle : qint16 { Plain = 0, Exclamation = 48 };
