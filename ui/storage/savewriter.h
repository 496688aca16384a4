#pragma once

// How a file is written safely where the user chose: whole or not at all,
// and only over what the user was asked about.

#include "storage/savelook.h"

#include <QString>

#include <optional>

class QByteArray;

namespace savetarget {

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
    int error = 0;                  // the system's code of the failed call (errno, or
                                    // GetLastError on Windows); 0 when there is none
    QString qtReason;               // Qt's own words when the system gave no code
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

// What stands at the path now, when it is not what the user was asked about
// and may not be written as if it were. A file gone since may be made again.
std::optional<WriteResult> changedSince(const Seen &asked);

// What failed, in the user's words, with the system's reason in Russian:
// «не удалось записать файл (На устройстве не осталось свободного места)»;
// empty on success.
QString failureText(const Seen &asked, const WriteResult &result);

// True when the file is written in place rather than through a temporary
// file beside it: only when its folder takes no new file but the file itself
// exists and may be written.
bool writeInPlace(const QString &path);

} // namespace savetarget
