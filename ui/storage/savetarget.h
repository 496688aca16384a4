#pragma once

// Where a winding sheet or a design file may be written: the folder it is
// first offered in, the name the user typed made that of a file of its kind,
// what stands at the chosen path, and how the file there is written.

#include <QString>

class QByteArray;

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

// How writing a file ended: the step that failed and the system's reason.
enum class WriteStep {
    Done,
    Changed, // something else stands at the path than when the user was asked
    Create,  // the file, or the temporary one beside it, could not be made
    Write,   // a write, the reservation of its room or the flush to the disk
    Replace, // the finished file could not take the file's name
};

struct WriteResult {
    WriteStep step = WriteStep::Done;
    int error = 0;                  // errno of the failed call; 0 when there is none
    QString qtReason;               // Qt's own words when the system gave no errno
    Target now = Target::Missing;   // what stood at the path, for a change
    bool ok() const { return step == WriteStep::Done; }
};

// Writes the bytes as the file at the path the user was asked about. Where
// the folder takes a new file, the bytes go to a temporary file beside it that
// is renamed over the path only once every byte is on the disk, and the old
// file stays whole whatever fails. Where the folder takes no new file but the
// file may be written, it is written in place: its room is reserved before
// its first byte is overwritten, so a full disk refuses the save and leaves
// the old file as it was. Each time the path is looked at again just before
// it is opened and before it is replaced, and what changed since the user was
// asked is not written; the file is opened without following a link that was
// not there then.
WriteResult writeFile(const Seen &asked, const QByteArray &bytes);

// What failed, in the user's words, with the system's reason in Russian:
// «не удалось записать файл (На устройстве не осталось свободного места)»;
// empty on success.
QString failureText(const Seen &asked, const WriteResult &result);

// The system's reason for an errno in Russian, under whatever settings; the
// C library's own words for one the program does not know.
QString systemReason(int error);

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
