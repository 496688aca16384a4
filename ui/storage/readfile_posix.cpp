/*
 * Examines the path with stat, opens it, examines the open handle with fstat and only then reads.
 * Both looks go through the same check, so type and size limits agree before and after opening.
 * Errno values travel out in a Failure, and causeOf later sorts them into what the user is told.
 */
#include "storage/readfile.h"

#include <QFile>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace readfile {
namespace {

std::optional<Failure> checkStatus(const struct stat &status, qint64 largest)
{
    if (S_ISDIR(status.st_mode))
        return Failure{Refusal::Folder};
    if (!S_ISREG(status.st_mode))
        return Failure{Refusal::NotRegularFile};
    // A file of exactly the largest size passes.
    if (status.st_size > largest)
        return Failure{Refusal::TooLarge};
    return std::nullopt;
}

Failure systemFailure(int error)
{
    return {Refusal::System, error};
}

// At most largest + 1 bytes, which is enough to tell a file that grew since
// it was looked at.
std::variant<QByteArray, Failure> readAtMost(int handle, qint64 largest)
{
    QByteArray bytes(largest + 1, Qt::Uninitialized);
    qsizetype size = 0;
    while (size < bytes.size()) {
        const ssize_t got = ::read(handle, bytes.data() + size, std::size_t(bytes.size() - size));
        // A signal interrupted the call before any byte came; the same read is repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return systemFailure(errno);
        if (got == 0)
            break;
        // A read may give fewer bytes than asked for, so only zero or a full buffer ends the loop.
        size += got;
    }
    if (size > largest)
        return Failure{Refusal::TooLarge};
    bytes.truncate(size);
    return bytes;
}

} // namespace

Cause causeOf(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return Cause::Missing;
    case ELOOP:
        return Cause::BrokenLink;
    case EACCES:
    case EPERM:
        return Cause::NotPermitted;
    default:
        return Cause::Other;
    }
}

std::variant<QByteArray, Failure> readRegularFile(const QString &path, qint64 largest)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0)
        return systemFailure(errno);
    if (std::optional<Failure> refused = checkStatus(status, largest))
        return *refused;
    // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the handle
    // out of programs started meanwhile.
    const int handle = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        return systemFailure(errno);
    // From here results are assigned, not returned, so that the handle is closed on every path;
    // errno is stored before close can change it.
    std::variant<QByteArray, Failure> read = Failure{};
    if (::fstat(handle, &status) != 0)
        read = systemFailure(errno);
    else if (std::optional<Failure> refused = checkStatus(status, largest))
        read = *refused;
    else
        read = readAtMost(handle, largest);
    ::close(handle);
    return read;
}

} // namespace readfile
