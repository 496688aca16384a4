/*
 * Turns the current design into the bytes of a file and takes such a file back in, reporting
 * failures through the message callback. Saving merges the last press with the current settings,
 * asks for a target and writes it. The open dialog, a single dropped file and direct callers meet
 * in openPath, which parses the file, runs the press's own input checks on it and only then emits
 * opened. Both directions share the remembered folder, which moves only after a success and sets
 * where the next dialog starts.
 */
#include "files/designfiles.h"

#include "design/currentdesign.h"
#include "design.h"
#include "storage/designformat.h"
#include "app/form.h"
#include "files/designsheet.h"
#include "app/message.h"
#include "files/savedialog.h"
#include "storage/savefolders.h"
#include "storage/savewriter.h"
#include "storage/systemreasons.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <new>
#include <optional>
#include <utility>

namespace {

// Made at first use, as the dialogs are.
const savedialog::FileKind &designSave()
{
    static const savedialog::FileKind kind{"designFileDialog", QStringLiteral("Сохранить расчёт"),
                                           QStringLiteral("Расчёт трансформатора (*%1)").arg(designfile::fileSuffix),
                                           QString::fromLatin1(designfile::fileSuffix)};
    return kind;
}

const savedialog::FileKind &designOpen()
{
    // Calling designSave() here builds that kind first, so the filter and suffix are the same in
    // both dialogs whichever is used first.
    static const savedialog::FileKind kind{"designFileDialog", QStringLiteral("Открыть расчёт"), designSave().filter,
                                           designSave().suffix};
    return kind;
}

// The last press's inputs with the assumptions and the extra windings in force.
designfile::Design designOf(const LastDesign &last, const CurrentDesign &current)
{
    // Two sources meet here: fields, core type and thickness come from the last press, so edits
    // made in the form since then are not saved, while the rest is taken as it stands now.
    designfile::Design design;
    design.fields = last.fields;
    design.coreType = last.report.input.coreType;
    design.thickness = last.report.input.sheetThickness;
    design.assumptions = current.assumptions();
    design.secondaryTapped = current.secondaryTapped();
    design.windings = current.extraWindings();
    // Those of the windings there are: the file names no other.
    const std::vector<kalyx::SetFigures> &figures = current.setFigures();
    // The bound is the smaller of the figures held and two plus the extra windings: with one extra
    // winding at most three are copied. Entries of set beyond that keep their initial values.
    std::copy_n(figures.begin(), std::min(figures.size(), 2 + design.windings.size()), design.set.begin());
    return design;
}

// A caption as a reason names it: without its colon and doubled blanks,
// «Максимальный ток нагрузки (А)».
QString named(const QString &caption)
{
    QString words = caption.simplified();
    // Only one colon is cut. The trim afterwards matters where a blank stood before it: «Ток  (А)
    // :» becomes «Ток (А) :», then «Ток (А) », then «Ток (А)».
    if (words.endsWith(u':'))
        words.chop(1);
    return words.trimmed();
}

} // namespace

const designfile::Wording &DesignFiles::wording()
{
    // Built once, at the first call. The names keep the order of form::fields, which pressRefusal
    // relies on when it looks one up by field index.
    static const designfile::Wording words = [] {
        designfile::Wording w;
        for (std::size_t i = 0; i < form::fields.size(); ++i)
            w.fields[i] = named(form::text(form::fields[i].caption));
        w.core = form::spokenHeading(form::Frame::Core);
        w.thickness = form::spokenHeading(form::Frame::Thickness);
        return w;
    }();
    return words;
}

namespace {

// Why a design's fields would fail the press, as «Расчёт» would say it, with
// the field's caption and its text: a file is checked whole before it changes
// the window. Empty when every check passes.
QString pressRefusal(const designfile::Design &design)
{
    // These arrays own the bytes that the views in texts refer to, so they must outlive the
    // reading of the input; a temporary inside the loop would leave the views dangling.
    std::array<QByteArray, 7> utf8;
    kalyx::FieldTexts texts;
    for (std::size_t i = 0; i < design.fields.size(); ++i) {
        utf8[i] = design.fields[i].toUtf8();
        texts[i] = form::utf8View(utf8[i]);
    }
    // The separator the press will read them with.
    const QByteArray separator = QLocale().decimalPoint().toUtf8();
    const kalyx::DesignInput input =
        kalyx::readInput(texts, design.coreType, design.thickness, form::utf8View(separator));
    const kalyx::InputCheck check = kalyx::checkInput(input);
    if (check == kalyx::InputCheck::Passed)
        return {};
    // Asked only once Passed is ruled out, since the result indexes both the design's texts and
    // the wording.
    const auto field = std::size_t(kalyx::checkField(check));
    // Elided, as the file's texts are in its other reasons.
    constexpr qsizetype longest = 40;
    const QString &text = design.fields[field];
    // A text of 40 characters is shown whole; one of 41 becomes its first 40 and an ellipsis. All
    // three values go into one arg call, so a «%3» inside the file's own text is not taken for a
    // placeholder.
    return QStringLiteral("%1: «%2» — %3")
        .arg(DesignFiles::wording().fields[field], text.size() <= longest ? text : text.left(longest) + QChar(u'…'),
             form::text(kalyx::checkMessage(check, kalyx::brokenBound(input, check))));
}

} // namespace

