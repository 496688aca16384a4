#pragma once

// The main window: seven input fields, the core type and the steel's thickness,
// the calculate and exit buttons, the ten results and the core sketch.

#include "app/arguments.h"
#include "design.h"
#include "press.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <utility>

class Copr;
class CurrentDesign;
class DesignActions;
class DesignFiles;
class QByteArray;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPoint;
class QPushButton;
class QWidget;
class WindingJobs;
class WindingPlan;

namespace designfile {
struct Design;
}

namespace form {
enum class Frame;
}

class Raschet : public QMainWindow
{
    Q_OBJECT
public:
    explicit Raschet(QWidget *parent = nullptr);
    ~Raschet() override;

    // The last successful press and the winding assumptions it is planned under.
    CurrentDesign *currentDesign() const { return m_currentDesign; }
    // Copy, save and the client area's menu on the current design.
    DesignActions *designActions() const { return m_designActions; }
    // The design files saved and opened.
    DesignFiles *designFiles() const { return m_designFiles; }
    // The winding job saved for a winding machine.
    WindingJobs *windingJobs() const { return m_windingJobs; }

    // What the command line asked, done once the window first shows: the
    // arguments not understood in a box, then the design file opened.
    void openAtFirstShow(arguments::CommandLine commandLine) { m_commandLine = std::move(commandLine); }

    // The message fields every box of this window is shown from; they keep
    // their values after the box has closed.
    QString messageText() const { return m_messageText; }
    qint16 messageStyle() const { return m_messageStyle; }
    QString messageTitle() const { return m_messageTitle; }

protected:
    // Shows an application-modal box from the message fields and waits until
    // it is closed; the answer is not used.
    virtual void showMessageBox();

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // A design file dropped anywhere on the window, its fields too, is opened.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenu();
    QWidget *createClientArea();
    void createFields(QWidget *frameBox, form::Frame which);
    void createInputs(QWidget *client);
    void createCoreFrame(QGroupBox *inputs);
    void createThicknessFrame(QGroupBox *coreFrame);
    void createResults(QWidget *client);
    void createResultLabels(QWidget *frameBox, form::Frame which);
    void createButtons(QWidget *client);
    void createTabOrder();
    void createAccessibleNames();
    void createContextMenus();
    void followFocus();
    void giveFocusBack();

    void calculatePressed();
    void coreTypeClicked(int coreType);
    void helpChosen();
    void aboutChosen();
    void clientAreaRightClicked(const QPoint &position);
    void windingPlanChosen();
    void commandLineGiven();
    // Sets the window up as the user would: the fields typed, the core type
    // and the thickness clicked, the assumptions set, and «Расчёт» pressed.
    void designOpened(const designfile::Design &design);

    void setMessage(const QString &text, qint16 style, const QString &title);
    void showInputFailure(const kalyx::InputFailure &failure);
    void showDesign(kalyx::DesignReport report, const QByteArray &separator);
    // The ten results of the current design, the core power's colour and Label9's caption.
    void showResults();
    // On each field whose text holds digits after the number read, that number.
    void showReadNumbers(const kalyx::DesignReport &report);
    // What was read of each field, and why the ring core asks for H while it shows.
    void showFieldTips();
    void setCorePowerColour(quint32 bgr);

    // The standard wires, whole turns and fill of the last design, on the
    // results they belong to.
    void showWireTips();

    std::array<QLineEdit *, 7> m_fields{};                // in the order of form::fields
    std::array<QLabel *, 7> m_fieldCaptions{};            // beside them
    std::array<QString, 7> m_readAs;                      // «Прочитано как …» of the last press, or empty
    QString m_heightHint; // while the ring core shows H to have it typed
    std::array<QLabel *, kalyx::resultCount> m_results{}; // in the order of kalyx::Result
    std::array<QLabel *, kalyx::resultCount> m_resultCaptions{}; // beside them
    QLabel *m_corePower = nullptr;                        // Label14
    QLabel *m_picture = nullptr;                          // Picture1
    QString m_sketchPath;                                 // where Picture1's sketch was read
    QButtonGroup *m_coreTypes = nullptr;                  // Option1 to Option3
    QButtonGroup *m_thicknesses = nullptr;                // Option4 to Option8

    QPushButton *m_calculate = nullptr;                   // Command1

    CurrentDesign *m_currentDesign = nullptr;
    DesignActions *m_designActions = nullptr;
    DesignFiles *m_designFiles = nullptr;
    WindingJobs *m_windingJobs = nullptr;
    arguments::CommandLine m_commandLine;
    int m_designsShown = 0; // successful presses, to tell whether one passed
    WindingPlan *m_windingPlan = nullptr; // made when first chosen, then hidden and shown again

    QPointer<Copr> m_about;
    QPointer<QWidget> m_lastFocus; // the last control of this window that had the focus
    bool m_centred = false;

    QString m_messageText;
    qint16 m_messageStyle = 0;
    QString m_messageTitle;
};
