#pragma once

// Qt's own file dialogs for the files the program writes and reads, the same
// on every desktop, and the one question before a file is replaced. Each kind
// of file has its dialog's title, its filter and the suffix its names get.

#include "storage/savelook.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace savedialog {

struct FileKind {
    const char *dialogName = ""; // the dialog's object name
    QString title;               // of the dialog and of the question
    QString filter;              // «PDF (*.pdf)»
    QString suffix;              // «.pdf», added to a name without it
};

// An empty answer when the user cancels. The saving dialog offers the path
// suggested and leaves the question of replacing a file to chooseTarget: the
// name typed is not always the file written.
QString askSavePath(QWidget *window, const FileKind &kind, const QString &suggested);
// In the folder given, or Qt's own choice when that is empty.
QString askOpenPath(QWidget *window, const FileKind &kind, const QString &folder);

// True when the user lets the file be replaced; no is the default.
bool askToReplace(QWidget *window, const FileKind &kind, const QString &path);

// Where a file is saved, offering the suggested path; an empty answer saves nothing.
using AskPath = std::function<QString(const QString &suggested)>;
// Why nothing is written at the path, as the user reads it after the path.
using Refuse = std::function<void(const QString &path, const QString &reason)>;

// Asks for a path until the user chooses one that may be written, with the
// kind's suffix added: a missing file, or an existing one he lets be
// replaced («Нет» asks again). A folder, a FIFO, a device or a broken link is
// refused. What stood at the path when he was asked, which is what may be
// written; none when he cancels or a path was refused.
std::optional<savetarget::Seen> chooseTarget(QWidget *window, const FileKind &kind, const AskPath &ask,
                                             QString suggested, const Refuse &refuse);

} // namespace savedialog
