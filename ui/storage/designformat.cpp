#include "storage/designformat.h"

#include "figuretext.h"
#include "storage/jsontext.h"
#include "storage/readfile.h"
#include "storage/savelook.h"
#include "storage/systemreasons.h"
#include "storage/windingnames.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLatin1StringView>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace designfile {
namespace {

// The members of the file, in the order of the design's arrays and enums.
constexpr std::array<std::string_view, 7> fieldNames = {"U1", "U2", "I2", "A", "B", "C", "H"};
constexpr std::array<std::string_view, 3> coreNames = {"shell-laminated", "shell-tape", "ring"};
constexpr std::array<std::string_view, 5> thicknessNames = {"0.08", "0.1", "0.15", "0.2", "0.35"};

// A winding's voltage, current and tap as the file names them.
constexpr std::string_view voltageName = "voltage";
constexpr std::string_view currentName = "current";
constexpr std::string_view tapName = "tap";
// Winding II's tap, beside the windings after it.
constexpr std::string_view secondaryTapName = "secondaryTap";

// What a member of the wrong type should have been, as the reason says it.
enum class Kind { Object, List, Text, Number, Truth };

QString kindText(Kind kind)
{
    switch (kind) {
    case Kind::Object:
        return QStringLiteral("объектом");
    case Kind::List:
        return QStringLiteral("списком");
    case Kind::Text:
        return QStringLiteral("строкой");
    case Kind::Number:
        return QStringLiteral("числом");
    case Kind::Truth:
        return QStringLiteral("значением true или false");
    }
    return {};
}

QLatin1StringView key(std::string_view name)
{
    return QLatin1StringView(name.data(), qsizetype(name.size()));
}

QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString member(const QString &parent, std::string_view name)
{
    return parent.isEmpty() ? QString(key(name)) : parent + u'.' + key(name);
}

QString item(const QString &list, qsizetype index)
{
    return list + u'[' + QString::number(index) + u']';
}

// The winder's own figures of a winding, as the reasons name them: «Обмотка II, свои витки».
constexpr std::string_view turnsWords = "свои витки";
constexpr std::string_view wireWords = "свой провод";

Failure wrongType(const QString &path, const QString &subject, Kind kind)
{
    return {Refusal::WrongType, path, subject, kindText(kind)};
}

bool hasKind(const QJsonValue &value, Kind kind)
{
    switch (kind) {
    case Kind::Object:
        return value.isObject();
    case Kind::List:
        return value.isArray();
    case Kind::Text:
        return value.isString();
    case Kind::Number:
        return value.isDouble();
    case Kind::Truth:
        return value.isBool();
    }
    return false;
}

// Reads the members of one object; the first refusal stops it and is kept.
// Numbers are quoted as the file writes them.
class Reader
{
public:
    Reader(const QJsonObject &object, QString path, const jsontext::Numbers &numbers)
        : m_object(object), m_path(std::move(path)), m_numbers(numbers)
    {
    }

    Reader inside(const QJsonObject &object, QString path) const { return Reader(object, std::move(path), m_numbers); }

    // The member when it is there and of the kind; an undefined value when it
    // is missing; a refusal when it is of another kind.
    QJsonValue find(std::string_view name, Kind kind, const QString &subject, std::optional<Failure> &failure) const
    {
        const QJsonValue value = m_object.value(key(name));
        if (value.isUndefined() || failure)
            return QJsonValue(QJsonValue::Undefined);
        if (!hasKind(value, kind)) {
            failure = wrongType(member(m_path, name), subject, kind);
            return QJsonValue(QJsonValue::Undefined);
        }
        return value;
    }

    // A number within the range, as its field holds it; the target is kept
    // when the member is missing.
    void number(std::string_view name, const kalyx::FieldRange &range, const QString &subject, double &target,
                std::optional<Failure> &failure) const
    {
        const QJsonValue value = find(name, Kind::Number, subject, failure);
        if (value.isUndefined())
            return;
        const double read = value.toDouble();
        if (!(read >= range.minimum && read <= range.maximum)) {
            failure = Failure{Refusal::OutOfRange, member(m_path, name), subject, written(name, read), 0, range};
            return;
        }
        target = asField(read, range);
    }

    // A number as the file writes it.
    QString written(std::string_view name, double value) const
    {
        const QByteArray literal = m_numbers.value(member(m_path, name));
        return literal.isEmpty() ? QString::number(value, 'g', 17) : QString::fromLatin1(literal);
    }

