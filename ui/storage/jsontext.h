#pragma once

// What Qt's JSON reader passes over in a design file's text, so that a
// reason can quote the file as it is written and an ambiguous file is
// refused: each number as written («9223372036854775807», not the double it
// reads as), a member named twice in one object, a name holding a NUL, a
// text that is not UTF-8 but UTF-16, and the number or word where the JSON
// reader stopped. QtCore alone.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace jsontext {

// Every number of a well-formed JSON text under its member's path as the
// design file's reasons name it: «assumptions.reserve», «set[0].turns».
using Numbers = QHash<QString, QByteArray>;

// A member that makes the object it is in ambiguous.
struct Ambiguity {
    enum class Kind { Twice, Nul } kind = Kind::Twice;
    QString member; // its path, the NUL written as «\u0000»
};

struct Scan {
    Numbers numbers;
    std::optional<Ambiguity> ambiguity; // the first one
};

// Scans a text that Qt's JSON reader took whole.
Scan scan(const QByteArray &json);

// Whether the bytes are a text in UTF-16: a byte-order mark of UTF-16, or
// the NUL bytes of UTF-16 between its first two characters, which no UTF-8
// JSON text holds.
bool looksUtf16(const QByteArray &bytes);

// The number or the bare word (NaN, Infinity) around a byte offset where the
// JSON reader stopped; empty when none stands there.
QByteArray tokenAt(const QByteArray &json, qsizetype offset);

} // namespace jsontext
