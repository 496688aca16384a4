#include "storage/savefolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <windows.h>

namespace savetarget {
namespace {

QString usableOrEmpty(const QString &path)
{
    return usableFolder(path) ? QDir::cleanPath(path) : QString();
}

} // namespace

bool usableFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Windows leaves the read-only mark of a folder to Explorer; what the user
    // may do in it is told by its access list, checked when the file is made.
    const DWORD attributes = ::GetFileAttributesW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

QString homeFolder()
{
    // QDir::homePath is the profile folder, from USERPROFILE or the account.
    for (const QString &candidate : {QDir::homePath(), QDir::currentPath()})
        if (usableFolder(candidate))
            return QDir::cleanPath(candidate);
    return {};
}

QString firstFolder()
{
    // The known folder Documents, wherever the user has moved it.
    const QString documents = usableOrEmpty(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    return documents.isEmpty() ? homeFolder() : documents;
}

void keepDialogStateAtHome()
{
}

} // namespace savetarget
