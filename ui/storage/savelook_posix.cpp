#include "storage/savelook.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace savetarget {

Target targetAt(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat link {};
    if (::lstat(name.constData(), &link) != 0) {
        // Qt shows each byte of a name that is not UTF-8 as U+FFFD, which then
        // names nothing; any other path that cannot be looked at is left to
        // the writing, which says why.
        if (path.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(QFileInfo(path).absolutePath()))
            return Target::Unreadable;
        return Target::Missing;
    }
    struct stat target = link;
    if (S_ISLNK(link.st_mode) && ::stat(name.constData(), &target) != 0)
        return Target::BrokenLink;
    if (S_ISREG(target.st_mode))
        return Target::File;
    if (S_ISDIR(target.st_mode))
        return Target::Folder;
    return Target::Special;
}

Seen seenAt(const QString &path)
{
    Seen seen;
    seen.path = path;
    seen.target = targetAt(path);
    seen.file = path;
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISLNK(status.st_mode)) {
        seen.link = true;
        if (const QString file = QFileInfo(path).canonicalFilePath(); !file.isEmpty())
            seen.file = file;
    }
    return seen;
}

} // namespace savetarget
