#include "files/designfiles.h"

#include "design/currentdesign.h"
#include "storage/designformat.h"
#include "files/designsheet.h"
#include "app/message.h"
#include "files/savedialog.h"
#include "storage/savetarget.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

const savedialog::FileKind designSave{"designFileDialog", QStringLiteral("Сохранить расчёт"),
                                      QStringLiteral("Расчёт трансформатора (*%1)").arg(designfile::fileSuffix),
                                      QString::fromLatin1(designfile::fileSuffix)};
const savedialog::FileKind designOpen{"designFileDialog", QStringLiteral("Открыть расчёт"), designSave.filter,
                                      designSave.suffix};

// The last press's inputs with the assumptions and the extra windings in force.
designfile::Design designOf(const LastDesign &last, const CurrentDesign &current)
{
    designfile::Design design;
    design.fields = last.fields;
    design.coreType = last.report.input.coreType;
    design.thickness = last.report.input.sheetThickness;
    design.assumptions = current.assumptions();
    design.secondaryTapped = current.secondaryTapped();
    design.windings = current.extraWindings();
    // Those of the windings there are: the file names no other.
    const std::vector<kalyx::SetFigures> &figures = current.setFigures();
    std::copy_n(figures.begin(), std::min(figures.size(), 2 + design.windings.size()), design.set.begin());
    return design;
}

} // namespace

DesignFiles::DesignFiles(QWidget *window, const CurrentDesign &design, ShowMessage showMessage)
    : QObject(window), m_window(window), m_design(design), m_showMessage(std::move(showMessage))
{
    setObjectName(QStringLiteral("designFiles"));
}

QString DesignFiles::folder() const
{
    // The folder of the last design file while it is there, else where the user keeps documents.
    return savetarget::usableFolder(m_lastFolder) ? m_lastFolder : savetarget::firstFolder();
}

void DesignFiles::saveChosen()
{
    const LastDesign *last = m_design.design();
    if (!last)
        return;
    QString offered = designsheet::suggestedName(last->report) + designSave.suffix;
    if (const QString in = folder(); !in.isEmpty())
        offered = QDir(in).filePath(offered);
    const std::optional<savetarget::Seen> asked = savedialog::chooseTarget(
        m_window, designSave, [this](const QString &suggested) { return savedialog::askSavePath(m_window, designSave, suggested); },
        offered, [this](const QString &target, const QString &reason) { showSaveFailure(target, reason); });
    if (!asked)
        return;
    const QByteArray bytes = designfile::writeDesign(designOf(*last, m_design));
    if (const QString failure = savetarget::failureText(*asked, savetarget::writeFile(*asked, bytes));
        !failure.isEmpty()) {
        showSaveFailure(asked->path, failure);
        return;
    }
    m_lastFolder = QFileInfo(asked->path).absolutePath();
}

void DesignFiles::openChosen()
{
    const QString path = savedialog::askOpenPath(m_window, designOpen, folder());
    if (!path.isEmpty())
        open(path);
}

void DesignFiles::open(const QString &path)
{
    const designfile::ReadOutcome outcome = designfile::readDesignFile(path);
    if (const auto *failure = std::get_if<designfile::Failure>(&outcome)) {
        m_showMessage(designfile::openFailureText(path, *failure), qint16(MessageStyle::Exclamation),
                      QString::fromUtf8(designfile::openFailureTitle.data(), qsizetype(designfile::openFailureTitle.size())));
        return;
    }
    m_lastFolder = QFileInfo(path).absolutePath();
    emit opened(std::get<designfile::Design>(outcome));
}

QString DesignFiles::draggedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return {};
    return data->urls().first().toLocalFile();
}

void DesignFiles::showSaveFailure(const QString &path, const QString &reason)
{
    m_showMessage(QStringLiteral("Расчёт не сохранён в файл «%1»: %2.").arg(QDir::toNativeSeparators(path), reason),
                  qint16(MessageStyle::Exclamation), QStringLiteral("Ошибка записи:"));
}
