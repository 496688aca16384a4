/*
 * Refuses folders by their attributes, opens the file, then judges type and size on the open
 * handle before reading in chunks. After a successful open, each outcome lands in one variable and
 * leaves through the single CloseHandle. System codes travel in a Failure for causeOf to sort.
 */
#include "storage/readfile.h"

#include <QDir>

#include <windows.h>

namespace readfile {
namespace {

Failure systemFailure()
{
    const DWORD error = ::GetLastError();
    // Zero would mean success, so a failure without a code gets the general one.
    return {Refusal::System, int(error != 0 ? error : ERROR_GEN_FAILURE)};
}

} // namespace

Cause causeOf(int error)
{
    switch (DWORD(error)) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return Cause::Missing;
    case ERROR_CANT_RESOLVE_FILENAME:
        return Cause::BrokenLink;
    case ERROR_ACCESS_DENIED:
        return Cause::NotPermitted;
    default:
        return Cause::Other;
    }
}

std::variant<QByteArray, Failure> readRegularFile(const QString &path, qint64 largest)
{
    // Kept in a variable because name points into its buffer.
    const QString nativePath = QDir::toNativeSeparators(path);
    const auto *name = reinterpret_cast<const wchar_t *>(nativePath.utf16());
    const DWORD attributes = ::GetFileAttributesW(name);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return systemFailure();
    // Asked before opening, since CreateFileW without backup semantics fails on a folder with
    // access denied, which would read as a missing permission.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return Failure{Refusal::Folder};
    // A handle opens in binary: ReadFile hands out the bytes as they are.
    const HANDLE handle = ::CreateFileW(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return systemFailure();
    std::variant<QByteArray, Failure> read = Failure{};
    LARGE_INTEGER size{};
    // Pipes and character devices such as the console have other types.
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        read = Failure{Refusal::NotRegularFile};
    } else if (!::GetFileSizeEx(handle, &size)) {
        read = systemFailure();
    } else if (size.QuadPart > largest) {
        read = Failure{Refusal::TooLarge};
    } else {
        // One more byte than it may hold, to tell a file that grew since.
        QByteArray bytes(largest + 1, Qt::Uninitialized);
        qsizetype got = 0;
        for (;;) {
            DWORD chunk = 0;
            // ReadFile counts in a DWORD, so a request is capped at 1 MiB and the loop gathers the
            // rest.
            if (!::ReadFile(handle, bytes.data() + got, DWORD(qMin<qint64>(bytes.size() - got, 1 << 20)), &chunk,
                            nullptr)) {
                read = systemFailure();
                break;
            }
            got += chunk;
            // With largest at 10 the buffer holds 11: a file of 10 bytes ends on an empty chunk
            // and is accepted, one of 11 fills the buffer and is too large.
            if (chunk == 0 || got == bytes.size()) {
                bytes.truncate(got);
                read = got > largest ? std::variant<QByteArray, Failure>(Failure{Refusal::TooLarge})
                                     : std::variant<QByteArray, Failure>(bytes);
                break;
            }
        }
    }
    ::CloseHandle(handle);
    return read;
}

} // namespace readfile
