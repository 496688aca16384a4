/*
 * Turns a Windows error code into Russian text, from a fixed table first, then from the system's
 * own messages, and last as a bare number, so the result is never empty. The two charset functions
 * do nothing here, but let callers use the same calls on both platforms.
 */
#include "storage/systemreasons.h"

#include <windows.h>

namespace savetarget {
namespace {

// The reasons a save or a read may meet, in the words of Windows in Russian,
// so that they read the same under any language of the system.
struct Reason {
    DWORD error;
    const char *text;
};
// Texts carry no final full stop, and the system's own are trimmed to match. ERROR_GEN_FAILURE is
// also what failedNow reports when GetLastError gives 0, so such a failure reads as its row here.
constexpr Reason reasons[] = {
    {ERROR_FILE_NOT_FOUND, "Не удается найти указанный файл"},
    {ERROR_PATH_NOT_FOUND, "Системе не удается найти указанный путь"},
    {ERROR_TOO_MANY_OPEN_FILES, "Системе не удается открыть файл"},
    {ERROR_ACCESS_DENIED, "Отказано в доступе"},
    {ERROR_INVALID_HANDLE, "Неверный дескриптор"},
    {ERROR_NOT_ENOUGH_MEMORY, "Недостаточно памяти для обработки команды"},
    {ERROR_OUTOFMEMORY, "Недостаточно памяти для завершения операции"},
    {ERROR_INVALID_DRIVE, "Системе не удается найти указанный диск"},
    {ERROR_WRITE_PROTECT, "Носитель защищен от записи"},
    {ERROR_NOT_READY, "Устройство не готово"},
    {ERROR_WRITE_FAULT, "Системе не удается произвести запись на устройство"},
    {ERROR_READ_FAULT, "Системе не удается произвести чтение с устройства"},
    {ERROR_GEN_FAILURE, "Присоединенное к системе устройство не работает"},
    {ERROR_SHARING_VIOLATION, "Процесс не может получить доступ к файлу, так как этот файл занят другим процессом"},
    {ERROR_LOCK_VIOLATION, "Процесс не может получить доступ к файлу, так как часть этого файла заблокирована "
                           "другим процессом"},
    {ERROR_HANDLE_DISK_FULL, "Диск заполнен"},
    {ERROR_NOT_SUPPORTED, "Запрос не поддерживается"},
    {ERROR_BAD_NETPATH, "Не найден сетевой путь"},
    {ERROR_NETNAME_DELETED, "Указанное сетевое имя более недоступно"},
    {ERROR_FILE_EXISTS, "Файл существует"},
    {ERROR_INVALID_PARAMETER, "Параметр задан неверно"},
    {ERROR_DISK_FULL, "Недостаточно места на диске"},
    {ERROR_INVALID_NAME, "Синтаксическая ошибка в имени файла, имени папки или метке тома"},
    {ERROR_ALREADY_EXISTS, "Невозможно создать файл, так как он уже существует"},
    {ERROR_FILENAME_EXCED_RANGE, "Имя файла или его расширение имеет неверную длину"},
    {ERROR_DIRECTORY, "Неверно задано имя папки"},
    {ERROR_UNABLE_TO_REMOVE_REPLACED, "Не удается удалить заменяемый файл"},
    {ERROR_UNABLE_TO_MOVE_REPLACEMENT, "Не удается переместить заменяющий файл на место заменяемого файла"},
    {ERROR_CANCELLED, "Операция была отменена пользователем"},
};

} // namespace

QString systemReason(int error)
{
    // The code travels as an int, and the cast gives back the DWORD it was made from.
    for (const Reason &reason : reasons)
        if (reason.error == DWORD(error))
            return QString::fromUtf8(reason.text);
    // Stays null when FormatMessageW fails, and LocalFree accepts null, so the release below needs
    // no check.
    wchar_t *text = nullptr;
    // With ALLOCATE_BUFFER the function allocates the text itself and stores its pointer in text,
    // which is why the address is passed under a cast. IGNORE_INSERTS leaves marks such as %1 as
    // they are, since no arguments are given for them. Language 0 leaves the choice to the system,
    // so the text may not be Russian.
    const DWORD size = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, DWORD(error), 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    // System messages end in a line break, which has to go before the full stop can be found:
    // "Отказано в доступе.\r\n" ends up as «Отказано в доступе».
    QString reason = size > 0 ? QString::fromWCharArray(text, size).trimmed() : QString();
    ::LocalFree(text);
    if (reason.endsWith(u'.'))
        reason.chop(1);
    // When the system has no text for a code, say 12345, the result is «ошибка 12345».
    return reason.isEmpty() ? QStringLiteral("ошибка %1").arg(error) : reason;
}

void systemReasonsInUtf8()
{
}

void useUtf8Characters()
{
}

} // namespace savetarget
