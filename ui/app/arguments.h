#pragma once

// What the command line asks of the program: a design file to open, and the
// arguments it does not understand. Qt's own options (-reverse, -stylesheet
// <file>, -platform <name>, ...) are skipped with their values: the program
// hands Qt none of them, and none of them is taken for a file.

#include <QString>
#include <QStringList>

namespace arguments {

struct CommandLine {
    QString designFile; // empty when none is named
    QStringList refused; // a second file, or an option of neither Qt nor the program
};

// The arguments after the program's name. A lone "--" ends the options: what
// follows it is a file even when it starts with a dash.
CommandLine readCommandLine(const QStringList &arguments);

// The arguments after the program's name as the system hands them over: on
// Linux main's own, decoded as Qt decodes file names; on Windows the command
// line in UTF-16, since main's copy holds only the characters of the ANSI
// code page, and «Δ-кольцо.kalyx» would come as «?-??????.kalyx».
QStringList programArguments(int argc, const char *const *argv);

// The box for arguments not understood; the program starts as usual after it.
inline constexpr char refusedTitle[] = "Ошибка запуска";
QString refusedText(const QStringList &refused);

} // namespace arguments
