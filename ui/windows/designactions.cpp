/*
 * Turns menu items and shortcuts into work on the current design. Copying and saving the PDF are
 * done here, both from a sheet built anew out of the design's report; the plan, saving a design
 * and opening one are only passed on as signals. Every action is made in one place, which ties it
 * to the window, the shared list and the menu, and a change of the design enables them all.
 */
#include "windows/designactions.h"

#include "app/assist.h"
#include "design/currentdesign.h"
#include "plantexts.h"
#include "files/designsheet.h"
#include "app/form.h"
#include "app/look.h"
#include "app/message.h"
#include "files/savedialog.h"
#include "storage/savefolders.h"
#include "storage/systemreasons.h"
#include "app/sketch.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include <cerrno>
#include <new>
#include <optional>
#include <utility>

namespace {

const savedialog::FileKind sheetFile{"sheetFileDialog", QStringLiteral("Сохранить паспорт в PDF"),
                                     QStringLiteral("PDF (*.pdf)"), QStringLiteral(".pdf")};

} // namespace

// The design is held by reference and read anew at each use, so it must outlive every call made
// here.
DesignActions::DesignActions(QWidget *window, const CurrentDesign &design, ShowMessage showMessage)
    : QObject(window), m_window(window), m_design(design), m_showMessage(std::move(showMessage)),
      m_askSheetPath([window](const QString &suggested) { return savedialog::askSavePath(window, sheetFile, suggested); })
{
    setObjectName(QStringLiteral("designActions"));
    connect(&design, &CurrentDesign::changed, this, &DesignActions::designChanged);
    // Made with the window: a design file may be opened before anything else.
    createActions();
}

// Runs at every change, though only the first makes a difference: nothing here disables an action
// again. The as_const keeps the loop from detaching the list.
void DesignActions::designChanged()
{
    for (QAction *action : std::as_const(m_actions))
        action->setEnabled(true);
}

// Each with an access key unique in the menu, which the plan window shares.
void DesignActions::createActions()
{
    // The order of these calls is the order in the menu. Shift leaves plain Ctrl+C to the text
    // fields.
    connect(makeAction(QStringLiteral("&Копировать расчёт"), "actCopyDesign", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)),
            &QAction::triggered, this, &DesignActions::copyDesignChosen);
    connect(makeAction(QStringLiteral("Сохранить &паспорт в PDF…"), "actSaveSheet", QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, &DesignActions::saveSheetChosen);
    // Ctrl+Shift+P is taken by none of Qt's standard key sequences.
    connect(makeAction(form::text(kalyx::planTitle).insert(1, u'&') + u'…', "actWindingPlan", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)),
            &QAction::triggered, this, &DesignActions::windingPlanChosen);
    // One signal is connected to another, as for the plan and for opening: the work belongs to
    // whoever listens.
    connect(makeAction(QStringLiteral("&Сохранить расчёт…"), "actSaveDesign", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
            &QAction::triggered, this, &DesignActions::saveDesignChosen);
    QAction *open = makeAction(QStringLiteral("&Открыть расчёт…"), "actOpenDesign", QKeySequence(Qt::CTRL | Qt::Key_O));
    open->setEnabled(true); // a file needs no design before it
    connect(open, &QAction::triggered, this, &DesignActions::openDesignChosen);
}

// Later actions take the same path as the built-in ones; an empty key sequence gives an action
// without a shortcut.
QAction *DesignActions::addAction(const QString &text, const char *name, const QKeySequence &shortcut)
{
    return makeAction(text, name, shortcut);
}

QAction *DesignActions::makeAction(const QString &text, const char *name, const QKeySequence &shortcut)
{
    auto *action = new QAction(text, m_window);
    action->setObjectName(QLatin1StringView(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    // An action added once a design exists starts enabled; one made earlier waits for
    // designChanged.
    action->setEnabled(m_design.design() != nullptr);
    // A shortcut works only once its action is on a widget. The menu is not made until the first
    // right-click, so without this the keys would be dead until then.
    m_window->addAction(action);
    m_actions.append(action);
    // The menu takes the list as it stands when it is made, so an action added afterwards has to
    // be put in here.
    if (m_clientMenu)
        m_clientMenu->addAction(action);
    return action;
}

void DesignActions::popupMenu(QWidget *over, const QPoint &position)
{
    if (!m_clientMenu) {
        m_clientMenu = new QMenu(m_window);
        m_clientMenu->setObjectName(QStringLiteral("clientMenu"));
        m_clientMenu->setToolTipsVisible(true); // why an action is greyed out
        m_clientMenu->setFont(look::arial(look::programPoints, false));
        m_clientMenu->addActions(m_actions);
    }
    // The position is in the coordinates of the given widget. Unlike exec, popup returns at once.
    m_clientMenu->popup(over->mapToGlobal(position));
}

// Needs a design: the pointer is not checked here, so callers test it first.
designsheet::Sheet DesignActions::lastSheet() const
{
    return designsheet::buildSheet(m_design.design()->report);
}

void DesignActions::copyDesignChosen()
{
    // A disabled action does not guard this method: it is public, and the plan window's copy
    // button is connected straight to it.
    if (!m_design.design())
        return;
    QGuiApplication::clipboard()->setText(designsheet::copiedText(lastSheet()));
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
    QString offered = designsheet::suggestedName(last->report) + sheetFile.suffix;
    if (!folder.isEmpty())
        offered = QDir(folder).filePath(offered);
    // The callback reports trouble in the same words as a failed write below. Without an answer
    // the save ends quietly and the remembered folder stays.
    const std::optional<savetarget::Seen> asked = savedialog::chooseTarget(
        m_window, sheetFile, m_askSheetPath, offered,
        [this](const QString &target, const QString &reason) { showSaveFailure(target, reason); });
    if (!asked)
        return;

    // Empty means success; a failed write and a lack of memory both end up as text here and share
    // one message.
    QString failure;
    try {
        // Paper shows the sketch sharper than the screen: read at twice the size, now that it is wanted.
        const QImage sketch = paperSketch(last->sketchPath, last->sketch);
        failure = designsheet::savePdf(lastSheet(), sketch, *asked);
    } catch (const std::bad_alloc &) {
        // Under a bound on its memory the program goes on, and the design with it.
        failure = QStringLiteral("не хватило памяти, чтобы построить страницы (%1)").arg(savetarget::systemReason(ENOMEM));
    }
    if (!failure.isEmpty()) {
        showSaveFailure(asked->path, failure);
        return;
    }
    // Set only after a successful write, so a failed save does not move the next offer. For
    // /home/docs/a.pdf it keeps /home/docs.
    m_lastFolder = QFileInfo(asked->path).absolutePath();
    assist::showDone(m_window, QStringLiteral("Сохранено: ") + QFileInfo(asked->path).fileName());
}

void DesignActions::showSaveFailure(const QString &path, const QString &reason)
{
    // Both values go into a single arg call, which replaces the markers in one pass. With chained
    // calls a file named "a%2.pdf" would have the reason written into its name.
    m_showMessage(QStringLiteral("Паспорт не сохранён в файл «%1»: %2.").arg(QDir::toNativeSeparators(path), reason),
                  qint16(MessageStyle::Exclamation), QStringLiteral("Ошибка записи:"));
}
