/*
 * Ties one menu action to saving the current design as a G-code file for a winding machine. Each
 * change of the design sets the action's state and tooltip afresh; triggering it runs
 * saveChosen(), which asks for the options, stores them, asks for a path, builds the bytes and
 * writes them. The two questions are replaceable functions, so the same path runs without real
 * dialogs. The options live in the program's settings, while the last folder is held in the
 * object.
 */
#include "files/windingjobs.h"

#include "app/assist.h"
#include "buildinfo.h"
#include "app/message.h"
#include "design/currentdesign.h"
#include "files/designsheet.h"
#include "files/savedialog.h"
#include "files/windingjobdialog.h"
#include "storage/savefolders.h"
#include "storage/savewriter.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QWidget>

#include <utility>

namespace windingjobs {
namespace {

// Made at first use, as the dialog is.
const savedialog::FileKind &jobFile()
{
    // The filter is built from the same suffix that is added to the offered name, and reads
    // "G-code (*.gcode)".
    static const savedialog::FileKind kind{"windingJobFileDialog", QStringLiteral("Сохранить задание для намоточного станка"),
                                           QStringLiteral("G-code (*%1)").arg(QLatin1StringView(fileSuffix)),
                                           QString::fromLatin1(fileSuffix)};
    return kind;
}

// Where the program keeps its settings: ~/.config/Kalyx/kalyx.conf on Linux.
QSettings settings() { return QSettings(QStringLiteral("Kalyx"), QStringLiteral("kalyx")); }

// Reading and writing share these keys; renaming one makes the value saved under the old name fall
// back to its default.
const QString speedKey = QStringLiteral("windingJob/speed");
const QString layerPausesKey = QStringLiteral("windingJob/layerPauses");

} // namespace

QByteArray jobBytes(const kalyx::DesignReport &report, std::span<const kalyx::ExtraWinding> extras,
                    const kalyx::WindingJobOptions &options, bool secondaryTapped)
{
    // The heading uses the job's own decimal separator, so it does not follow the user's locale.
    const std::string heading = kalyx::designHeading(report.input, kalyx::jobDecimalSeparator, extras, secondaryTapped);
    const std::string job = kalyx::windingJob(report.plan, heading, buildinfo::version, options);
    return QByteArray(job.data(), qsizetype(job.size()));
}

kalyx::WindingJobOptions storedOptions()
{
    const QSettings stored = settings();
    kalyx::WindingJobOptions options;
    bool read = false;
    const int speed = stored.value(speedKey).toInt(&read);
    // A missing or non-numeric entry leaves read false. A number outside the range is dropped, not
    // clamped, so the default speed stands in both cases.
    if (read && speed >= kalyx::jobSpeedRange.minimum && speed <= kalyx::jobSpeedRange.maximum)
        options.speed = speed;
    const QVariant pauses = stored.value(layerPausesKey);
    // A missing key gives an invalid variant, whose toBool() would be false; without this check it
    // would overwrite the default.
    if (pauses.canConvert<bool>() && pauses.isValid())
        options.layerPauses = pauses.toBool();
    return options;
}

void storeOptions(const kalyx::WindingJobOptions &options)
{
    // The values reach the disk at the latest when this local object is destroyed at the end of
    // the function.
    QSettings stored = settings();
    stored.setValue(speedKey, options.speed);
    stored.setValue(layerPausesKey, options.layerPauses);
}

} // namespace windingjobs

WindingJobs::WindingJobs(QWidget *window, const CurrentDesign &design, QAction *action, ShowMessage showMessage)
    : QObject(window), m_window(window), m_design(design), m_action(action), m_showMessage(std::move(showMessage)),
      m_askOptions([window](const kalyx::WindingJobOptions &options) { return WindingJobDialog::ask(window, options); }),
      m_askPath([window](const QString &suggested) { return savedialog::askSavePath(window, windingjobs::jobFile(), suggested); })
{
    setObjectName(QStringLiteral("windingJobs"));
    // After the design's actions, which enable every action at a change.
    connect(&design, &CurrentDesign::changed, this, &WindingJobs::designChanged);
    connect(action, &QAction::triggered, this, &WindingJobs::saveChosen);
    // The signal reports later changes only, so the action's first state is set here.
    designChanged();
}

// Replaces both questions together. Neither may be an empty function: calling one throws.
void WindingJobs::setQuestions(AskOptions askOptions, AskPath askPath)
{
    m_askOptions = std::move(askOptions);
    m_askPath = std::move(askPath);
}

void WindingJobs::designChanged()
{
    const LastDesign *last = m_design.design();
    // Without a design there is no refusal to explain, so the reason stays None and the null
    // pointer alone disables the action.
    const kalyx::JobRefusal refusal = last ? kalyx::jobRefusal(last->report.plan) : kalyx::JobRefusal::None;
    m_action->setEnabled(last && refusal == kalyx::JobRefusal::None);
    m_action->setToolTip(QString::fromStdString(kalyx::jobRefusalText(refusal)));
}

void WindingJobs::saveChosen()
{
    const LastDesign *last = m_design.design();
    // Checked again because saveChosen() is public and can be called without going through the
    // action.
    if (!last || kalyx::jobRefusal(last->report.plan) != kalyx::JobRefusal::None)
        return;
    const std::optional<kalyx::WindingJobOptions> options = m_askOptions(windingjobs::storedOptions());
    if (!options)
        return;
    // Stored before a file is chosen, so the settings are remembered even if the file dialog is
    // cancelled or the write fails.
    windingjobs::storeOptions(*options);

    const QString folder = savetarget::usableFolder(m_lastFolder) ? m_lastFolder : savetarget::firstFolder();
    QString offered = designsheet::suggestedName(last->report) + windingjobs::jobFile().suffix;
    // With no usable folder the bare file name is offered.
    if (!folder.isEmpty())
        offered = QDir(folder).filePath(offered);
    const std::optional<savetarget::Seen> asked = savedialog::chooseTarget(
        m_window, windingjobs::jobFile(), m_askPath, offered,
        [this](const QString &target, const QString &reason) { showSaveFailure(target, reason); });
    if (!asked)
        return;
    const QByteArray bytes = windingjobs::jobBytes(last->report, m_design.extraWindings(), *options, m_design.secondaryTapped());
    // An empty text means the file was written; otherwise the reason is shown and the last folder
    // stays as it was.
    if (const QString failure = savetarget::failureText(*asked, savetarget::writeFile(*asked, bytes));
        !failure.isEmpty()) {
        showSaveFailure(asked->path, failure);
        return;
    }
    m_lastFolder = QFileInfo(asked->path).absolutePath();
    assist::showDone(m_window, QStringLiteral("Сохранено: ") + QFileInfo(asked->path).fileName());
}

void WindingJobs::showSaveFailure(const QString &path, const QString &reason)
{
    // Both values go into one arg() call, which fills the places in a single pass; chained calls
    // would also replace a "%2" that happened to stand in the path.
    m_showMessage(QStringLiteral("Задание не сохранено в файл «%1»: %2.").arg(QDir::toNativeSeparators(path), reason),
                  qint16(MessageStyle::Exclamation), QStringLiteral("Ошибка записи:"));
}
