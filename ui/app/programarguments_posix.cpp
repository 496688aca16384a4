/*
 * Decodes each argument after the program's name the way Qt decodes file names.
 */
#include "app/arguments.h"

#include <QFile>

namespace arguments {

QStringList programArguments(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    return arguments;
}

} // namespace arguments
