/*
 * Walks a JSON text once by recursive descent, carrying the path of the current member down the
 * calls and gathering number tokens and the first ambiguity in one Scan. The next byte decides the
 * branch in value; objects and arrays call it back with a longer path, and all share one position
 * that moves only forward. Grammar is hardly checked, so scan relies on text a JSON parser has
 * already accepted. The UTF-16 test and the token lookup work on raw bytes and need no such
 * promise.
 */
#include "storage/jsontext.h"

#include <QSet>

namespace jsontext {
namespace {

bool isNumberByte(char c)
{
    // The exponent letter counts here as well as among the word bytes, so «1.5e-3» stays one
    // token.
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

bool isWordByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Walks a text already known to be well-formed JSON, one value at a time.
class Scanner
{
public:
    explicit Scanner(const QByteArray &json) : m_json(json)
    {
        // Past a UTF-8 byte-order mark: left in place, its first byte would match no kind of value
        // and the scan would come back empty.
        if (m_json.startsWith("\xEF\xBB\xBF"))
            m_at = 3;
    }

    Scan run()
    {
        // The root has the empty path, so its members are named without a leading dot.
        value({});
        return std::move(m_scan);
    }

private:
    char peek()
    {
        while (m_at < m_json.size() && (m_json[m_at] == ' ' || m_json[m_at] == '\t' || m_json[m_at] == '\n'
                                        || m_json[m_at] == '\r'))
            ++m_at;
        // NUL stands for the end of the text; it matches no bracket, quote or comma the callers
        // look for.
        return m_at < m_json.size() ? m_json[m_at] : '\0';
    }

    void value(const QString &path)
    {
        switch (peek()) {
        case '{':
            object(path);
            break;
        case '[':
            array(path);
            break;
        case '"':
            text();
            break;
        default: {
            const qsizetype start = m_at;
            while (m_at < m_json.size() && (isNumberByte(m_json[m_at]) || isWordByte(m_json[m_at])))
                ++m_at;
            // A JSON number begins with a digit or a minus, while true, false and null begin with
            // a letter and are passed over. Inserting again under the same path replaces the
            // earlier number.
            if (m_at > start && !isWordByte(m_json[start]))
                m_scan.numbers.insert(path, m_json.mid(start, m_at - start));
            break;
        }
        }
    }

    void object(const QString &path)
    {
        ++m_at; // {
        QSet<QString> names;
        while (!m_failed && peek() == '"') {
            const QString name = text();
            const QString member = path.isEmpty() ? name : path + u'.' + name;
            if (!m_scan.ambiguity) {
                if (name.contains(QChar(u'\0')))
                    m_scan.ambiguity = Ambiguity{Ambiguity::Kind::Nul, QString(member).replace(QChar(u'\0'), QStringLiteral("\\u0000"))};
                else if (names.contains(name))
                    m_scan.ambiguity = Ambiguity{Ambiguity::Kind::Twice, member};
            }
            names.insert(name);
            // The flag ends the loops of every enclosing object and array, not just this one.
            if (peek() != ':')
                return fail();
            ++m_at;
            value(member);
            if (peek() == ',')
                ++m_at;
        }
        if (peek() == '}')
            ++m_at;
    }

    void array(const QString &path)
    {
        ++m_at; // [
        // The size test is needed besides the bracket test: at the end of the text peek gives NUL,
        // which is not a bracket, and the loop would never stop.
        for (qsizetype index = 0; !m_failed && peek() != ']' && m_at < m_json.size(); ++index) {
            value(path + u'[' + QString::number(index) + u']');
            if (peek() == ',')
                ++m_at;
        }
        if (peek() == ']')
            ++m_at;
    }

    // A string, its escapes decoded; the position after its closing quote.
    QString text()
    {
        ++m_at; // "
        QByteArray utf8;
        QString decoded;
        // Plain bytes are decoded in runs, because one UTF-8 character may span several bytes.
        // Each escape flushes the run before it, which keeps the order.
        const auto flush = [&] {
            decoded += QString::fromUtf8(utf8);
            utf8.clear();
        };
        while (m_at < m_json.size() && m_json[m_at] != '"') {
            const char c = m_json[m_at++];
            if (c != '\\') {
                utf8 += c;
                continue;
            }
            if (m_at >= m_json.size())
                break;
            const char escaped = m_json[m_at++];
            flush();
            switch (escaped) {
            case 'b': decoded += u'\b'; break;
            case 'f': decoded += u'\f'; break;
            case 'n': decoded += u'\n'; break;
            case 'r': decoded += u'\r'; break;
            case 't': decoded += u'\t'; break;
            case 'u': {
                bool ok = false;
                // One escape is one UTF-16 unit; a character beyond the basic plane comes as two
                // escapes, whose surrogates join when appended in turn.
                const uint unit = m_json.mid(m_at, 4).toUInt(&ok, 16);
                m_at += 4;
                if (ok)
                    decoded += QChar(char16_t(unit));
                break;
            }
            // The quote, the backslash and the slash stand for themselves.
            default: decoded += QLatin1Char(escaped); break;
            }
        }
        flush();
        ++m_at; // "
        return decoded;
    }

    void fail() { m_failed = true; }

    // Held by reference: the bytes must outlive the scanner, as they do in scan.
    const QByteArray &m_json;
    qsizetype m_at = 0;
    bool m_failed = false;
    Scan m_scan;
};

} // namespace

Scan scan(const QByteArray &json)
{
    return Scanner(json).run();
}

bool looksUtf16(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return true;
    // Without a mark: the NUL half of each ASCII character, «{\0"\0» or «\0{\0"».
    if (bytes.size() < 4)
        return false;
    const auto zero = [&bytes](int i) { return bytes[i] == '\0'; };
    return (!zero(0) && zero(1) && !zero(2) && zero(3)) || (zero(0) && !zero(1) && zero(2) && !zero(3));
}

QByteArray tokenAt(const QByteArray &json, qsizetype offset)
{
    // Clamped so that an offset past the end looks back from the last byte. In «[NaN]» offset 2
    // grows to the range 1 to 4 and gives «NaN».
    offset = std::min(offset, json.size());
    qsizetype start = offset;
    while (start > 0 && (isNumberByte(json[start - 1]) || isWordByte(json[start - 1])))
        --start;
    qsizetype end = offset;
    while (end < json.size() && (isNumberByte(json[end]) || isWordByte(json[end])))
        ++end;
    return json.mid(start, end - start);
}

} // namespace jsontext