    QString path() const { return m_path; }

private:
    QJsonObject m_object;
    QString m_path;
    const jsontext::Numbers &m_numbers;
};

// A text as it comes back from the file once written: a lone surrogate, which
// UTF-8 cannot hold, is the replacement character from the start.
QString asWritten(const QString &text)
{
    return QString::fromUtf8(text.toUtf8());
}

void readFields(const Reader &root, const Wording &wording, Design &design, std::optional<Failure> &failure)
{
    const QJsonValue fields = root.find("fields", Kind::Object, {}, failure);
    if (fields.isUndefined())
        return;
    const Reader reader = root.inside(fields.toObject(), QStringLiteral("fields"));
    for (std::size_t i = 0; i < fieldNames.size() && !failure; ++i) {
        const QJsonValue value = reader.find(fieldNames[i], Kind::Text, wording.fields[i], failure);
        if (value.isUndefined())
            continue;
        const QString text = asWritten(value.toString());
        // In the units the field counts: a longer text would be cut there.
        if (text.size() > maxFieldLength) {
            failure = Failure{Refusal::FieldTooLong, member(reader.path(), fieldNames[i]), wording.fields[i], {}};
            return;
        }
        design.fields[i] = text;
    }
}

// One of the names, as the enum of the same order: the target is kept when
// the member is missing, and a text of none of them is refused.
template <class Enum, std::size_t count>
void readChoice(const Reader &root, std::string_view name, const QString &subject,
                const std::array<std::string_view, count> &names, Refusal unknown, Enum &target,
                std::optional<Failure> &failure)
{
    const QJsonValue value = root.find(name, Kind::Text, subject, failure);
    if (value.isUndefined())
        return;
    for (std::size_t i = 0; i < count; ++i)
        if (value.toString() == key(names[i])) {
            target = Enum(i);
            return;
        }
    failure = Failure{unknown, QString(key(name)), subject, value.toString()};
}

void readChoices(const Reader &root, const Wording &wording, Design &design, std::optional<Failure> &failure)
{
    readChoice(root, "core", wording.core, coreNames, Refusal::UnknownCore, design.coreType, failure);
    readChoice(root, "thickness", wording.thickness, thicknessNames, Refusal::UnknownThickness, design.thickness,
               failure);
}

void readAssumptions(const Reader &root, const Wording &, Design &design, std::optional<Failure> &failure)
{
    const QJsonValue assumptions = root.find("assumptions", Kind::Object, {}, failure);
    if (assumptions.isUndefined())
        return;
    const Reader reader = root.inside(assumptions.toObject(), QStringLiteral("assumptions"));
    for (std::size_t i = 0; i < kalyx::assumptionCount; ++i) {
        const kalyx::AssumptionField &field = kalyx::assumptionFields[i];
        reader.number(assumptionNames[i], field.range, utf8(kalyx::assumptionCaptions[i]),
                      design.assumptions.*field.member, failure);
    }
}

void readWindings(const Reader &root, const Wording &, Design &design, std::optional<Failure> &failure)
{
    const QJsonValue secondaryTap = root.find(secondaryTapName, Kind::Truth, windingnames::figureName(1, windingnames::tapHeading), failure);
    if (!secondaryTap.isUndefined())
        design.secondaryTapped = secondaryTap.toBool();
    const QJsonValue windings = root.find("windings", Kind::List, {}, failure);
    if (windings.isUndefined())
        return;
    const QJsonArray list = windings.toArray();
    if (list.size() > kalyx::maxExtraWindings) {
        failure = Failure{Refusal::TooManyWindings, QStringLiteral("windings"), {}, QString::number(list.size())};
        return;
    }
    for (qsizetype i = 0; i < list.size() && !failure; ++i) {
        const QString path = item(QStringLiteral("windings"), i);
        // Winding III is the first of the list.
        const auto index = std::size_t(i) + 2;
        if (!list[i].isObject()) {
            failure = wrongType(path, QStringLiteral("Обмотка ") + utf8(kalyx::windingNumerals[index]), Kind::Object);
            return;
        }
        const Reader reader = root.inside(list[i].toObject(), path);
        kalyx::ExtraWinding winding;
        reader.number(voltageName, kalyx::extraVoltageRange, windingnames::figureName(index, windingnames::voltageHeading), winding.voltage,
                      failure);
        reader.number(currentName, kalyx::extraCurrentRange, windingnames::figureName(index, windingnames::currentHeading), winding.current,
                      failure);
        const QJsonValue tap = reader.find(tapName, Kind::Truth, windingnames::figureName(index, windingnames::tapHeading), failure);
        if (!tap.isUndefined())
            winding.tapped = tap.toBool();
        design.windings.push_back(winding);
    }
}

// A nominal of the standard table, written as the file writes it.
std::optional<std::size_t> tableWire(const QString &text)
{
    bool read = false;
    const double nominal = text.toDouble(&read);
    const std::optional<std::size_t> wire = read ? kalyx::standardWireIndex(nominal) : std::nullopt;
    if (!wire || wireText(*wire) != text)
        return std::nullopt;
    return wire;
}

// The winding a set entry names, by its numeral when it is one of the six.
QString windingNamed(double number, const QString &written)
{
    if (number >= 1 && number <= kalyx::windingNumerals.size() && number == double(int(number)))
        return utf8(kalyx::windingNumerals[std::size_t(number) - 1]);
    return written;
}

void readSetEntry(const Reader &reader, Design &design, std::vector<bool> &named, std::optional<Failure> &failure)
{
    const QJsonValue winding = reader.find("winding", Kind::Number, {}, failure);
    if (failure)
        return;
    // Winding 1 and 2 are always there, an extra only when the file has it.
    const int windings = 2 + int(design.windings.size());
    const double number = winding.toDouble();
    if (winding.isUndefined() || !(number >= 1 && number <= windings) || number != double(int(number))) {
        failure = Failure{Refusal::NoSuchWinding, reader.path(), {},
                          winding.isUndefined() ? QString() : windingNamed(number, reader.written("winding", number))};
        return;
    }
    const auto index = std::size_t(number) - 1;
    if (named[index]) {
        failure = Failure{Refusal::WindingSetTwice, reader.path(), {}, windingNamed(number, {})};
        return;
    }
    named[index] = true;
    kalyx::SetFigures &figures = design.set[index];
    const QString turnsSubject = windingnames::figureName(index, turnsWords);
    if (const QJsonValue turns = reader.find("turns", Kind::Number, turnsSubject, failure); !turns.isUndefined()) {
        // A count the field cannot show is refused, not rounded without a word.
        if (const double read = turns.toDouble(); read != std::floor(read) && std::isfinite(read)) {
            failure = Failure{Refusal::NotWhole, member(reader.path(), "turns"), turnsSubject,
                              reader.written("turns", read)};
            return;
        }
        double read = 0;
        reader.number("turns", kalyx::setTurnsRange, turnsSubject, read, failure);
        // A tapped winding is two equal halves: an odd count goes up to the next even one, as its field takes it.
        const bool tapped = index == 1 ? design.secondaryTapped : index >= 2 && design.windings[index - 2].tapped;
        if (!failure)
            figures.turns = kalyx::wholeTurns(read, tapped);
    }
    const QString wireSubject = windingnames::figureName(index, wireWords);
    const QJsonValue wire = reader.find("wire", Kind::Text, wireSubject, failure);
    if (!wire.isUndefined()) {
        figures.wire = tableWire(wire.toString());
        if (!figures.wire)
            failure = Failure{Refusal::UnknownWire, member(reader.path(), "wire"), wireSubject, wire.toString()};
    }
}

void readSet(const Reader &root, const Wording &, Design &design, std::optional<Failure> &failure)
{
    const QJsonValue set = root.find("set", Kind::List, {}, failure);
    if (set.isUndefined())
        return;
    const QJsonArray list = set.toArray();
    std::vector<bool> named(windingCount, false);
    for (qsizetype i = 0; i < list.size() && !failure; ++i) {
        const QString path = item(QStringLiteral("set"), i);
        if (!list[i].isObject()) {
            failure = wrongType(path, {}, Kind::Object);
            return;
        }
        readSetEntry(root.inside(list[i].toObject(), path), design, named, failure);
    }
}

// The header: ours, and of a version this reader knows.
std::optional<Failure> checkHeader(const QJsonObject &root, const jsontext::Numbers &numbers)
{
    const auto written = [&numbers](double value) {
        const QByteArray literal = numbers.value(QStringLiteral("version"));
        return literal.isEmpty() ? QString::number(value, 'g', 17) : QString::fromLatin1(literal);
    };
    const QJsonValue format = root.value(QLatin1StringView("format"));
    if (!format.isString() || format.toString() != key(formatName))
        return Failure{Refusal::NotDesign, QStringLiteral("format"), {}, {}};
    const QJsonValue version = root.value(QLatin1StringView("version"));
    if (version.isUndefined())
        return Failure{Refusal::NoVersion, QStringLiteral("version"), {}, {}};
    if (!version.isDouble())
        return wrongType(QStringLiteral("version"), {}, Kind::Number);
    if (version.toDouble() > formatVersion)
        return Failure{Refusal::NewerVersion, QStringLiteral("version"), {}, written(version.toDouble())};
    if (version.toDouble() < formatVersion)
        return Failure{Refusal::UnknownVersion, QStringLiteral("version"), {}, written(version.toDouble())};
    return std::nullopt;
}

// A bound of a field as the program writes its figures, with the Russian decimal comma.
QString figure(double value)
{
    return utf8(kalyx::numberText(value, ","));
}

// Elided for the box: a long text in the file would fill the screen.
QString shortText(const QString &text)
{
    constexpr qsizetype longest = 40;
    return text.size() <= longest ? text : text.left(longest) + u'…';
}

// What the window calls a member given by its path, as far as a path alone
// tells: the fields, the two choices, the assumptions and the extra windings' figures.
QString subjectOf(const QString &path, const Wording &wording)
{
    for (std::size_t i = 0; i < fieldNames.size(); ++i)
        if (path == member(QStringLiteral("fields"), fieldNames[i]))
            return wording.fields[i];
    if (path == u"core")
        return wording.core;
    if (path == u"thickness")
        return wording.thickness;
    if (path == key(secondaryTapName))
        return windingnames::figureName(1, windingnames::tapHeading);
    for (std::size_t i = 0; i < kalyx::assumptionCount; ++i)
        if (path == member(QStringLiteral("assumptions"), assumptionNames[i]))
            return utf8(kalyx::assumptionCaptions[i]);
    for (int i = 0; i < kalyx::maxExtraWindings; ++i)
        for (const auto &[name, words] : {std::pair{voltageName, windingnames::voltageHeading}, std::pair{currentName, windingnames::currentHeading},
                                          std::pair{tapName, windingnames::tapHeading}})
            if (path == member(item(QStringLiteral("windings"), i), name))
                return windingnames::figureName(std::size_t(i) + 2, words);
    return {};
}

// Why Qt's JSON reader stopped, in the words of what is wrong with the file.
Failure notJson(const QByteArray &bytes, const QJsonParseError &error)
{
    qsizetype end = bytes.size();
    while (end > 0 && std::isspace(uchar(bytes[end - 1])))
        --end;
    if (end == 0)
        return Failure{Refusal::Empty, {}, {}, {}};
    if (jsontext::looksUtf16(bytes))
        return Failure{Refusal::Utf16, {}, {}, {}};
    if (error.error == QJsonParseError::IllegalUTF8String)
        return Failure{Refusal::NotUtf8, {}, {}, QString::number(error.offset)};
    if (error.error == QJsonParseError::IllegalNumber) {
        // A number the reader cannot hold, or a word JSON has no number for.
        const QByteArray token = jsontext::tokenAt(bytes, error.offset);
        const qsizetype digit = token.startsWith('-') || token.startsWith('+') ? 1 : 0;
        if (digit < token.size() && (std::isdigit(uchar(token[digit])) || token[digit] == '.')) {
            // A whole number that leaves a double's range, not merely one written wrong.
            char *stop = nullptr;
            errno = 0;
            std::strtod(token.constData(), &stop);
            if (stop == token.constData() + token.size() && errno == ERANGE)
                return Failure{Refusal::NumberTooLarge, {}, {}, QString::fromLatin1(token)};
        } else if (!token.isEmpty()) {
            return Failure{Refusal::NotNumber, {}, {}, QString::fromLatin1(token)};
        }
    }
    // Stopped at the very end: the text goes on no further than the file.
    if (error.offset >= end)
        return Failure{Refusal::CutShort, {}, {}, QString::number(bytes.size())};
    return Failure{Refusal::NotJson, {}, {}, QString::number(error.offset)};
}

} // namespace

