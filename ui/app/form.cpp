/*
 * Turns the UTF-8 captions of the form's tables into Qt strings, headings and spoken names, each
 * built on the simpler one before it.
 */
#include "app/form.h"

#include <QByteArray>
#include <QString>

#include <algorithm>

namespace form {

QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

// Points into the array's own storage, so the array must outlive the view unchanged.
std::string_view utf8View(const QByteArray &bytes) { return std::string_view(bytes.constData(), std::size_t(bytes.size())); }

// Never pass Frame::Client: the search result is dereferenced without a check.
const FrameItem &frame(Frame which)
{
    // Every frame but the client area is in the table.
    return *std::find_if(frames.begin(), frames.end(), [which](const FrameItem &item) { return item.frame == which; });
}

QString heading(Frame which) { return text(frame(which).caption).trimmed(); }

QString spokenHeading(Frame which)
{
    QString spoken = heading(which);
    if (spoken.endsWith(u':'))
        spoken.chop(1);
    // «Первичная обмотка :» without its colon still ends in a blank.
    return spoken.trimmed();
}

QString spokenCaption(const ResultItem &result, bool allWindings)
{
    // The local name hides the function, hence the form:: qualifier.
    const QString caption = text(form::caption(result, allWindings));
    if (result.frame == Frame::Results)
        return caption;
    // " Первичная обмотка : " becomes "Первичная обмотка, " before the caption.
    return spokenHeading(result.frame) + QStringLiteral(", ") + caption;
}

} // namespace form
