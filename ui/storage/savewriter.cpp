/*
 * Decides whether a chosen path may still be written, and words the outcome of a write for the
 * user. Both functions measure against the Seen taken when the user was asked: changedSince
 * compares it with a fresh look, and failureText uses it to tell creating from replacing.
 */
#include "storage/savewriter.h"

#include "storage/systemreasons.h"

namespace savetarget {

std::optional<WriteResult> changedSince(const Seen &asked)
{
    const Seen now = seenAt(asked.path);
    // A link that led to a.pdf and now leads to b.pdf is still a File and a link, but the
    // differing file makes it a change.
    const bool same = now.target == Target::Missing
                      || (now.target == Target::File && asked.target == Target::File && now.link == asked.link
                          && (!now.link || now.file == asked.file));
    if (same)
        return std::nullopt;
    WriteResult result;
    result.step = WriteStep::Changed;
    result.now = now.target;
    return result;
}

QString failureText(const Seen &asked, const WriteResult &result)
{
    QString what;
    switch (result.step) {
    case WriteStep::Done:
        return {};
    case WriteStep::Changed:
        // Refusal is empty for Missing and File, so those fall through to the general sentence.
        if (const QString refused = refusal(result.now); !refused.isEmpty())
            return refused;
        return QStringLiteral("за это время на этом месте появился другой файл");
    case WriteStep::Create:
        // The temporary file beside one that is there: the file is not replaced.
        what = asked.target == Target::File ? QStringLiteral("не удалось заменить файл")
                                            : QStringLiteral("не удалось создать файл");
        break;
    case WriteStep::Write:
        what = QStringLiteral("не удалось записать файл");
        break;
    case WriteStep::Replace:
        what = asked.target == Target::Missing ? QStringLiteral("не удалось создать файл")
                                               : QStringLiteral("не удалось заменить файл");
        break;
    }
    // With error 0, Qt's words fill the brackets.
    return what + QStringLiteral(" (") + (result.error != 0 ? systemReason(result.error) : result.qtReason) + u')';
}

} // namespace savetarget