double asField(double value, const kalyx::FieldRange &range)
{
    return QString::number(value, 'f', range.decimals).toDouble();
}

QString wireText(std::size_t wire)
{
    // Three decimals, as the standard table writes its nominal diameters.
    return QString::number(kalyx::setWire(wire).nominal, 'f', 3);
}

ReadOutcome readDesign(const QByteArray &bytes, const Wording &wording)
{
    if (bytes.size() > maxFileSize)
        return Failure{Refusal::TooLarge, {}, {}, {}};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return notJson(bytes, error);
    if (!document.isObject())
        return Failure{Refusal::NotObject, {}, {}, {}};
    // What Qt's reader does not keep: a member given twice is not taken as the
    // last one, and the numbers are quoted as written.
    const jsontext::Scan scan = jsontext::scan(bytes);
    if (scan.ambiguity)
        return Failure{scan.ambiguity->kind == jsontext::Ambiguity::Kind::Twice ? Refusal::Ambiguous : Refusal::NulInName,
                       scan.ambiguity->member, subjectOf(scan.ambiguity->member, wording), {}};
    const QJsonObject object = document.object();
    if (std::optional<Failure> header = checkHeader(object, scan.numbers))
        return *header;

    Design design;
    std::optional<Failure> failure;
    const Reader root(object, {}, scan.numbers);
    for (const auto read : {readFields, readChoices, readAssumptions, readWindings, readSet}) {
        read(root, wording, design, failure);
        if (failure)
            return *failure;
    }
    return design;
}

