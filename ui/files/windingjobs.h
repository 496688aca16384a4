#pragma once

// The winding job of the current design, saved for a winding machine: the
// action that offers it, greyed with its reason where the coil has none, the
// machine's settings asked first and remembered with the program's settings,
// then Qt's file dialog and the checked write the winding sheet is saved by.

#include "windingjob.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <span>

class CurrentDesign;
class QAction;
class QByteArray;
class QWidget;

namespace kalyx {
struct DesignReport;
struct ExtraWinding;
}

namespace windingjobs {

// The job of a report planned with these extra windings and winding II tapped
// or not, as the file holds it; empty for a coil that has none.
QByteArray jobBytes(const kalyx::DesignReport &report, std::span<const kalyx::ExtraWinding> extras,
                    const kalyx::WindingJobOptions &options, bool secondaryTapped = false);

// The options last chosen, kept with the program's settings; the defaults
// for what is missing there or out of range.
kalyx::WindingJobOptions storedOptions();
void storeOptions(const kalyx::WindingJobOptions &options);

inline constexpr char fileSuffix[] = ".gcode";

} // namespace windingjobs

class WindingJobs : public QObject
{
    Q_OBJECT
public:
    using ShowMessage = std::function<void(const QString &text, qint16 style, const QString &title)>;
    using AskOptions = std::function<std::optional<kalyx::WindingJobOptions>(const kalyx::WindingJobOptions &)>;
    using AskPath = std::function<QString(const QString &suggested)>;

    // Takes the action over: enabled only for a design whose coil has a job,
    // its tooltip saying why not for one without.
    WindingJobs(QWidget *window, const CurrentDesign &design, QAction *action, ShowMessage showMessage);

    // Its own dialog and Qt's file dialog unless replaced.
    void setQuestions(AskOptions askOptions, AskPath askPath);

    // Asks for the settings and the file, then saves the job there.
    void saveChosen();

private:
    void designChanged();
    void showSaveFailure(const QString &path, const QString &reason);

    QWidget *m_window = nullptr;
    const CurrentDesign &m_design;
    QAction *m_action = nullptr;
    ShowMessage m_showMessage;
    AskOptions m_askOptions;
    AskPath m_askPath;
    QString m_lastFolder; // of the last job saved, until the program ends
};