// The window is the QObject parent and deletes this object with itself. The design is held by
// reference, so it has to outlive this object.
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
    QString offered = designsheet::suggestedName(last->report) + designSave().suffix;
    // Without a usable folder the bare file name is offered.
    if (const QString in = folder(); !in.isEmpty())
        offered = QDir(in).filePath(offered);
    const std::optional<savetarget::Seen> asked = savedialog::chooseTarget(
        m_window, designSave(), [this](const QString &suggested) { return savedialog::askSavePath(m_window, designSave(), suggested); },
        offered, [this](const QString &target, const QString &reason) { showSaveFailure(target, reason); });
    if (!asked)
        return;
    QString failure;
    // Both building the bytes and writing them are covered, so running out of memory in either
    // ends in the same box as a failed write.
    try {
        const QByteArray bytes = designfile::writeDesign(designOf(*last, m_design));
        failure = savetarget::failureText(*asked, savetarget::writeFile(*asked, bytes));
    } catch (const std::bad_alloc &) {
        // Under a bound on its memory the program goes on, and the design with it.
        failure = QStringLiteral("не хватило памяти (%1)").arg(savetarget::systemReason(ENOMEM));
    }
    if (!failure.isEmpty()) {
        showSaveFailure(asked->path, failure);
        return;
    }
    // Reached only after a complete write: a cancelled or failed save leaves the remembered folder
    // alone.
    m_lastFolder = QFileInfo(asked->path).absolutePath();
}

void DesignFiles::openChosen()
{
    const QString path = savedialog::askOpenPath(m_window, designOpen(), folder());
    if (!path.isEmpty())
        openPath(path);
}

void DesignFiles::openPath(const QString &path)
{
    // A file can be refused twice over: here when it can't be read as a design, and below when its
    // values would not pass the press.
    const designfile::ReadOutcome outcome = designfile::readDesignFile(path, DesignFiles::wording());
    if (const auto *failure = std::get_if<designfile::Failure>(&outcome)) {
        showOpenFailure(path, designfile::reasonText(*failure));
        return;
    }
    const auto &design = std::get<designfile::Design>(outcome);
    if (const QString refused = pressRefusal(design); !refused.isEmpty()) {
        showOpenFailure(path, refused);
        return;
    }
    m_lastFolder = QFileInfo(path).absolutePath();
    // The reference points into outcome, which ends with this method; a directly connected slot
    // must copy what it wants to keep.
    emit opened(design);
}

void DesignFiles::showOpenFailure(const QString &path, const QString &reason)
{
    m_showMessage(designfile::openFailureText(path, reason), qint16(MessageStyle::Exclamation),
                  QString::fromUtf8(designfile::openFailureTitle.data(), qsizetype(designfile::openFailureTitle.size())));
}

bool DesignFiles::carriesFiles(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    // One local file among the links is enough; openDropped later leaves the others out.
    return std::any_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); });
}

void DesignFiles::openDropped(const QList<QUrl> &urls)
{
    QStringList files;
    for (const QUrl &url : urls)
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    // Only local files count: one file dropped with a web link still opens, and a drop without any
    // local file ends silently.
    if (files.size() == 1) {
        openPath(files.first());
        return;
    }
    if (files.size() > 1)
        m_showMessage(QStringLiteral("Перетащено файлов: %1. Расчёт открывается из одного файла за раз: "
                                     "перетащите один файл.").arg(files.size()),
                      qint16(MessageStyle::Exclamation),
                      QString::fromUtf8(designfile::openFailureTitle.data(), qsizetype(designfile::openFailureTitle.size())));
}

void DesignFiles::showSaveFailure(const QString &path, const QString &reason)
{
    m_showMessage(QStringLiteral("Расчёт не сохранён в файл «%1»: %2.").arg(QDir::toNativeSeparators(path), reason),
                  qint16(MessageStyle::Exclamation), QStringLiteral("Ошибка записи:"));
}
