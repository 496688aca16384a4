#include "designactions.h"

#include "designsheet.h"
#include "form.h"
#include "look.h"
#include "message.h"
#include "sketch.h"
#include "windingplan.h"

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
    // Made on first use: a window that is never right-clicked nor pressed needs none.
    if (!m_actions.isEmpty())
        return;
    connect(addAction(QStringLiteral("Копировать расчёт"), "actCopyDesign", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)),
            &QAction::triggered, this, &DesignActions::copyDesignChosen);
    connect(addAction(QStringLiteral("Сохранить паспорт в PDF…"), "actSaveSheet", QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, &DesignActions::saveSheetChosen);
    // Ctrl+Shift+P is taken by none of Qt's standard key sequences.
    connect(addAction(QStringLiteral("План намотки…"), "actWindingPlan", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)),
            &QAction::triggered, this, &DesignActions::windingPlanChosen);
}

QAction *DesignActions::addAction(const QString &text, const char *name, const QKeySequence &shortcut)
{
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

void DesignActions::windingPlanChosen()
{
    if (!m_last)
        return;
    if (!m_windingPlan) {
        // Made at first use: a program whose plan is never looked at builds none of it.
        m_windingPlan = new WindingPlan(m_assumptions, m_window);
        connect(m_windingPlan, &WindingPlan::assumptionsEdited, this, &DesignActions::setAssumptions);
        connect(m_windingPlan, &WindingPlan::copyClicked, this, &DesignActions::copyDesignChosen);
        connect(this, &DesignActions::lastDesignChanged, m_windingPlan, [this] { showWindingPlan(); });
        showWindingPlan();
    }
    m_windingPlan->show();
    m_windingPlan->raise();
    m_windingPlan->activateWindow();
}

void DesignActions::showWindingPlan()
{
    m_windingPlan->showPlan(m_last->report, m_assumptions, form::utf8View(m_last->separator));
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

designsheet::Sheet DesignActions::lastSheet() const
{
    return designsheet::buildSheet(m_last->report, form::utf8View(m_last->separator));
}

void DesignActions::copyDesignChosen()
{
    if (!m_last)
        return;
    QGuiApplication::clipboard()->setText(
        designsheet::copiedText(lastSheet(), m_last->report, m_assumptions, form::utf8View(m_last->separator)));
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
