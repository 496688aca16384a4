#include "designactions.h"

#include "assist.h"
#include "currentdesign.h"
#include "coilplan.h"
#include "designsheet.h"
#include "form.h"
#include "look.h"
#include "message.h"
#include "savetarget.h"
#include "sketch.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <utility>

namespace {

const QString saveTitle = QStringLiteral("Сохранить паспорт в PDF");

// Qt's own file dialog, the same on every desktop, which leaves the question
// of replacing a file to the caller: the name typed is not always the file
// written. An empty answer when the user cancels.
QString askWithFileDialog(QWidget *window, const QString &suggested)
{
    savetarget::keepDialogStateAtHome();
    QFileDialog dialog(window);
    dialog.setOption(QFileDialog::DontUseNativeDialog); // before anything else, or it does not hold
    dialog.setObjectName(QStringLiteral("sheetFileDialog"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setWindowTitle(saveTitle);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    const QFileInfo offered(suggested);
    if (!offered.path().isEmpty() && offered.isAbsolute())
        dialog.setDirectory(offered.path());
    dialog.selectFile(offered.fileName());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

// True when the user lets the file be replaced; no is the default.
bool askToReplace(QWidget *window, const QString &path)
{
    QMessageBox box(QMessageBox::Question, saveTitle,
                    QStringLiteral("Файл «%1» уже существует.\nЗаменить?").arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Yes | QMessageBox::No, window);
    box.setObjectName(QStringLiteral("replaceQuestion"));
    look::useLightPalette(&box);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

DesignActions::DesignActions(QWidget *window, const CurrentDesign &design, ShowMessage showMessage)
    : QObject(window), m_window(window), m_design(design), m_showMessage(std::move(showMessage)),
      m_askSheetPath([window](const QString &suggested) { return askWithFileDialog(window, suggested); })
{
    setObjectName(QStringLiteral("designActions"));
    connect(&design, &CurrentDesign::changed, this, &DesignActions::designChanged);
}

void DesignActions::designChanged()
{
    createActions();
    for (QAction *action : std::as_const(m_actions))
        action->setEnabled(true);
}

void DesignActions::createActions()
{
    // Made on first use: a window that is never right-clicked nor pressed needs
    // none. A further action added before then comes after these.
    if (m_actionsMade)
        return;
    m_actionsMade = true;
    connect(makeAction(QStringLiteral("Копировать расчёт"), "actCopyDesign", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)),
            &QAction::triggered, this, &DesignActions::copyDesignChosen);
    connect(makeAction(QStringLiteral("Сохранить паспорт в PDF…"), "actSaveSheet", QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, &DesignActions::saveSheetChosen);
    // Ctrl+Shift+P is taken by none of Qt's standard key sequences.
    connect(makeAction(form::text(kalyx::planTitle) + u'…', "actWindingPlan", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)),
            &QAction::triggered, this, &DesignActions::windingPlanChosen);
}

QAction *DesignActions::addAction(const QString &text, const char *name, const QKeySequence &shortcut)
{
    createActions();
    return makeAction(text, name, shortcut);
}

QAction *DesignActions::makeAction(const QString &text, const char *name, const QKeySequence &shortcut)
{
    auto *action = new QAction(text, m_window);
    action->setObjectName(QLatin1StringView(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    // An action added after the first press starts enabled and need not wait for the next change
    // signal.
    action->setEnabled(m_design.design() != nullptr);
    // The shortcut needs the action on the window itself; the menu may not have been built yet.
    m_window->addAction(action);
    m_actions.append(action);
    // A menu already built no longer follows the list, so a later action is appended to it here.
    if (m_clientMenu)
        m_clientMenu->addAction(action);
    return action;
}

void DesignActions::popupMenu(QWidget *over, const QPoint &position)
{
    if (!m_clientMenu) {
        createActions();
        m_clientMenu = new QMenu(m_window);
        m_clientMenu->setObjectName(QStringLiteral("clientMenu"));
        m_clientMenu->setFont(look::arial(look::programPoints, false));
        m_clientMenu->addActions(m_actions);
    }
    m_clientMenu->popup(over->mapToGlobal(position));
}

QList<QAction *> DesignActions::menuActions()
{
    createActions();
    return m_actions;
}

designsheet::Sheet DesignActions::lastSheet() const
{
    // Needs a design: both callers return before this when there is none.
    return designsheet::buildSheet(m_design.design()->report);
}

void DesignActions::copyDesignChosen()
{
    const LastDesign *last = m_design.design();
    // The disabled action does not guard this method, which is public and may be called directly.
    if (!last)
        return;
    QGuiApplication::clipboard()->setText(designsheet::copiedText(lastSheet(), last->report));
    assist::showDone(m_window, QStringLiteral("Скопировано"));
}

void DesignActions::saveSheetChosen()
{
    const LastDesign *last = m_design.design();
    if (!last)
        return;
    // In the folder of the last save while it is there to write in, else where
    // the user keeps documents.
    const QString folder = savetarget::usableFolder(m_lastFolder) ? m_lastFolder : savetarget::firstFolder();
    QString offered = designsheet::suggestedFileName(last->report);
    if (!folder.isEmpty())
        offered = QDir(folder).filePath(offered);

    QString path;
    savetarget::Seen asked; // what stood there when the user was asked, so that the same is written
    for (;;) {
        const QString answer = m_askSheetPath(offered);
        if (answer.isEmpty())
            return;
        path = savetarget::withPdfSuffix(answer);
        asked = savetarget::seenAt(path);
        const savetarget::Target target = asked.target;
        if (const QString refusal = savetarget::refusal(target); !refusal.isEmpty()) {
            showSaveFailure(path, refusal);
            return;
        }
        // Asked here, of the file that is written, once: the dialog saw the name before «.pdf» joined it.
        if (target != savetarget::Target::File || askToReplace(m_window, path))
            break;
        offered = path;
    }

    // Paper shows the sketch sharper than the screen: read at twice the size, now that it is wanted.
    const QImage sketch = paperSketch(last->sketchPath, last->sketch);
    const QString failure = designsheet::savePdf(lastSheet(), sketch, asked);
    if (!failure.isEmpty()) {
        showSaveFailure(path, failure);
        return;
    }
    m_lastFolder = QFileInfo(path).absolutePath();
    assist::showDone(m_window, QStringLiteral("Сохранено: ") + QFileInfo(path).fileName());
}

void DesignActions::showSaveFailure(const QString &path, const QString &reason)
{
    m_showMessage(QStringLiteral("Паспорт не сохранён в файл «%1»: %2.").arg(QDir::toNativeSeparators(path), reason),
                  qint16(MessageStyle::Exclamation), QStringLiteral("Ошибка записи:"));
}
