#include "storage/savewriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace savetarget {
namespace {

bool writable(const QString &path, int mode)
{
    return !path.isEmpty() && ::access(QFile::encodeName(path).constData(), mode) == 0;
}

WriteResult failedWith(WriteStep step, int error)
{
    WriteResult result;
    result.step = step;
    result.error = error;
    return result;
}

// The error of the call that just failed, or Qt's words for it when the
// system set none.
WriteResult failed(WriteStep step, const QFileDevice &file)
{
    WriteResult result = failedWith(step, errno);
    if (result.error == 0)
        result.qtReason = file.errorString();
    return result;
}

WriteResult changedTo(Target now)
{
    WriteResult result;
    result.step = WriteStep::Changed;
    result.now = now;
    return result;
}

// Closes the file when it goes out of scope, unless it was closed.
class Handle
{
public:
    explicit Handle(int handle) : m_handle(handle) {}
    ~Handle()
    {
        if (m_handle >= 0)
            ::close(m_handle);
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    int get() const { return m_handle; }
    int close() { return ::close(std::exchange(m_handle, -1)); }

private:
    int m_handle = -1;
};

// Into a temporary file beside the file, renamed over it once whole.
WriteResult writeBeside(const Seen &asked, const QByteArray &bytes)
{
    QSaveFile file(asked.file);
    file.setDirectWriteFallback(false);
    errno = 0;
    // Unbuffered: every write reaches the system at once, and its failure is seen there.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(WriteStep::Create, file);
    for (qint64 done = 0; done < bytes.size();) {
        errno = 0;
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const WriteResult result = failed(WriteStep::Write, file);
            file.cancelWriting();
            return result;
        }
        done += written;
    }
    // Qt's own flush to the disk passes over its failure.
    if (::fsync(file.handle()) != 0) {
        const int error = errno;
        file.cancelWriting();
        return failedWith(WriteStep::Write, error);
    }
    if (const auto changed = changedSince(asked)) {
        file.cancelWriting();
        return *changed;
    }
    errno = 0;
    if (!file.commit())
        return failed(file.error() == QFileDevice::RenameError ? WriteStep::Replace : WriteStep::Write, file);
    return {};
}

// Over the file itself, for a folder that takes no new file.
WriteResult writeOver(const Seen &asked, const QByteArray &bytes)
{
    Handle file(::open(QFile::encodeName(asked.file).constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        const int error = errno;
        // A link put where the file was is not followed; a FIFO without a
        // reader or a folder put there is not opened for writing.
        if (error == ELOOP || error == ENXIO || error == EISDIR)
            return changedTo(seenAt(asked.path).target);
        return failedWith(WriteStep::Write, error);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        return failedWith(WriteStep::Write, errno);
    if (!S_ISREG(status.st_mode))
        return changedTo(Target::Special);
    // The room first: a disk too full for the new file leaves the old one
    // untouched. A file system that cannot reserve room is written all the same.
    if (const int error = bytes.isEmpty() ? 0 : ::posix_fallocate(file.get(), 0, bytes.size());
        error != 0 && error != EOPNOTSUPP && error != EINVAL)
        return failedWith(WriteStep::Write, error);
    for (qint64 done = 0; done < bytes.size();) {
        const ssize_t written = ::pwrite(file.get(), bytes.constData() + done, std::size_t(bytes.size() - done), done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return failedWith(WriteStep::Write, written < 0 ? errno : ENOSPC);
        done += written;
    }
    if (::ftruncate(file.get(), bytes.size()) != 0 || ::fsync(file.get()) != 0 || file.close() != 0)
        return failedWith(WriteStep::Write, errno);
    return {};
}

} // namespace

WriteResult writeFile(const Seen &asked, const QByteArray &bytes)
{
    if (const auto changed = changedSince(asked))
        return *changed;
    return writeInPlace(asked.file) ? writeOver(asked, bytes) : writeBeside(asked, bytes);
}

bool writeInPlace(const QString &path)
{
    // A link is written through to the file it leads to, in that file's folder.
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty() || targetAt(file) != Target::File)
        return false;
    return !writable(QFileInfo(file).absolutePath(), W_OK | X_OK) && writable(file, W_OK);
}

} // namespace savetarget
