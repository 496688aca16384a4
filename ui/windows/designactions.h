#pragma once

// What the user does with the current design: copy it, save its winding
// sheet as a PDF, ask for its winding plan, save it as a design file or open
// one, and the client area's context menu that offers them.
// The main window owns one of these beside its current design; the actions
// are children of that window, so their shortcuts work wherever its focus is.
// Further actions on the design join the menu through addAction.

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QKeySequence;
class QMenu;
class QPoint;
class QWidget;
class CurrentDesign;

namespace designsheet {
struct Sheet;
}

class DesignActions : public QObject
{
    Q_OBJECT
public:
    // How a message box is shown from the window's message fields.
    using ShowMessage = std::function<void(const QString &text, qint16 style, const QString &title)>;
    // Where the winding sheet is saved, offering the suggested path; an empty
    // answer saves nothing.
    using AskSheetPath = std::function<QString(const QString &suggested)>;

    // Every action is enabled from the design's first successful press on,
    // but opening a design file, which is always.
    DesignActions(QWidget *window, const CurrentDesign &design, ShowMessage showMessage);

    // A window shortcut on the last design, disabled until the first successful
    // press, offered in the menu after those before it. Its triggered signal is
    // the caller's to connect.
    QAction *addAction(const QString &text, const char *name, const QKeySequence &shortcut);

    // The menu at a point of the given widget of the window.
    void popupMenu(QWidget *over, const QPoint &position);
    // The actions that menu offers, in its order; other menus of the window
    // offer them too.
    QList<QAction *> menuActions() const { return m_actions; }

    // Qt's widget file dialog unless replaced; the question of replacing an
    // existing file is asked after it, of the path with «.pdf» added.
    void setSheetPathQuestion(AskSheetPath ask) { m_askSheetPath = std::move(ask); }

    // Puts the design on the clipboard as text.
    void copyDesignChosen();
    // Saves its winding sheet where the user says.
    void saveSheetChosen();

signals:
    // The user asked for the winding plan.
    void windingPlanChosen();
    // The user asked to keep the design in a file, or to open one.
    void saveDesignChosen();
    void openDesignChosen();

private:
    void createActions();
    QAction *makeAction(const QString &text, const char *name, const QKeySequence &shortcut);
    void designChanged();
    void showSaveFailure(const QString &path, const QString &reason);
    designsheet::Sheet lastSheet() const;

    QWidget *m_window = nullptr;
    const CurrentDesign &m_design;
    ShowMessage m_showMessage;
    AskSheetPath m_askSheetPath;
    QString m_lastFolder; // of the last sheet saved, until the program ends
    QList<QAction *> m_actions; // in the menu's order
    QMenu *m_clientMenu = nullptr;
};
