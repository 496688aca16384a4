#include "designactions.h"

#include "designsheet.h"
#include "form.h"
#include "look.h"
#include "message.h"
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
#include <QStandardPaths>
#include <QWidget>

#include <utility>

DesignActions::DesignActions(QWidget *window, ShowMessage showMessage)
    : QObject(window), m_window(window), m_showMessage(std::move(showMessage)),
      m_askSheetPath([window](const QString &suggested) {
          return QFileDialog::getSaveFileName(window, QStringLiteral("Сохранить паспорт в PDF"), suggested,
                                              QStringLiteral("PDF (*.pdf)"));
      })
{
    setObjectName(QStringLiteral("designActions"));
}

void DesignActions::createActions()
{
    // Made on first use: a window that is never right-clicked nor pressed needs
    // none. A further action added before then comes after these.
    if (m_actionsMade)
        return;
    m_actionsMade = true;
    connect(addAction(QStringLiteral("Копировать расчёт"), "actCopyDesign", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)),
            &QAction::triggered, this, &DesignActions::copyDesignChosen);
    connect(addAction(QStringLiteral("Сохранить паспорт в PDF…"), "actSaveSheet", QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, &DesignActions::saveSheetChosen);
}

QAction *DesignActions::addAction(const QString &text, const char *name, const QKeySequence &shortcut)
{
    createActions();
    auto *action = new QAction(text, m_window);
    action->setObjectName(QLatin1StringView(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setEnabled(m_last.has_value());
    m_window->addAction(action);
    m_actions.append(action);
    if (m_clientMenu)
        m_clientMenu->addAction(action);
    return action;
}

void DesignActions::setLastDesign(LastDesign design)
{
    m_last = std::move(design);
    createActions();
    for (QAction *action : std::as_const(m_actions))
        action->setEnabled(true);
    emit lastDesignChanged();
}

void DesignActions::setAssumptions(const kalyx::PlanAssumptions &assumptions)
{
    m_assumptions = assumptions;
    if (!m_last)
        return;
    m_last->report.plan = kalyx::planCoil(m_last->report, m_assumptions);
    emit lastDesignChanged();
}

void DesignActions::popupMenu(QWidget *over, const QPoint &position)
{
    if (!m_clientMenu) {
        createActions();
        m_clientMenu = new QMenu(m_window);
        m_clientMenu->setObjectName(QStringLiteral("clientMenu"));
        m_clientMenu->setFont(look::arial(8.25, false));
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
    return designsheet::buildSheet(m_last->report, m_assumptions, form::utf8View(m_last->separator));
}

void DesignActions::copyDesignChosen()
{
    if (!m_last)
        return;
    QGuiApplication::clipboard()->setText(designsheet::sheetText(lastSheet()));
}

void DesignActions::saveSheetChosen()
{
    if (!m_last)
        return;
    // In the documents folder, or at home where there is none.
    QDir folder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (!folder.exists())
        folder = QDir::home();
    const QString suggested =
        folder.filePath(designsheet::suggestedFileName(m_last->report.input, form::utf8View(m_last->separator)));
    QString path = m_askSheetPath(suggested);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    // Paper shows the sketch sharper than the screen: read at twice the size, now that it is wanted.
    const QImage sketch = paperSketch(m_last->sketchPath, m_last->sketch);
    const QString failure = designsheet::savePdf(lastSheet(), sketch, path);
    if (failure.isEmpty())
        return;
    m_showMessage(QStringLiteral("Паспорт не сохранён в файл «%1»: %2.").arg(QDir::toNativeSeparators(path), failure),
                  qint16(MessageStyle::Exclamation), QStringLiteral("Ошибка записи:"));
}
