#pragma once

// Where a winding sheet or a design file may be written: the folder it is
// first offered in, the name the user typed made that of a file of its kind,
// what stands at the chosen path, and how the file there is written.

#include <QString>

#include <functional>

class QIODevice;

namespace savetarget {

// A folder a new file can be made in: it exists, is a folder (or a link to
// one), and the user may write in it and enter it.
bool usableFolder(const QString &path);

// The user's home for offering a file: HOME when it names a usable folder,
// else the home of the user's account, else the current folder; empty when
// none of them is usable.
QString homeFolder();

// Where the sheet is offered when no save has happened yet: the documents
// folder under a usable HOME, else the home above.
QString firstFolder();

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
};

Target targetAt(const QString &path);

// Why a sheet is not written to what stands at the path, as the user reads
// it after «Паспорт не сохранён в файл «…»: »; empty for a missing or a
// regular file.
QString refusal(Target target);

// Writes the file at the path: to a temporary file beside it, renamed over
// the path only once complete, so that a failed save leaves no broken file;
// in place only where writeInPlace says so. `write` fills the file; when it
// fails with no fault of the file's, `unwritten` says why. Empty on success,
// else what went wrong in the user's words with the system's reason.
QString saveFile(const QString &path, const std::function<bool(QIODevice &)> &write, const QString &unwritten);

// True when the file is written in place rather than through a temporary
// file beside it: only when its folder takes no new file but the file itself
// exists and may be written.
bool writeInPlace(const QString &path);

// Qt reads every text of the system as UTF-8; the C library writes its
// reasons («Это не каталог») in the charset of the settings, say KOI8-R.
// From this call on it writes them in UTF-8. Safe to call more than once.
void systemReasonsInUtf8();

// The file dialog keeps its state under the user's configuration folder.
// When HOME names no usable folder and XDG_CONFIG_HOME is unset, that folder
// would be made under the missing HOME (or at the root): point it at the
// configuration folder of the account's home instead.
void keepDialogStateAtHome();

} // namespace savetarget
