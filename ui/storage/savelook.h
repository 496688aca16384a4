#pragma once

// The look at the path a file is to be written to: the name the user typed
// made that of a file of its kind, and what stands there.

#include <QString>

namespace savetarget {

// The path with the suffix added, unless its name already ends in it in any
// case: with «.pdf», «TS-12.6V» becomes «TS-12.6V.pdf», «Sheet.PDF» stays.
QString withSuffix(const QString &path, const QString &suffix);

// What stands at a path, as far as writing a sheet there goes.
enum class Target {
    Missing,    // nothing: the file is made
    File,       // a regular file, or a link to one: it is replaced
    Folder,     // a folder, or a link to one
    Special,    // a FIFO, a device or a socket
    BrokenLink, // a link that leads to nothing or round in a loop
    Unreadable, // a folder on the way has a name that is not UTF-8: Qt cannot
                // hand its name back to the system, so the path leads nowhere
};

Target targetAt(const QString &path);

// What stood at a path when the user chose it and was asked about it. The
// file is written only while the same stands there.
struct Seen {
    QString path;
    Target target = Target::Missing;
    bool link = false;   // the path itself was a symbolic link
    QString file;        // the file written: the path, or the file its link led to
};

Seen seenAt(const QString &path);

// Why a sheet is not written to what stands at the path, as the user reads
// it after «Паспорт не сохранён в файл «…»: »; empty for a missing or a
// regular file.
QString refusal(Target target);

} // namespace savetarget
