#include "storage/savefolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace savetarget {
namespace {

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
    return !path.isEmpty() && QFileInfo(path).isDir()
           && ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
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
