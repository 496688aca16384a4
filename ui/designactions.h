#pragma once

// What the user does with the last successful press: copy the design, save its
// winding sheet as a PDF, open its winding plan, and the client area's context
// menu that offers them.
// The main window owns one of these and hands it every successful press; the
// actions are children of that window, so their shortcuts work wherever its
// focus is. Further actions on the design join the menu through addAction.

#include "press.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QKeySequence;
class QMenu;
class QPoint;
class QWidget;
class WindingPlan;

namespace designsheet {
struct Sheet;
}

// The last successful press, kept as it was then.
struct LastDesign {
    kalyx::DesignReport report;
    QByteArray separator; // the one that read its fields and wrote its texts
    QPixmap sketch;       // what Picture1 showed
    QString sketchPath;   // where it was read
};

class DesignActions : public QObject
{
    Q_OBJECT
public:
    // How a message box is shown from the window's message fields.
    using ShowMessage = std::function<void(const QString &text, qint16 style, const QString &title)>;
    // Where the winding sheet is saved, offering the suggested path; an empty
    // answer saves nothing.
    using AskSheetPath = std::function<QString(const QString &suggested)>;

    DesignActions(QWidget *window, ShowMessage showMessage);

    // Takes over a successful press; every action is enabled from the first on.
    void setLastDesign(LastDesign design);
    // Null before the first successful press.
    const LastDesign *lastDesign() const { return m_last ? &*m_last : nullptr; }

    // The winding assumptions the coil is planned under: the defaults until the
    // user sets others, which then hold until the program ends. Setting them
    // plans the last design's coil again.
    const kalyx::PlanAssumptions &assumptions() const { return m_assumptions; }
    void setAssumptions(const kalyx::PlanAssumptions &assumptions);
    // The extra windings III to VI the coil is planned with, none at first;
    // they hold until the program ends like the assumptions, and setting them
    // plans the last design's coil again.
    const std::vector<kalyx::ExtraWinding> &extraWindings() const { return m_extraWindings; }
    void setExtraWindings(const std::vector<kalyx::ExtraWinding> &windings);
    // The turns and wire the winder set for each winding, the primary's first:
    // none at a new press; they hold through the re-plans of the assumptions
    // and the extra windings, and setting them plans the last design's coil again.
    const std::vector<kalyx::SetFigures> &setFigures() const { return m_setFigures; }
    void setSetFigures(const std::vector<kalyx::SetFigures> &figures);

    // A window shortcut on the last design, disabled until the first successful
    // press, offered in the menu after those before it. Its triggered signal is
    // the caller's to connect.
    QAction *addAction(const QString &text, const char *name, const QKeySequence &shortcut);

    // The menu at a point of the given widget of the window.
    void popupMenu(QWidget *over, const QPoint &position);
    // The actions that menu offers, in its order; other menus of the window
    // offer them too.
    QList<QAction *> menuActions();

    // Qt's widget file dialog unless replaced; the question of replacing an
    // existing file is asked after it, of the path with «.pdf» added.
    void setSheetPathQuestion(AskSheetPath ask) { m_askSheetPath = std::move(ask); }

signals:
    // After every successful press, once the actions are enabled, and after the
    // assumptions changed the last design's plan.
    void lastDesignChanged();

private:
    void createActions();
    void windingPlanChosen();
    void showWindingPlan();
    void copyDesignChosen();
    void saveSheetChosen();
    void showSaveFailure(const QString &path, const QString &reason);
    designsheet::Sheet lastSheet() const;

    QWidget *m_window = nullptr;
    ShowMessage m_showMessage;
    AskSheetPath m_askSheetPath;
    std::optional<LastDesign> m_last;
    kalyx::PlanAssumptions m_assumptions;
    std::vector<kalyx::ExtraWinding> m_extraWindings;
    std::vector<kalyx::SetFigures> m_setFigures;
    QString m_lastFolder; // of the last sheet saved, until the program ends
    QList<QAction *> m_actions; // in the menu's order
    bool m_actionsMade = false; // copy and save, the first two
    QMenu *m_clientMenu = nullptr;
    WindingPlan *m_windingPlan = nullptr; // made when first chosen, then hidden and shown again
};
