/*
 * Carries a winding job from the command line to a file in three steps: the arguments become a
 * request, the design file becomes a pressed plan and then the job's bytes, and the bytes are
 * written. Each step gives either its result or a Russian reason, and run() stops at the first
 * reason. The job's path is therefore not touched until all its bytes are ready. A reason ends on
 * standard error with status 1.
 */
#include "files/jobcommand.h"

#include "files/designfiles.h"
#include "files/windingjobs.h"
#include "press.h"
#include "storage/designformat.h"
#include "storage/savewriter.h"
#include "storage/systemreasons.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdio>
#include <optional>
#include <variant>
#include <vector>

namespace jobcommand {
namespace {

// What the command line asks for; a switch that is not given leaves its default in options.
struct Request {
    QString design;
    QString job;
    kalyx::WindingJobOptions options;
};

const QString usage = QStringLiteral("kalyx --winding-job РАСЧЁТ.kalyx ЗАДАНИЕ.gcode [--speed N] [--no-layer-pauses]");

// The request, or why the command line is not one.
std::variant<Request, QString> readRequest(int argc, const char *const *argv)
{
    Request request;
    QStringList files;
    bool optionsEnded = false;
    // Starts at 1, past the program's own name.
    for (int i = 1; i < argc; ++i) {
        const QString argument = QFile::decodeName(argv[i]);
        if (optionsEnded) {
            files << argument;
        } else if (argument == u"--") {
            optionsEnded = true; // what follows is a file even when it starts with a dash
        } else if (argument == QLatin1StringView(option)) {
            // Skipped wherever it stands before "--"; asked() looks for it by the same rule.
            continue;
        } else if (argument == u"--no-layer-pauses") {
            request.options.layerPauses = false;
        } else if (argument == u"--speed" || argument.startsWith(u"--speed=")) {
            // For "--speed=300" this is "300"; for "--speed=3=4" it is "3=4", which toInt refuses.
            // For a bare "--speed" it is empty and the next argument takes its place.
            QString value = argument.section(u'=', 1);
            if (!argument.contains(u'=')) {
                // Moves i onto the value, so that the loop does not go on to count it as a file.
                // The argument after "--speed" is taken whatever it looks like, even "--".
                if (++i == argc)
                    return QStringLiteral("после «--speed» не указана скорость");
                value = QFile::decodeName(argv[i]);
            }
            // toInt gives 0 for text that is no number, so the flag is what tells a failure from a
            // real 0. Both ends of the range are allowed, and of several speeds the last one
            // holds.
            bool read = false;
            const int speed = value.toInt(&read);
            if (!read || speed < kalyx::jobSpeedRange.minimum || speed > kalyx::jobSpeedRange.maximum)
                return QStringLiteral("скорость «%1» не годится: нужно целое число витков в минуту от %2 до %3")
                    .arg(value)
                    .arg(kalyx::jobSpeedRange.minimum)
                    .arg(kalyx::jobSpeedRange.maximum);
            request.options.speed = speed;
        } else if (argument.startsWith(u"--") && argument.size() > 2) {
            return QStringLiteral("не понят параметр «%1»").arg(argument);
        } else {
            // A single dash does not make an option: "-x" lands here as a file name.
            files << argument;
        }
    }
    // Exactly two names, told apart by their order alone: the design first, the job second.
    if (files.size() != 2 || files[0].isEmpty() || files[1].isEmpty())
        return QStringLiteral("нужны два файла, расчёт и задание: %1").arg(usage);
    request.design = files[0];
    request.job = files[1];
    return request;
}

// The design's coil as the window plans it on opening the file: the fields
// pressed with the assumptions and extra windings, then the file's own turns
// and wires; or why it has no job.
std::variant<QByteArray, QString> jobOf(const Request &request)
{
    const designfile::ReadOutcome read = designfile::readDesignFile(request.design, DesignFiles::wording());
    if (const auto *failure = std::get_if<designfile::Failure>(&read))
        return designfile::openFailureText(request.design, designfile::reasonText(*failure));
    const designfile::Design &design = std::get<designfile::Design>(read);

    // Keeps the encoded bytes alive to the end of the function, because texts is filled from
    // pointers into them and calculate() reads it further down.
    std::array<QByteArray, 7> utf8;
    kalyx::FieldTexts texts;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        utf8[i] = design.fields[i].toUtf8();
        texts[i] = {utf8[i].constData(), std::size_t(utf8[i].size())};
    }
    // The decimal point of the system's locale, so the press is told the separator of the machine
    // it runs on. It is a named variable because its pointer is passed on.
    const QByteArray separator = QLocale::system().decimalPoint().toUtf8();
    // The file's own turns and wires and winding II's tap planned with the press, once.
    const std::vector<kalyx::SetFigures> figures(design.set.begin(), design.set.end());
    kalyx::PressOutcome outcome = kalyx::calculate(texts, design.coreType, design.thickness,
                                                   {separator.constData(), std::size_t(separator.size())},
                                                   design.assumptions, design.windings, figures, design.secondaryTapped);
    if (const auto *failure = std::get_if<kalyx::InputFailure>(&outcome))
        return QStringLiteral("расчёт из файла «%1» не проходит проверку: %2")
            .arg(QDir::toNativeSeparators(request.design), QString::fromUtf8(failure->message));
    const kalyx::DesignReport &report = std::get<kalyx::DesignReport>(outcome);
    // Checked before jobBytes is called, so a job is made only from a plan without a refusal.
    if (const kalyx::JobRefusal refusal = kalyx::jobRefusal(report.plan); refusal != kalyx::JobRefusal::None)
        return QStringLiteral("задание по расчёту из файла «%1» не записано: %2.")
            .arg(QDir::toNativeSeparators(request.design), QString::fromStdString(kalyx::jobRefusalText(refusal)));
    return windingjobs::jobBytes(report, design.windings, request.options, design.secondaryTapped);
}

// Why the job is not written at its path; empty once it is.
QString write(const QString &path, const QByteArray &job)
{
    // The path is looked at once, and the same look is judged, written to and used to word the
    // failure. Unlike savedialog::chooseTarget, nobody is asked about replacing an existing file,
    // and the name gets no suffix.
    const savetarget::Seen seen = savetarget::seenAt(path);
    QString failure = savetarget::refusal(seen.target);
    if (failure.isEmpty())
        failure = savetarget::failureText(seen, savetarget::writeFile(seen, job));
    if (failure.isEmpty())
        return {};
    return QStringLiteral("задание не сохранено в файл «%1»: %2.").arg(QDir::toNativeSeparators(path), failure);
}

// Returns the exit status, so that run() can report and leave in one statement.
int fail(const QString &reason)
{
    std::fputs(("kalyx: " + reason + u'\n').toUtf8().constData(), stderr);
    std::fflush(stderr);
    return 1;
}

} // namespace

bool asked(int argc, const char *const *argv)
{
    // Stops at "--": in "kalyx -- --winding-job" the second argument is a file name, and the
    // answer is false.
    for (int i = 1; i < argc && QLatin1StringView(argv[i]) != QLatin1StringView("--"); ++i)
        if (QLatin1StringView(argv[i]) == QLatin1StringView(option))
            return true;
    return false;
}

int run(int argc, const char *const *argv)
{
    // Stands ahead of the first file access, so that it is in force for every reason given later.
    savetarget::systemReasonsInUtf8();
    const std::variant<Request, QString> request = readRequest(argc, argv);
    // Only the argument reasons are fragments that need this opening and a full stop; those of
    // jobOf() and write() arrive as whole sentences.
    if (const auto *wrong = std::get_if<QString>(&request))
        return fail(QStringLiteral("задание не записано: %1.").arg(*wrong));
    const std::variant<QByteArray, QString> job = jobOf(std::get<Request>(request));
    if (const auto *refused = std::get_if<QString>(&job))
        return fail(*refused);
    if (const QString failure = write(std::get<Request>(request).job, std::get<QByteArray>(job)); !failure.isEmpty())
        return fail(failure);
    return 0;
}

} // namespace jobcommand
