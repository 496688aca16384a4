#include "storage/savewriter.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <windows.h>

namespace savetarget {
namespace {

const wchar_t *wide(const QString &nativePath)
{
    return reinterpret_cast<const wchar_t *>(nativePath.utf16());
}

WriteResult failedNow(WriteStep step)
{
    WriteResult result;
    result.step = step;
    const DWORD error = ::GetLastError();
    result.error = int(error != 0 ? error : ERROR_GEN_FAILURE);
    return result;
}

// A name beside the file that nothing else takes: made with CREATE_NEW, so a
// name taken in the meantime fails and the next one is tried.
HANDLE createBeside(const QString &file, QString &temporary)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = QDir::toNativeSeparators(
            file + u'.' + QString::number(QRandomGenerator::global()->generate(), 16) + QStringLiteral(".tmp"));
        const HANDLE handle = ::CreateFileW(wide(temporary), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                            FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS)
            return handle;
    }
    return INVALID_HANDLE_VALUE;
}

// The temporary file removed when it is not put in the file's place.
class Temporary
{
public:
    explicit Temporary(QString path) : m_path(std::move(path)) {}
    ~Temporary()
    {
        if (!m_path.isEmpty())
            ::DeleteFileW(wide(m_path));
    }
    Temporary(const Temporary &) = delete;
    Temporary &operator=(const Temporary &) = delete;
    void kept() { m_path.clear(); }

private:
    QString m_path;
};

} // namespace

// Always through a file beside it: Windows gives the right to make a file in
// a folder and to replace one in it together.
WriteResult writeFile(const Seen &asked, const QByteArray &bytes)
{
    if (const auto changed = changedSince(asked))
        return *changed;
    QString temporaryPath;
    const HANDLE handle = createBeside(asked.file, temporaryPath);
    if (handle == INVALID_HANDLE_VALUE)
        return failedNow(WriteStep::Create);
    Temporary temporary(temporaryPath);
    WriteResult result;
    for (qint64 done = 0; done < bytes.size() && result.ok();) {
        const DWORD chunk = DWORD(qMin<qint64>(bytes.size() - done, 1 << 20));
        DWORD written = 0;
        if (!::WriteFile(handle, bytes.constData() + done, chunk, &written, nullptr) || written == 0)
            result = failedNow(WriteStep::Write);
        done += written;
    }
    // Every byte on the disk before the file takes the name.
    if (result.ok() && !::FlushFileBuffers(handle))
        result = failedNow(WriteStep::Write);
    if (!::CloseHandle(handle) && result.ok())
        result = failedNow(WriteStep::Write);
    if (!result.ok())
        return result;
    if (const auto changed = changedSince(asked))
        return *changed;
    const QString target = QDir::toNativeSeparators(asked.file);
    // ReplaceFileW keeps the old file's attributes and access list; a file
    // made anew is moved into place, written through to the disk.
    const bool replaced = targetAt(asked.file) == Target::File
                              ? ::ReplaceFileW(wide(target), wide(temporaryPath), nullptr,
                                               REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                              : ::MoveFileExW(wide(temporaryPath), wide(target), MOVEFILE_WRITE_THROUGH);
    if (!replaced)
        return failedNow(WriteStep::Replace);
    temporary.kept();
    return {};
}

bool writeInPlace(const QString &)
{
    return false;
}

} // namespace savetarget
