#include "storage/savelook.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace savetarget {
namespace {

// Opened for no access at all, only to be looked at: a folder needs backup
// semantics to be opened, and a link is opened itself unless it is followed.
HANDLE openToLook(const QString &path, bool followLink)
{
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    return ::CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()), 0,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, flags,
                         nullptr);
}

struct Look {
    bool exists = false;
    bool link = false;
    Target target = Target::Missing;
};

Look lookAt(const QString &path, bool followLink)
{
    Look look;
    const HANDLE handle = openToLook(path, followLink);
    if (handle == INVALID_HANDLE_VALUE)
        return look;
    look.exists = true;
    // NUL, CON, COM1 and the pipes are no files on a disk.
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        look.target = Target::Special;
    } else if (BY_HANDLE_FILE_INFORMATION info{}; ::GetFileInformationByHandle(handle, &info)) {
        look.link = info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
        look.target = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? Target::Folder : Target::File;
    } else {
        look.target = Target::Special;
    }
    ::CloseHandle(handle);
    return look;
}

} // namespace

Target targetAt(const QString &path)
{
    const Look itself = lookAt(path, false);
    if (!itself.exists)
        return Target::Missing;
    if (!itself.link)
        return itself.target;
    const Look target = lookAt(path, true);
    return target.exists ? target.target : Target::BrokenLink;
}

Seen seenAt(const QString &path)
{
    Seen seen;
    seen.path = path;
    seen.target = targetAt(path);
    seen.file = path;
    if (lookAt(path, false).link) {
        seen.link = true;
        if (const QString file = QFileInfo(path).canonicalFilePath(); !file.isEmpty())
            seen.file = file;
    }
    return seen;
}

} // namespace savetarget
