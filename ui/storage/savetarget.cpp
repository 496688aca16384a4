#include "storage/savetarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <libintl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The reasons a save may meet, in the Russian of the C library's own
// translation, so that they read the same under Russian settings and under any other.
struct Reason {
    int error;
    const char *text;
};
constexpr Reason reasons[] = {
    {EPERM, "Операция не позволена"},
    {ENOENT, "Нет такого файла или каталога"},
    {EIO, "Ошибка ввода/вывода"},
    {ENXIO, "Нет такого устройства или адреса"},
    {EBADF, "Неправильный дескриптор файла"},
    {EAGAIN, "Ресурс временно недоступен"},
    {ENOMEM, "Невозможно выделить память"},
    {EACCES, "Отказано в доступе"},
    {EBUSY, "Устройство или ресурс занято"},
    {EEXIST, "Файл существует"},
    {EXDEV, "Неверная ссылка между устройствами"},
    {ENODEV, "Нет такого устройства"},
    {ENOTDIR, "Это не каталог"},
    {EISDIR, "Это каталог"},
    {EINVAL, "Недопустимый аргумент"},
    {ENFILE, "Слишком много открытых файлов в системе"},
    {EMFILE, "Слишком много открытых файлов"},
    {ETXTBSY, "Текстовый файл занят"},
    {EFBIG, "Файл слишком велик"},
    {ENOSPC, "На устройстве не осталось свободного места"},
    {EROFS, "Файловая система доступна только для чтения"},
    {EMLINK, "Слишком много ссылок"},
    {ENAMETOOLONG, "Слишком длинное имя файла"},
    {ENOLCK, "Нет доступных блокировок"},
    {ENOSYS, "Функция не реализована"},
    {ELOOP, "Слишком много уровней символьных ссылок"},
    {EOVERFLOW, "Значение слишком велико для такого типа данных"},
    {EOPNOTSUPP, "Неподдерживаемая операция"},
    {ENOTCONN, "Конечная точка передачи не подсоединена"},
    {ETIMEDOUT, "Время ожидания соединения истекло"},
    {EHOSTDOWN, "Узел выключен"},
    {ESTALE, "Устаревший дескриптор файла"},
    {EUCLEAN, "Структуру необходимо почистить"},
    {EREMOTEIO, "Ошибка удаленного ввода/вывода"},
    {EDQUOT, "Превышена дисковая квота"},
    {ENOMEDIUM, "Носитель не найден"},
    {ECANCELED, "Операция отменена"},
};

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

// What stands at the path now, when it is not what the user was asked about
// and may not be written as if it were. A file gone since may be made again.
std::optional<WriteResult> changedSince(const Seen &asked)
{
    const Seen now = seenAt(asked.path);
    const bool same = now.target == Target::Missing
                      || (now.target == Target::File && asked.target == Target::File && now.link == asked.link
                          && (!now.link || now.file == asked.file));
    if (same)
        return std::nullopt;
    return changedTo(now.target);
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
    case Target::Unreadable:
        return QStringLiteral("имя одной из папок на этом пути записано не в UTF-8, и программа не может передать "
                              "его системе; переименуйте эту папку или выберите другую");
    }
    return {};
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

WriteResult writeFile(const Seen &asked, const QByteArray &bytes)
{
    if (const auto changed = changedSince(asked))
        return *changed;
    return writeInPlace(asked.file) ? writeOver(asked, bytes) : writeBeside(asked, bytes);
}

QString failureText(const Seen &asked, const WriteResult &result)
{
    QString what;
    switch (result.step) {
    case WriteStep::Done:
        return {};
    case WriteStep::Changed:
        if (const QString refused = refusal(result.now); !refused.isEmpty())
            return refused;
        return QStringLiteral("за это время на этом месте появился другой файл");
    case WriteStep::Create:
        // The temporary file beside one that is there: the file is not replaced.
        what = asked.target == Target::File ? QStringLiteral("не удалось заменить файл")
                                            : QStringLiteral("не удалось создать файл");
        break;
    case WriteStep::Write:
        what = QStringLiteral("не удалось записать файл");
        break;
    case WriteStep::Replace:
        what = asked.target == Target::Missing ? QStringLiteral("не удалось создать файл")
                                               : QStringLiteral("не удалось заменить файл");
        break;
    }
    return what + QStringLiteral(" (") + (result.error != 0 ? systemReason(result.error) : result.qtReason) + u')';
}

QString systemReason(int error)
{
    for (const Reason &reason : reasons)
        if (reason.error == error)
            return QString::fromUtf8(reason.text);
    return QString::fromLocal8Bit(std::strerror(error));
}

bool writeInPlace(const QString &path)
{
    // A link is written through to the file it leads to, in that file's folder.
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty() || targetAt(file) != Target::File)
        return false;
    return !writable(QFileInfo(file).absolutePath(), W_OK | X_OK) && writable(file, W_OK);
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
