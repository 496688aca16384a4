#include "savetarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <libintl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace savetarget {
namespace {

bool writable(const QString &path, int mode)
{
    return !path.isEmpty() && ::access(QFile::encodeName(path).constData(), mode) == 0;
}

QString environmentHome()
{
    return qEnvironmentVariable("HOME");
}

// The home folder of the account, whatever HOME says.
QString accountHome()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(std::size_t(size > 0 ? size : 16384));
    passwd entry{};
    passwd *found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return QFile::decodeName(found->pw_dir);
}

QString usableOrEmpty(const QString &path)
{
    return usableFolder(path) ? QDir::cleanPath(path) : QString();
}

} // namespace

bool usableFolder(const QString &path)
{
    return QFileInfo(path).isDir() && writable(path, W_OK | X_OK);
}

QString homeFolder()
{
    for (const QString &candidate : {environmentHome(), accountHome(), QDir::currentPath()})
        if (usableFolder(candidate))
            return QDir::cleanPath(candidate);
    return {};
}

QString firstFolder()
{
    // Qt finds the documents folder from HOME; under a HOME that is no usable
    // folder it names one that is not the user's.
    if (usableFolder(environmentHome())) {
        const QString documents = usableOrEmpty(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        return documents.isEmpty() ? QDir::cleanPath(environmentHome()) : documents;
    }
    return homeFolder();
}

QString withSuffix(const QString &path, const QString &suffix)
{
    if (path.endsWith(suffix, Qt::CaseInsensitive))
        return path;
    return path + suffix;
}

Target targetAt(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat link {};
    // A path that cannot be looked at is left to the writing, which says why.
    if (::lstat(name.constData(), &link) != 0)
        return Target::Missing;
    struct stat target = link;
    if (S_ISLNK(link.st_mode) && ::stat(name.constData(), &target) != 0)
        return Target::BrokenLink;
    if (S_ISREG(target.st_mode))
        return Target::File;
    if (S_ISDIR(target.st_mode))
        return Target::Folder;
    return Target::Special;
}

QString refusal(Target target)
{
    switch (target) {
    case Target::Missing:
    case Target::File:
        break;
    case Target::Folder:
        return QStringLiteral("это папка, а не файл");
    case Target::Special:
        return QStringLiteral("это не обычный файл, а устройство или канал");
    case Target::BrokenLink:
        return QStringLiteral("это ссылка, которая не ведёт к файлу");
    }
    return {};
}

bool writeInPlace(const QString &path)
{
    // A link is written through to the file it leads to, in that file's folder.
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty() || targetAt(file) != Target::File)
        return false;
    return !writable(QFileInfo(file).absolutePath(), W_OK | X_OK) && writable(file, W_OK);
}

QString saveFile(const QString &path, const std::function<bool(QIODevice &)> &write, const QString &unwritten)
{
    // What went wrong in the user's words, then the system's reason.
    const auto failure = [](const char *what, const QSaveFile &file) {
        return QString::fromUtf8(what) + QStringLiteral(" (") + file.errorString() + u')';
    };
    QSaveFile file(path);
    // A folder that takes no new file cannot hold the temporary one; the file
    // itself is then written in place.
    file.setDirectWriteFallback(writeInPlace(path));
    if (!file.open(QIODevice::WriteOnly))
        return failure("не удалось создать файл", file);
    if (!write(file)) {
        const bool faulty = file.error() != QFileDevice::NoError;
        const QString reason = faulty ? failure("не удалось записать файл", file) : unwritten;
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return failure(file.error() == QFileDevice::RenameError ? "не удалось заменить файл" : "не удалось записать файл",
                       file);
    return {};
}

void systemReasonsInUtf8()
{
    ::bind_textdomain_codeset("libc", "UTF-8");
}

void keepDialogStateAtHome()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME") && !usableFolder(environmentHome())) {
        const QString home = usableOrEmpty(accountHome());
        if (!home.isEmpty())
            folder = QDir(home).filePath(QStringLiteral(".config"));
    }
    // Set every time: the default follows the environment as it is now.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

} // namespace savetarget
