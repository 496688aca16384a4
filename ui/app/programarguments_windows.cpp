/*
 * Splits the process's own UTF-16 command line, so the narrow argv passed in goes unused.
 */
#include "app/arguments.h"

#include <windows.h>
#include <shellapi.h>

namespace arguments {

QStringList programArguments(int, const char *const *)
{
    QStringList arguments;
    int count = 0;
    wchar_t **values = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!values)
        return arguments;
    // Copies each string, since LocalFree then releases them all.
    for (int i = 1; i < count; ++i)
        arguments << QString::fromWCharArray(values[i]);
    ::LocalFree(values);
    return arguments;
}

} // namespace arguments
