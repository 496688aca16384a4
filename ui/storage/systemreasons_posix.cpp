/*
 * Turns an errno code into Russian text and prepares the C library's charsets for Qt. A code is
 * looked up in a fixed table first, and one outside it gets the text of strerror. That fallback
 * relies on systemReasonsInUtf8 having been called earlier, while table texts do not. The two
 * charset functions change state of the whole process, one for the library's messages, the other
 * for LC_CTYPE.
 */
#include "storage/systemreasons.h"

#include <QByteArray>

#include <cerrno>
#include <clocale>
#include <cstring>

#include <langinfo.h>
#include <libintl.h>
#include <strings.h>

namespace savetarget {
namespace {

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

// The charset's name is compared without regard to case, with or without the hyphen; null counts
// as not UTF-8.
bool isUtf8(const char *charset)
{
    return charset && (::strcasecmp(charset, "UTF-8") == 0 || ::strcasecmp(charset, "utf8") == 0);
}

} // namespace

QString systemReason(int error)
{
    for (const Reason &reason : reasons)
        if (reason.error == error)
            return QString::fromUtf8(reason.text);
    // Worded in the language of the process's message settings, so it may not be Russian. Qt
    // decodes it as UTF-8, hence the need for the catalogue's charset to be set before.
    return QString::fromLocal8Bit(std::strerror(error));
}

void systemReasonsInUtf8()
{
    ::bind_textdomain_codeset("libc", "UTF-8");
}

void useUtf8Characters()
{
    if (isUtf8(::nl_langinfo(CODESET)))
        return;
    // With nullptr setlocale only reports the current name. It is copied, because a later
    // setlocale call may overwrite the library's string.
    QByteArray name = std::setlocale(LC_CTYPE, nullptr);
    name.truncate(name.indexOf('.') < 0 ? name.size() : name.indexOf('.'));
    // Charset and modifier both go: "ru_RU.KOI8-R" becomes "ru_RU", and "sr_RS@latin" becomes
    // "sr_RS". A name with neither stays whole, as indexOf gives -1.
    name.truncate(name.indexOf('@') < 0 ? name.size() : name.indexOf('@'));
    // The first locale the system has wins: "ru_RU.UTF-8", then "C.UTF-8". A failed setlocale
    // changes nothing, so with neither installed the old setting stays.
    for (const QByteArray &candidate : {name + ".UTF-8", QByteArray("C.UTF-8")})
        if (std::setlocale(LC_CTYPE, candidate.constData()))
            return;
}

} // namespace savetarget
