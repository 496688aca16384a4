#pragma once

// A design kept in a file: the seven field texts as typed, the core type and
// the sheet thickness, the winding assumptions, the extra windings and the
// winder's own turns and wires, as a UTF-8 JSON document («.kalyx»):
//
//   path --readDesignFile (checks, then the bytes)--> readDesign --> Design
//   Design --writeDesign--> bytes
//
// Reading either gives the whole design or refuses the file with a reason the
// user reads; nothing of a refused file is taken. Members a reader does not
// know are skipped, so that a later version may add some; a missing member
// takes the value a new window starts with. QtCore alone, so that a fuzz
// target reads files as the program does.

#include "assumptions.h"
#include "setfigures.h"
#include "design.h"
#include "fieldrange.h"
#include "windings.h"
#include "windingset.h"
#include "wires.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace designfile {

inline constexpr std::string_view formatName = "kalyx-design";
inline constexpr int formatVersion = 1;
inline constexpr char fileSuffix[] = ".kalyx";

// Files larger than this are refused before a byte is read: a design takes a
// few kilobytes.
inline constexpr qint64 maxFileMegabytes = 1;
inline constexpr qint64 maxFileSize = maxFileMegabytes * 1024 * 1024;
// The longest text a field of the main window holds, in UTF-16 units, and so
// the longest a file may give it: what the window saves, it opens again.
inline constexpr qsizetype maxFieldLength = 32767;

// Winding 1 is the primary, 2 the main window's secondary, 3 to 6 the extras.
inline constexpr int windingCount = 2 + kalyx::maxExtraWindings;

struct Design {
    std::array<QString, 7> fields; // Text1 to Text7 as typed
    kalyx::CoreType coreType = kalyx::CoreType::ShellLaminated;
    kalyx::SheetThickness thickness = kalyx::SheetThickness::Sheet0_08;
    kalyx::PlanAssumptions assumptions;
    bool secondaryTapped = false;               // winding II's centre tap
    std::vector<kalyx::ExtraWinding> windings; // at most kalyx::maxExtraWindings
    // The figures the winder set himself, winding 1 first; a tapped winding's turns even.
    std::array<kalyx::SetFigures, windingCount> set;

    friend bool operator==(const Design &, const Design &) = default;
};

// The file's name of each assumption, in the order of kalyx::assumptionFields,
// which holds what its field accepts.
inline constexpr auto assumptionNames = std::to_array<std::string_view>({
    "bobbinWall", "coreWrap", "interlayer", "interwinding", "outerWrap",
    "packWidth", "packHeight", "temperature", "ambient", "reserve",
});
static_assert(assumptionNames.size() == kalyx::assumptionCount, "a member name for every assumption");

// Why a file is refused.
enum class Refusal {
    NotReadable,
    NameNotUtf8,     // the path came with a name that is not UTF-8: it leads nowhere
    Folder,
    NotRegularFile,  // a FIFO, a device or a socket
    TooLarge,
    Empty,
    Utf16,
    NotUtf8,         // the byte in the detail
    CutShort,        // the file's size in the detail
    NotJson,         // where the parse stopped in the detail
    NumberTooLarge,  // a number beyond a double's range, as written, in the detail
    NotNumber,       // NaN or Infinity, as written, in the detail
    Ambiguous,       // a member named twice in one object, in the member
    NulInName,       // a member's name holding a NUL, in the member
    NotObject,
    NotDesign,       // `format` missing or not ours
    NoVersion,
    UnknownVersion,  // below 1
    NewerVersion,
    WrongType,       // the member in the subject, the kind expected in the detail
    UnknownCore,     // the text in the detail
    UnknownThickness,
    FieldTooLong,
    OutOfRange,      // its value as written in the detail, the range
    NotWhole,        // a count of turns with a fraction, as written, in the detail
    TooManyWindings, // their count in the detail
    NoSuchWinding,   // the winding a `set` entry names, in the detail
    WindingSetTwice,
    UnknownWire,     // the text in the detail
};

struct Failure {
    Refusal refusal = Refusal::NotJson;
    QString member;  // the member, as the file names it: «set[0].turns»
    QString subject; // what the window calls it: «Обмотка II, свои витки»; empty where it has no name there
    QString detail;  // a text or a number as the file writes it
    int systemError = 0;       // NotReadable: the system's code (readfile::Failure)
    kalyx::FieldRange range{}; // OutOfRange: what the field accepts
};

// What the main window calls the members it shows: the captions of Text1 to
// Text7 and of the two option groups. A member without a name here is called
// by its name in the file.
struct Wording {
    std::array<QString, 7> fields;
    QString core;
    QString thickness;
};

using ReadOutcome = std::variant<Design, Failure>;

// The bytes of a file as a design.
ReadOutcome readDesign(const QByteArray &bytes, const Wording &wording = {});

// The file at the path as a design: it must be a regular file (or a link to
// one) that may be read and holds at most maxFileSize bytes, all checked before
// its content is read; a FIFO is opened without waiting for a writer.
ReadOutcome readDesignFile(const QString &path, const Wording &wording = {});

// The design as the file holds it, indented, in UTF-8.
QByteArray writeDesign(const Design &design);

// Why the file is refused, in Russian, as the user reads it after the file's name.
QString reasonText(const Failure &failure);

// The box of a refused file: its title, and its text naming the file and the reason.
inline constexpr std::string_view openFailureTitle = "Ошибка открытия файла";
QString openFailureText(const QString &path, const QString &reason);

// The text of a wire's nominal diameter in the file, as the standard table writes it: "0.250".
QString wireText(std::size_t wire);

// A number as a field with those decimals holds it: rounded to them, as the
// text the field shows reads back.
double asField(double value, const kalyx::FieldRange &range);

} // namespace designfile