ReadOutcome readDesignFile(const QString &path, const Wording &wording)
{
    const std::variant<QByteArray, readfile::Failure> read = readfile::readRegularFile(path, maxFileSize);
    if (const auto *bytes = std::get_if<QByteArray>(&read))
        return readDesign(*bytes, wording);
    const readfile::Failure failure = std::get<readfile::Failure>(read);
    switch (failure.refusal) {
    case readfile::Refusal::Folder:
        return Failure{Refusal::Folder, {}, {}, {}};
    case readfile::Refusal::NotRegularFile:
        return Failure{Refusal::NotRegularFile, {}, {}, {}};
    case readfile::Refusal::TooLarge:
        return Failure{Refusal::TooLarge, {}, {}, {}};
    case readfile::Refusal::System:
        break;
    }
    // Qt shows each byte of a name that is not UTF-8 as U+FFFD, which then names nothing.
    if (readfile::causeOf(failure.error) == readfile::Cause::Missing && path.contains(QChar::ReplacementCharacter))
        return Failure{Refusal::NameNotUtf8, {}, {}, {}};
    return Failure{Refusal::NotReadable, {}, {}, {}, failure.error};
}

QByteArray writeDesign(const Design &design)
{
    QJsonObject root;
    root.insert(QLatin1StringView("format"), QString(key(formatName)));
    root.insert(QLatin1StringView("version"), formatVersion);

    QJsonObject fields;
    for (std::size_t i = 0; i < fieldNames.size(); ++i)
        fields.insert(key(fieldNames[i]), design.fields[i]);
    root.insert(QLatin1StringView("fields"), fields);
    root.insert(QLatin1StringView("core"), QString(key(coreNames[std::size_t(design.coreType)])));
    root.insert(QLatin1StringView("thickness"), QString(key(thicknessNames[std::size_t(design.thickness)])));

    QJsonObject assumptions;
    for (std::size_t i = 0; i < kalyx::assumptionCount; ++i)
        assumptions.insert(key(assumptionNames[i]), design.assumptions.*kalyx::assumptionFields[i].member);
    root.insert(QLatin1StringView("assumptions"), assumptions);

    QJsonArray windings;
    for (const kalyx::ExtraWinding &winding : design.windings)
        windings.append(QJsonObject{{key(voltageName), winding.voltage},
                                    {key(currentName), winding.current},
                                    {key(tapName), winding.tapped}});
    root.insert(QLatin1StringView("windings"), windings);
    // Only where there is one: a file of an untapped winding II reads as before.
    if (design.secondaryTapped)
        root.insert(key(secondaryTapName), true);

    QJsonArray set;
    for (std::size_t i = 0; i < design.set.size(); ++i) {
        const kalyx::SetFigures &figures = design.set[i];
        if (!figures.turns && !figures.wire)
            continue;
        QJsonObject entry{{QLatin1StringView("winding"), int(i) + 1}};
        if (figures.turns)
            entry.insert(QLatin1StringView("turns"), *figures.turns);
        if (figures.wire)
            entry.insert(QLatin1StringView("wire"), wireText(*figures.wire));
        set.append(entry);
    }
    root.insert(QLatin1StringView("set"), set);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString reasonText(const Failure &failure)
{
    // What the window calls it, with the member's name for whoever edits the file by hand.
    const QString named = failure.subject.isEmpty() ? u'«' + failure.member + u'»'
                                                    : failure.subject + QStringLiteral(" (") + failure.member + u')';
    const QString detail = shortText(failure.detail);
    switch (failure.refusal) {
    case Refusal::NotReadable: {
        const int error = failure.systemError;
        switch (readfile::causeOf(error)) {
        case readfile::Cause::Missing:
            return QStringLiteral("такого файла нет");
        case readfile::Cause::BrokenLink:
            return savetarget::refusal(savetarget::Target::BrokenLink);
        case readfile::Cause::NotPermitted:
            return QStringLiteral("нет права читать его");
        case readfile::Cause::Other:
            break;
        }
        return QStringLiteral("не удалось прочитать файл (%1)").arg(savetarget::systemReason(error));
    }
    case Refusal::NameNotUtf8:
        return QStringLiteral("имя файла или одной из папок на его пути записано не в UTF-8, и программа не может "
                              "передать его системе; переименуйте их");
    // What stands there is said as when a file is saved there.
    case Refusal::Folder:
        return savetarget::refusal(savetarget::Target::Folder);
    case Refusal::NotRegularFile:
        return savetarget::refusal(savetarget::Target::Special);
    case Refusal::TooLarge:
        return QStringLiteral("файл больше %1 МБ, а расчёт занимает несколько килобайт").arg(maxFileMegabytes);
    case Refusal::Empty:
        return QStringLiteral("файл пуст");
    case Refusal::Utf16:
        return QStringLiteral("файл записан в кодировке UTF-16, а файл расчёта пишется в UTF-8");
    case Refusal::NotUtf8:
        return QStringLiteral("в тексте файла есть байты не в кодировке UTF-8 (около байта %1)").arg(detail);
    case Refusal::CutShort:
        return QStringLiteral("файл обрывается после байта %1").arg(detail);
    case Refusal::NotJson:
        return QStringLiteral("это не текст JSON (ошибка около байта %1)").arg(detail);
    case Refusal::NumberTooLarge:
        return QStringLiteral("число %1 вне пределов чисел, с которыми работает программа").arg(detail);
    case Refusal::NotNumber:
        return QStringLiteral("«%1» стоит на месте числа, но числом не является").arg(detail);
    case Refusal::Ambiguous:
        return QStringLiteral("%1 задано дважды, и неясно, какое из значений верно").arg(named);
    case Refusal::NulInName:
        return QStringLiteral("в имени %1 есть символ NUL, и неясно, что оно значит").arg(named);
    case Refusal::NotObject:
        return QStringLiteral("в файле JSON нет объекта с расчётом");
    case Refusal::NotDesign:
        return QStringLiteral("это не файл расчёта: в нём нет «\"format\": \"%1\"»").arg(key(formatName));
    case Refusal::NoVersion:
        return QStringLiteral("в файле не указана версия");
    case Refusal::UnknownVersion:
        return QStringLiteral("неизвестная версия файла %1").arg(detail);
    case Refusal::NewerVersion:
        return QStringLiteral("файл сделан более новой версией программы");
    case Refusal::WrongType:
        return QStringLiteral("%1 должно быть %2").arg(named, detail);
    case Refusal::UnknownCore:
        return QStringLiteral("неизвестный тип сердечника «%1»").arg(detail);
    case Refusal::UnknownThickness:
        return QStringLiteral("неизвестная толщина листа «%1»").arg(detail);
    case Refusal::FieldTooLong:
        return QStringLiteral("%1: текст длиннее %2 знаков, больше, чем вмещает поле").arg(named).arg(maxFieldLength);
    case Refusal::OutOfRange:
        return QStringLiteral("%1: %2 — вне пределов от %3 до %4")
            .arg(named, detail, figure(failure.range.minimum), figure(failure.range.maximum));
    case Refusal::NotWhole:
        return QStringLiteral("%1: %2 — нужно целое число").arg(named, detail);
    case Refusal::TooManyWindings:
        return QStringLiteral("в «windings» %1 обмоток, а можно не больше %2").arg(detail).arg(kalyx::maxExtraWindings);
    case Refusal::NoSuchWinding:
        return detail.isEmpty() ? QStringLiteral("%1 не называет обмотку").arg(named)
                                : QStringLiteral("%1 называет обмотку %2, которой в расчёте нет").arg(named, detail);
    case Refusal::WindingSetTwice:
        return QStringLiteral("%1 снова называет обмотку %2").arg(named, detail);
    case Refusal::UnknownWire:
        return QStringLiteral("%1: провода «%2» нет в таблице стандартных проводов").arg(named, detail);
    }
    return {};
}

QString openFailureText(const QString &path, const QString &reason)
{
    return QStringLiteral("Расчёт не открыт из файла «%1»: %2.").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace designfile
