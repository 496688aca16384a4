/*
 * Runs the file dialogs and settles which file a save may write. Both dialogs get the same
 * preparation and give back a path, empty when cancelled. chooseTarget() joins the parts: it takes
 * a path from its ask callback, adds the suffix, looks at what stands there, and then refuses,
 * asks about replacing or accepts. The dialog and the refusal message come in as callbacks, so the
 * loop itself depends on neither.
 */
#include "files/savedialog.h"

#include "app/look.h"
#include "storage/savefolders.h"
#include "storage/savelook.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <QWidget>

namespace savedialog {
namespace {

// Made before anything else is set: the widget dialog holds only then.
void prepare(QFileDialog &dialog, const FileKind &kind)
{
    savetarget::keepDialogStateAtHome();
    // The list looked up below belongs to Qt's widget dialog; where no such view is found, the
    // column step is skipped.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setObjectName(QLatin1StringView(kind.dialogName));
    dialog.setWindowTitle(kind.title);
    dialog.setNameFilter(kind.filter);
    // Qt sizes the list's columns for English texts of its own choosing: the
    // Russian kinds of files and the dates want more, at any scale.
    if (auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView")))
        list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

QString answer(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty string for an empty list, which callers read as a cancel.
    return dialog.selectedFiles().value(0);
}

} // namespace

QString askSavePath(QWidget *window, const FileKind &kind, const QString &suggested)
{
    QFileDialog dialog(window);
    prepare(dialog, kind);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // "/work/a.pdf" opens the folder /work with a.pdf filled in. A bare "a.pdf" has the path "."
    // and is not absolute, so only the name is set and the folder is left to the dialog.
    const QFileInfo offered(suggested);
    if (!offered.path().isEmpty() && offered.isAbsolute())
        dialog.setDirectory(offered.path());
    dialog.selectFile(offered.fileName());
    return answer(dialog);
}

QString askOpenPath(QWidget *window, const FileKind &kind, const QString &folder)
{
    QFileDialog dialog(window);
    prepare(dialog, kind);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    return answer(dialog);
}

bool askToReplace(QWidget *window, const FileKind &kind, const QString &path)
{
    QMessageBox box(QMessageBox::Question, kind.title,
                    QStringLiteral("Файл «%1» уже существует.\nЗаменить?").arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Yes | QMessageBox::No, window);
    box.setObjectName(QStringLiteral("replaceQuestion"));
    look::useLightPalette(&box);
    box.setWindowModality(Qt::ApplicationModal);
    // A file name is shown letter for letter, even when it holds something like "<b>".
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    box.setDefaultButton(QMessageBox::No);
    // Escape or closing the box counts as No, so the file is replaced only on a deliberate Yes.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<savetarget::Seen> chooseTarget(QWidget *window, const FileKind &kind, const AskPath &ask,
                                             QString suggested, const Refuse &refuse)
{
    for (;;) {
        const QString answer = ask(suggested);
        if (answer.isEmpty())
            return std::nullopt;
        // The suffix is joined before the look, so the check, the question and the result all
        // concern the same name: "coil" with ".pdf" is looked up as coil.pdf.
        const savetarget::Seen asked = savetarget::seenAt(savetarget::withSuffix(answer, kind.suffix));
        if (const QString refusal = savetarget::refusal(asked.target); !refusal.isEmpty()) {
            refuse(asked.path, refusal);
            // A refusal ends the choice, as a cancel does; only a No to replacing goes round
            // again.
            return std::nullopt;
        }
        // Asked here, of the file that is written, once: the dialog saw the name before the suffix joined it.
        if (asked.target != savetarget::Target::File || askToReplace(window, kind, asked.path))
            return asked;
        // The next round offers the declined path, suffix included, so the user can change the
        // name instead of typing it anew.
        suggested = asked.path;
    }
}

} // namespace savedialog
