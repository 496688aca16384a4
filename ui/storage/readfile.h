#pragma once

// Reading a file the user named: only a regular file, only up to a size,
// always its bytes as they are.

#include <QByteArray>
#include <QString>

#include <variant>

namespace readfile {

enum class Refusal {
    Folder,         // a folder, or a link to one
    NotRegularFile, // a FIFO, a device or a socket
    TooLarge,       // more bytes than the reader takes
    System,         // the system refused: its code in error
};

struct Failure {
    Refusal refusal = Refusal::System;
    int error = 0; // System: errno on Linux, GetLastError on Windows
};

// What the system's code of a failed read means to the user.
enum class Cause {
    Missing,      // no such file, or no such folder on the way
    BrokenLink,   // a link that leads nowhere, or round in a loop
    NotPermitted, // the user may not read it
    Other,
};
Cause causeOf(int error);

// The bytes of the file at the path, of which there may be at most largest.
// What stands there is looked at before it is opened, since opening a device
// may do something of its own, and again once open, since the path may lead
// elsewhere by then; a FIFO is opened without waiting for a writer. The bytes
// come as they are: Windows turns no line end and stops at no Ctrl-Z.
std::variant<QByteArray, Failure> readRegularFile(const QString &path, qint64 largest);

} // namespace readfile
