// Design files as bytes and as files: what a file holds comes back as the
// design that was written, a member left out takes the value of a new window,
// and every bad file is refused with its reason before anything of it is taken.

#include "storage/designformat.h"
#include "fifo_rescue.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

// Round trips go through writeDesign and readDesign, and files on disk go through readDesignFile;
// the outcome holds either a Design or a Failure. Qt Test runs each `_data` slot before the slot
// it is named after, and QFETCH there takes the columns by name, so column names and types must
// agree in both. Good input is compared as a whole Design, bad input by its reason text and, in
// the tables, its Refusal too. ringExample() and everythingSet() are the designs that several
// tests share. The slots keep no state between them: each test that writes to disk makes its own
// temporary folder.
Q_DECLARE_METATYPE(designfile::Refusal)
Q_DECLARE_METATYPE(designfile::Design)
using DesignChange = std::function<void(designfile::Design &)>;
// A row can carry its expected design as a change to a default one, so a std::function travels in
// a test column, and a column's type has to be known to Qt's meta-type system.
Q_DECLARE_METATYPE(DesignChange)

using namespace Qt::StringLiterals;

namespace {

using designfile::Design;
using designfile::Failure;
using designfile::Refusal;

// A file of our format and version with the members given.
QByteArray withHeader(const QByteArray &members)
{
    // The object is left open here and closed on return. The opening is 39 bytes long and ", "
    // makes it 41, so the first member starts at byte 42. The byte positions expected in
    // badContent_data() rest on this count: changing a space here shifts them.
    QByteArray json = R"({"format": "kalyx-design", "version": 1)";
    if (!members.isEmpty())
        json += ", " + members;
    // With no members there is no comma either, so withHeader({}) is a complete file of 40 bytes.
    return json + '}';
}

// The bytes of a literal, its NULs among them.
template <std::size_t size>
QByteArray withNuls(const char (&literal)[size])
{
    // The array's size counts the terminating NUL, which is dropped, while NULs written in the
    // literal stay. Building a QByteArray from the bare pointer would stop at the first NUL, which
    // is the very first byte in one of the UTF-16 rows.
    return QByteArray(literal, qsizetype(size) - 1);
}

// Designs hold a wire as its index in the standard table, not as its size. A size the table lacks
// ends the whole run through qFatal, since no fixture built on it would mean anything.
std::size_t wireOf(double nominal)
{
    const std::optional<std::size_t> wire = kalyx::standardWireIndex(nominal);
    if (!wire)
        qFatal("no wire of %g mm in the table", nominal);
    return *wire;
}

// The ring example with two extra windings, one of them tapped, and figures of
// the winder's own on the primary and the main secondary.
Design ringExample()
{
    Design design;
    // The order is U1, U2, I2, A, B, C, H, as fileAsItIsShared() confirms by name. The values are
    // text, so the decimal comma of "1,5" is part of what must survive.
    design.fields = {QStringLiteral("230"), QStringLiteral("18"), QStringLiteral("1,5"), QStringLiteral("15"),
                     QStringLiteral("25"),  QStringLiteral("40"), QStringLiteral("40")};
    design.coreType = kalyx::CoreType::RingTapeWound;
    // Voltage, current and tap of the extra windings. Extras are numbered from III, so these two
    // are windings 3 and 4 in the file's "set" list.
    design.windings = {{6.3, 1, false}, {12, 0.5, true}};
    // The index into set is the winding's number less one: set[0] is winding 1 and set[1] is
    // winding 2. Only the wire is fixed for the first and only the turns for the second, so each
    // figure has to be stored without the other.
    design.set[0].wire = wireOf(0.25);
    design.set[1].turns = 133;
    return design;
}

// Every member away from its default, the longest field and list there are.
Design everythingSet()
{
    Design design;
    // Fields are kept as typed, whether or not they read as numbers. The quotes, line feed, tab
    // and backslash need escaping in JSON, the leading space must not be trimmed, and the empty
    // text must come back empty.
    design.fields = {QStringLiteral("12,6"), QStringLiteral("220 В 50 Гц"), QStringLiteral(" 1,5.3"),
                     QString(designfile::maxFieldLength, QChar(u'9')), QString(), QStringLiteral("\"<B>\"\n\t\\"),
                     QStringLiteral("😀 40")};
    design.coreType = kalyx::CoreType::ShellTapeWound;
    design.thickness = kalyx::SheetThickness::Sheet0_35;
    // Values are positional, so a member added or moved in the struct shifts them. Several lie on
    // limits that badContent_data() quotes, such as 1 for an interlayer allowed from 0 to 1 and
    // 180 for a temperature allowed from 20 to 180; this shows that the limits themselves are
    // accepted.
    design.assumptions = {2.5, 0, 1, 10, 0.05, 2, 1, 180, 0, 0};
    // Four extras are the most a file may hold. The first has the lowest voltage and current
    // allowed, 1 and 0.01, and the second the highest, 1000 and 100.
    design.windings = {{1, 0.01, true}, {1000, 100, false}, {6.3, 1, false}, {24.68, 2.5, true}};
    // 100000 turns is the upper limit; 100001 is refused in badContent_data().
    design.set[0] = {100000, wireOf(5.0)};
    // This is winding 4, the second extra, which has no tap. On a tapped winding a single turn
    // could not come back unchanged, because odd counts there are read as the next even one.
    design.set[3].turns = 1;
    design.set[5].wire = wireOf(0.02);
    return design;
}

// Text for failure messages: the reason for a refusal, or the design written out as JSON, so that
// a mismatch shows what was actually read.
QString describe(const designfile::ReadOutcome &outcome)
{
    if (const auto *failure = std::get_if<Failure>(&outcome))
        return QStringLiteral("refused: ") + designfile::reasonText(*failure);
    return QString::fromUtf8(designfile::writeDesign(std::get<Design>(outcome)));
}

// The design read, or a failed test.
Design readBack(const designfile::ReadOutcome &outcome)
{
    if (const auto *failure = std::get_if<Failure>(&outcome))
        qWarning("refused: %s", qPrintable(designfile::reasonText(*failure)));
    return std::get_if<Design>(&outcome) ? std::get<Design>(outcome) : Design{};
}

} // namespace

class TestDesignFile : public QObject
{
    Q_OBJECT

private slots:
    void writtenDesignReadsTheSame_data();
    void writtenDesignReadsTheSame();
    void fileAsItIsShared();
    void sampleIsWhatTheProgramWrites();
    void missingMembersTakeDefaults_data();
    void missingMembersTakeDefaults();
    void numbersAsTheFieldsHoldThem_data();
    void numbersAsTheFieldsHoldThem();
    void badContent_data();
    void badContent();
    void badFiles_data();
    void badFiles();
    void unreadableFile();
    void refusalMessage();
};

void TestDesignFile::writtenDesignReadsTheSame_data()
{
    QTest::addColumn<Design>("design");
    QTest::newRow("a new window's design") << Design{};
    QTest::newRow("the ring example with extras and set figures") << ringExample();
    QTest::newRow("every member at an edge") << everythingSet();
}

// Equality of the designs shows that reading loses nothing the comparison covers. Writing the
// result again also catches differences in the bytes, such as a number or an order of members that
// changes on the second pass.
void TestDesignFile::writtenDesignReadsTheSame()
{
    QFETCH(Design, design);
    const QByteArray bytes = designfile::writeDesign(design);
    const designfile::ReadOutcome outcome = designfile::readDesign(bytes);
    // QVERIFY2 returns from the test on failure, so the std::get calls below run only when a
    // Design is held and cannot throw.
    QVERIFY2(std::holds_alternative<Design>(outcome), qPrintable(describe(outcome)));
    QVERIFY2(std::get<Design>(outcome) == design, bytes.constData());
    // Written again, byte for byte the same file.
    QCOMPARE(designfile::writeDesign(std::get<Design>(outcome)), bytes);
}

// ringExample() sets no thickness or assumptions, so the figures spelled out here must equal the
// defaults. Changing a default in the program therefore breaks this test even though reading still
// works. The "set" list names winding 2 before winding 1, which shows that entries are placed by
// their number and not by their position.
void TestDesignFile::fileAsItIsShared()
{
    // Members in another order than the program writes them, as a friend's editor may leave them.
    const QByteArray shared = R"({
      "format": "kalyx-design",
      "version": 1,
      "fields": {"U1": "230", "U2": "18", "I2": "1,5", "A": "15", "B": "25", "C": "40", "H": "40"},
      "core": "ring",
      "thickness": "0.08",
      "assumptions": {"bobbinWall": 1.5, "coreWrap": 0.3, "interlayer": 0.07, "interwinding": 1, "outerWrap": 0.4,
                      "packWidth": 1.05, "packHeight": 1.1, "temperature": 75, "reserve": 10},
      "windings": [{"voltage": 6.3, "current": 1, "tap": false}, {"voltage": 12, "current": 0.5, "tap": true}],
      "set": [{"winding": 2, "turns": 133}, {"winding": 1, "wire": "0.250"}]
    })";
    const designfile::ReadOutcome outcome = designfile::readDesign(shared);
    // A refusal makes readBack() return a default Design, which differs from ringExample(), so
    // this comparison fails for a refused file as well as for a misread one.
    QVERIFY2(readBack(outcome) == ringExample(), qPrintable(describe(outcome)));
}

// The packaged sample must match the writer's output exactly, spacing and order of members
// included. A change to writeDesign() or to ringExample() needs the sample written anew.
void TestDesignFile::sampleIsWhatTheProgramWrites()
{
    // The install check asks the desktop for the type of this file.
    QFile sample(QStringLiteral(KALYX_SOURCE_DIR "/packaging/ring-example.kalyx"));
    QVERIFY(sample.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(sample.readAll()), QString::fromUtf8(designfile::writeDesign(ringExample())));
}

void TestDesignFile::missingMembersTakeDefaults_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<DesignChange>("expected");

    // As long as a field holds, which counts UTF-16 units: a face takes two.
    const std::u32string faces(designfile::maxFieldLength / 2, U'😀');
    // With the limit of 32767 that the refusal quotes, there are 16383 faces of two units each,
    // 32766 in all, and the x brings the text to exactly 32767. In UTF-8 the same text takes 65533
    // bytes, so a limit counted in bytes would refuse it.
    const QString emoji = QString::fromUcs4(faces.c_str(), qsizetype(faces.size())) + u'x';
    QTest::newRow("the header alone") << withHeader({}) << DesignChange([](Design &) {});
    QTest::newRow("one assumption and one field")
        << withHeader(R"("assumptions": {"interlayer": 0.1}, "fields": {"I2": "2"})")
        << DesignChange([](Design &d) {
               d.assumptions.interlayer = 0.1;
               d.fields[2] = QStringLiteral("2");
           });
    // The second winding gives only its tap and still gets 6.3 and 1, so defaults are filled in
    // member by member and not only for an empty object.
    QTest::newRow("a winding of no members is a new row")
        << withHeader(R"("windings": [{}, {"tap": true}])")
        << DesignChange([](Design &d) { d.windings = {{}, {6.3, 1, true}}; });
    QTest::newRow("empty lists and objects")
        << withHeader(R"("fields": {}, "assumptions": {}, "windings": [], "set": [])")
        << DesignChange([](Design &) {});
    // Naming a winding without turns or wire is allowed and leaves set[0] as it was.
    QTest::newRow("a set entry of no figures sets nothing")
        << withHeader(R"("set": [{"winding": 1}])") << DesignChange([](Design &) {});
    // Unknown members are passed over at the top level and inside each kind of object, whatever
    // their type, while the known ones beside them still count. The winding holding only "shield"
    // still becomes a row, and it is needed: without it, winding 3 in "set" would name an extra
    // that does not exist.
    QTest::newRow("members of a later version skipped everywhere")
        << withHeader(R"("colour": [1, {"x": null}], "fields": {"U1": "5", "U3": 7},
                         "assumptions": {"humidity": "high", "reserve": 20},
                         "windings": [{"shield": true}], "set": [{"winding": 3, "turns": 9, "grade": 1}])")
        << DesignChange([](Design &d) {
               d.fields[0] = QStringLiteral("5");
               d.assumptions.reserve = 20;
               d.windings = {{}};
               d.set[2].turns = 9;
           });
    // The lambda captures the text by value because the row is used after this function has
    // returned and its locals are gone.
    QTest::newRow("a field as long as a field holds, in characters beyond one UTF-16 unit")
        << withHeader(R"("fields": {"H": ")" + emoji.toUtf8() + R"("})")
        << DesignChange([emoji](Design &d) { d.fields[6] = emoji; });
    // The version is judged by its value and not its spelling: 1.0 is version 1, while 1.1 is
    // refused as newer in badContent_data().
    QTest::newRow("version 1 written as 1.0") << R"({"format": "kalyx-design", "version": 1.0})"_qba
                                              << DesignChange([](Design &) {});
}

// The expected design starts as a new window's, and the row's change is applied to it, so a row
// states only what its JSON should alter.
void TestDesignFile::missingMembersTakeDefaults()
{
    QFETCH(QByteArray, json);
    QFETCH(DesignChange, expected);
    Design design;
    expected(design);
    const designfile::ReadOutcome outcome = designfile::readDesign(json);
    QVERIFY2(readBack(outcome) == design, qPrintable(describe(outcome)));
}

// These values are accepted but rounded to what the window's fields can hold. The expected text
// must be spelled as the writer spells it, with one space after the colon.
void TestDesignFile::numbersAsTheFieldsHoldThem_data()
{
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<QByteArray>("expected"); // as the program writes them back

    QTest::newRow("an interlayer of three decimals, to the field's two")
        << R"("assumptions": {"interlayer": 0.074})"_qba << R"("interlayer": 0.07)"_qba;
    QTest::newRow("a winding temperature between whole degrees")
        << R"("assumptions": {"temperature": 75.6})"_qba << R"("temperature": 76)"_qba;
    // 60 is the upper limit and is kept; 61 is refused in badContent_data().
    QTest::newRow("the air temperature at its top")
        << R"("assumptions": {"ambient": 60})"_qba << R"("ambient": 60)"_qba;
    QTest::newRow("a winding's voltage of many decimals")
        << R"("windings": [{"voltage": 12.6049}])"_qba << R"("voltage": 12.6)"_qba;
    // Both halves need the same whole number of turns: 133 would give 66.5 each, so it becomes 67
    // each, 134 in all. The tap comes from the windings list, and winding 3 is its first entry.
    QTest::newRow("a tapped winding's odd turns, to the next even count of two halves")
        << R"("windings": [{"tap": true}], "set": [{"winding": 3, "turns": 133}])"_qba << R"("turns": 134)"_qba;
    // 1.33e2 is 133, a whole number despite its point, so it is not refused as a fraction. Winding
    // 2 is not tapped here, and the odd count stays.
    QTest::newRow("turns written with an exponent") << R"("set": [{"winding": 2, "turns": 1.33e2}])"_qba
                                                    << R"("turns": 133)"_qba;
}

void TestDesignFile::numbersAsTheFieldsHoldThem()
{
    QFETCH(QByteArray, members);
    QFETCH(QByteArray, expected);
    const designfile::ReadOutcome outcome = designfile::readDesign(withHeader(members));
    QVERIFY2(std::holds_alternative<Design>(outcome), qPrintable(describe(outcome)));
    const QByteArray written = designfile::writeDesign(std::get<Design>(outcome));
    // Only the one member is looked for, since the rest of the written file is defaults that other
    // tests cover.
    QVERIFY2(written.contains(expected), written.constData());
}

void TestDesignFile::badContent_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<QString>("reason");

    // Reasons are given as UTF-8 literals and turned into QString here, because the column type
    // must be the one badContent() fetches.
    const auto row = [](const char *name, const QByteArray &bytes, Refusal refusal, const char *reason) {
        QTest::newRow(name) << bytes << refusal << QString::fromUtf8(reason);
    };
    // The content is all blanks, which in a smaller file is refused as empty. Expecting TooLarge
    // shows that the size is judged before the content.
    row("larger than 1 MB", QByteArray(designfile::maxFileSize + 1, ' '), Refusal::TooLarge,
        "файл больше 1 МБ, а расчёт занимает несколько килобайт");
    row("not JSON", "U1=230\n", Refusal::NotJson, "это не текст JSON (ошибка около байта 1)");
    // The whole file is 40 bytes; without its closing brace 39 are left, and that is the byte
    // named.
    row("JSON cut off", withHeader({}).chopped(1), Refusal::CutShort, "файл обрывается после байта 39");
    // The members start at byte 42, the text's opening quote is byte 59 and the 2 is byte 60. The
    // stray byte follows at 61, so the position named is the last good byte before it.
    row("not UTF-8", withHeader("\"fields\": {\"U1\": \"2\xff\"}"), Refusal::NotUtf8,
        "в тексте файла есть байты не в кодировке UTF-8 (около байта 60)");
    row("an empty file", "", Refusal::Empty, "файл пуст");
    row("a file of blanks", " \n\t ", Refusal::Empty, "файл пуст");
    row("a list, not an object", "[{\"format\": \"kalyx-design\", \"version\": 1}]", Refusal::NotObject,
        "в файле JSON нет объекта с расчётом");
    row("no format", "{\"version\": 1}", Refusal::NotDesign,
        "это не файл расчёта: в нём нет «\"format\": \"kalyx-design\"»");
    row("another format", "{\"format\": \"kalyx-sheet\", \"version\": 1}", Refusal::NotDesign,
        "это не файл расчёта: в нём нет «\"format\": \"kalyx-design\"»");
    row("no version", "{\"format\": \"kalyx-design\"}", Refusal::NoVersion, "в файле не указана версия");
    row("version below 1", "{\"format\": \"kalyx-design\", \"version\": 0}", Refusal::UnknownVersion,
        "неизвестная версия файла 0");
    // The "fields" member has a wrong type as well, yet the version is what gets reported: a file
    // of a newer version is not held to the rules of version 1.
    row("version 2", "{\"format\": \"kalyx-design\", \"version\": 2, \"fields\": 5}", Refusal::NewerVersion,
        "файл сделан более новой версией программы");
    row("version 1.1", "{\"format\": \"kalyx-design\", \"version\": 1.1}", Refusal::NewerVersion,
        "файл сделан более новой версией программы");
    row("version a text", "{\"format\": \"kalyx-design\", \"version\": \"1\"}", Refusal::WrongType,
        "«version» должно быть числом");
    row("fields a list", withHeader("\"fields\": [\"230\"]"), Refusal::WrongType, "«fields» должно быть объектом");
    row("a field a number", withHeader("\"fields\": {\"U1\": 230}"), Refusal::WrongType,
        "«fields.U1» должно быть строкой");
    // One character over the limit of 32767.
    row("a field longer than a field holds", withHeader("\"fields\": {\"A\": \"" + QByteArray(32768, '1') + "\"}"),
        Refusal::FieldTooLong, "«fields.A»: текст длиннее 32767 знаков, больше, чем вмещает поле");
    row("core unknown", withHeader("\"core\": \"toroid\""), Refusal::UnknownCore,
        "неизвестный тип сердечника «toroid»");
    row("core a number", withHeader("\"core\": 3"), Refusal::WrongType, "«core» должно быть строкой");
    row("core a long text, cut in the box", withHeader("\"core\": \"" + QByteArray(100, 'r') + "\""),
        Refusal::UnknownCore, "неизвестный тип сердечника «rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr…»");
    row("thickness unknown", withHeader("\"thickness\": \"0.5\""), Refusal::UnknownThickness,
        "неизвестная толщина листа «0.5»");
    // Thickness is matched as text, not as a number, so a different spelling is unknown. The same
    // goes for wires: "0.250" is read, while "0.25" is refused below.
    row("thickness written otherwise", withHeader("\"thickness\": \"0.10\""), Refusal::UnknownThickness,
        "неизвестная толщина листа «0.10»");
    row("thickness a number", withHeader("\"thickness\": 0.08"), Refusal::WrongType, "«thickness» должно быть строкой");
    row("assumptions a list", withHeader("\"assumptions\": []"), Refusal::WrongType,
        "«assumptions» должно быть объектом");
    row("an assumption a text", withHeader("\"assumptions\": {\"bobbinWall\": \"1.5\"}"), Refusal::WrongType,
        "Каркас (мм) (assumptions.bobbinWall) должно быть числом");
    row("an assumption above its field", withHeader("\"assumptions\": {\"interlayer\": 1.5}"), Refusal::OutOfRange,
        "Изоляция между слоями (мм) (assumptions.interlayer): 1.5 — вне пределов от 0 до 1");
    row("an assumption below its field", withHeader("\"assumptions\": {\"temperature\": 19}"), Refusal::OutOfRange,
        "Температура обмоток (°C) (assumptions.temperature): 19 — вне пределов от 20 до 180");
    row("a packing below 1", withHeader("\"assumptions\": {\"packWidth\": 0.99}"), Refusal::OutOfRange,
        "Укладка по ширине (assumptions.packWidth): 0.99 — вне пределов от 1 до 2");
    // 1e999 is beyond the range of a double, so there is no value to compare with the field's
    // limits. 1e300 in the next row does fit a double and is refused by the field's limits
    // instead.
    row("a number too large for a double", withHeader("\"assumptions\": {\"reserve\": 1e999}"),
        Refusal::NumberTooLarge, "число 1e999 вне пределов чисел, с которыми работает программа");
    row("an assumption far above its field", withHeader("\"assumptions\": {\"reserve\": 1e300}"),
        Refusal::OutOfRange, "Запас провода (%) (assumptions.reserve): 1e300 — вне пределов от 0 до 100");
    row("the air temperature above its field", withHeader("\"assumptions\": {\"ambient\": 61}"), Refusal::OutOfRange,
        "Температура воздуха (°C) (assumptions.ambient): 61 — вне пределов от 0 до 60");
    row("windings an object", withHeader("\"windings\": {}"), Refusal::WrongType, "«windings» должно быть списком");
    // Position in the list and winding number differ by three: windings[0] is winding III, so
    // windings[1] is winding IV. The message gives both, the name for the user and the path for
    // finding it in the file.
    row("a winding a number", withHeader("\"windings\": [{}, 6.3]"), Refusal::WrongType,
        "Обмотка IV (windings[1]) должно быть объектом");
    row("a winding's voltage below its field", withHeader("\"windings\": [{\"voltage\": 0.5}]"), Refusal::OutOfRange,
        "Обмотка III, напряжение (В) (windings[0].voltage): 0.5 — вне пределов от 1 до 1000");
    // The offending value is quoted as the file spells it, with a point, while the limits are
    // shown with a decimal comma.
    row("a winding's current above its field", withHeader("\"windings\": [{}, {\"current\": 100.5}]"),
        Refusal::OutOfRange, "Обмотка IV, ток нагрузки (А) (windings[1].current): 100.5 — вне пределов от 0,01 до 100");
    row("a tap written as 1", withHeader("\"windings\": [{\"tap\": 1}]"), Refusal::WrongType,
        "Обмотка III, отвод от середины (windings[0].tap) должно быть значением true или false");
    row("winding II's tap written as 1", withHeader("\"secondaryTap\": 1"), Refusal::WrongType,
        "Обмотка II, отвод от середины (secondaryTap) должно быть значением true или false");
    row("five windings", withHeader("\"windings\": [{}, {}, {}, {}, {}]"), Refusal::TooManyWindings,
        "в «windings» 5 обмоток, а можно не больше 4");
    row("set an object", withHeader("\"set\": {\"winding\": 1}"), Refusal::WrongType, "«set» должно быть списком");
    row("a set entry a number", withHeader("\"set\": [2]"), Refusal::WrongType, "«set[0]» должно быть объектом");
    // Winding 4 needs two extras and the file has one. Whether a number is valid therefore depends
    // on the "windings" list, not just on a fixed range.
    row("a set entry naming an extra the file has not",
        withHeader("\"windings\": [{}], \"set\": [{\"winding\": 4, \"turns\": 10}]"), Refusal::NoSuchWinding,
        "«set[0]» называет обмотку IV, которой в расчёте нет");
    row("a set entry naming winding 0", withHeader("\"set\": [{\"winding\": 0, \"turns\": 10}]"),
        Refusal::NoSuchWinding, "«set[0]» называет обмотку 0, которой в расчёте нет");
    row("a set entry naming winding 1.5", withHeader("\"set\": [{\"winding\": 1.5, \"turns\": 10}]"),
        Refusal::NoSuchWinding, "«set[0]» называет обмотку 1.5, которой в расчёте нет");
    row("a set entry naming no winding", withHeader("\"set\": [{\"turns\": 10}]"), Refusal::NoSuchWinding,
        "«set[0]» не называет обмотку");
    row("a set entry's winding a text", withHeader("\"set\": [{\"winding\": \"2\"}]"), Refusal::WrongType,
        "«set[0].winding» должно быть числом");
    // The two entries do not clash, one giving turns and the other a wire, but a second entry for
    // the same winding is refused all the same.
    row("a winding set twice", withHeader("\"set\": [{\"winding\": 2, \"turns\": 10}, {\"winding\": 2, \"wire\": \"0.250\"}]"),
        Refusal::WindingSetTwice, "«set[1]» снова называет обмотку II");
    row("set turns 0", withHeader("\"set\": [{\"winding\": 1, \"turns\": 0}]"), Refusal::OutOfRange,
        "Обмотка I, свои витки (set[0].turns): 0 — вне пределов от 1 до 100000");
    row("set turns above 100000", withHeader("\"set\": [{\"winding\": 1, \"turns\": 100001}]"), Refusal::OutOfRange,
        "Обмотка I, свои витки (set[0].turns): 100001 — вне пределов от 1 до 100000");
    row("set turns a text", withHeader("\"set\": [{\"winding\": 1, \"turns\": \"133\"}]"), Refusal::WrongType,
        "Обмотка I, свои витки (set[0].turns) должно быть числом");
    row("a wire not in the table", withHeader("\"set\": [{\"winding\": 2, \"wire\": \"0.260\"}]"),
        Refusal::UnknownWire, "Обмотка II, свой провод (set[0].wire): провода «0.260» нет в таблице стандартных проводов");
    row("a wire of the table written short", withHeader("\"set\": [{\"winding\": 2, \"wire\": \"0.25\"}]"),
        Refusal::UnknownWire, "Обмотка II, свой провод (set[0].wire): провода «0.25» нет в таблице стандартных проводов");
    row("a count of turns with a fraction", withHeader("\"set\": [{\"winding\": 2, \"turns\": 35.7}]"),
        Refusal::NotWhole, "Обмотка II, свои витки (set[0].turns): 35.7 — нужно целое число");
    // The nearest double to this number is 9223372036854775808, so the message can only end in 807
    // if it takes the digits from the file and not from the parsed value.
    row("a count of turns far beyond its field, quoted as written",
        withHeader("\"set\": [{\"winding\": 2, \"turns\": 9223372036854775807}]"), Refusal::OutOfRange,
        "Обмотка II, свои витки (set[0].turns): 9223372036854775807 — вне пределов от 1 до 100000");
    row("an assumption written with an exponent, quoted as written", withHeader("\"assumptions\": {\"reserve\": 1.5E+3}"),
        Refusal::OutOfRange, "Запас провода (%) (assumptions.reserve): 1.5E+3 — вне пределов от 0 до 100");
    // As a double this would become 0, which lies within the reserve's limits, so the file would
    // be taken with a value it does not state. It is refused as outside the range of numbers
    // instead.
    row("a number too small for a double", withHeader("\"assumptions\": {\"reserve\": 1e-400}"),
        Refusal::NumberTooLarge, "число 1e-400 вне пределов чисел, с которыми работает программа");
    row("a negative number too large for a double", withHeader("\"windings\": [{\"voltage\": -1e400}]"),
        Refusal::NumberTooLarge, "число -1e400 вне пределов чисел, с которыми работает программа");
    // The first digit is byte 69, so 1.2 ends at byte 71 and the second point, where the number
    // stops being valid, is byte 72.
    row("a number written wrong", withHeader("\"assumptions\": {\"reserve\": 1.2.3}"), Refusal::NotJson,
        "это не текст JSON (ошибка около байта 72)");
    row("NaN for a number", withHeader("\"assumptions\": {\"reserve\": NaN}"), Refusal::NotNumber,
        "«NaN» стоит на месте числа, но числом не является");
    row("minus Infinity for a number", withHeader("\"assumptions\": {\"reserve\": -Infinity}"), Refusal::NotNumber,
        "«-Infinity» стоит на месте числа, но числом не является");
    // chopped(1) takes away the brace that withHeader() adds, so the file ends inside the text,
    // right after the 3 at byte 61.
    row("cut short in a text", withHeader("\"fields\": {\"U1\": \"23").chopped(1), Refusal::CutShort,
        "файл обрывается после байта 61");
    row("cut short after a number", withHeader("\"assumptions\": {\"reserve\": 10").chopped(1), Refusal::CutShort,
        "файл обрывается после байта 70");
    // The text ends at byte 54 with the bracket and the line feed is byte 55: blanks at the end
    // count in the position and do not hide that the file is cut short.
    row("cut short, with a line feed after", withHeader("\"windings\": [").chopped(1) + "\n", Refusal::CutShort,
        "файл обрывается после байта 55");
    // Low byte first: after the mark FF FE come the units of {"f": 1}. The literal is split before
    // the 1 because \01 would be read as a single octal escape and not as a NUL followed by a
    // digit.
    row("UTF-16 with its mark", withNuls("\xff\xfe{\0\"\0f\0\"\0:\0 \0""1\0}\0"), Refusal::Utf16,
        "файл записан в кодировке UTF-16, а файл расчёта пишется в UTF-8");
    row("UTF-16 without a mark, high byte first", withNuls("\0{\0\"\0f\0\"\0:\0""1\0}"), Refusal::Utf16,
        "файл записан в кодировке UTF-16, а файл расчёта пишется в UTF-8");
    // The first value alone would be refused as an unknown core. Expecting Ambiguous shows that a
    // repeated name is reported ahead of what its values hold.
    row("a member given twice", withHeader("\"core\": \"bogus\", \"core\": \"ring\""), Refusal::Ambiguous,
        "«core» задано дважды, и неясно, какое из значений верно");
    // The escapes spell U1, so names have to be compared after decoding; comparing the raw bytes
    // would miss the repetition.
    row("a field given twice, once through an escape", withHeader("\"fields\": {\"U1\": \"230\", \"\\u0055\\u0031\": \"5\"}"),
        Refusal::Ambiguous, "«fields.U1» задано дважды, и неясно, какое из значений верно");
    row("a member of a set entry given twice",
        withHeader("\"set\": [{\"winding\": 1}, {\"winding\": 2, \"turns\": 5, \"turns\": 6}]"), Refusal::Ambiguous,
        "«set[1].turns» задано дважды, и неясно, какое из значений верно");
    // The doubled backslash puts a JSON escape in the file, not a NUL byte. The message quotes the
    // name in its escaped form, so the NUL stays visible.
    row("a NUL in a member's name", withHeader("\"fie\\u0000lds\": {}"), Refusal::NulInName,
        "в имени «fie\\u0000lds» есть символ NUL, и неясно, что оно значит");
    row("a wire a number", withHeader("\"set\": [{\"winding\": 2, \"wire\": 0.25}]"), Refusal::WrongType,
        "Обмотка II, свой провод (set[0].wire) должно быть строкой");
}

void TestDesignFile::badContent()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Refusal, refusal);
    QFETCH(QString, reason);
    const designfile::ReadOutcome outcome = designfile::readDesign(bytes);
    const auto *failure = std::get_if<Failure>(&outcome);
    // On a null pointer the macro returns from the test, so the dereferences below are reached
    // only with a Failure in hand.
    QVERIFY2(failure, "read as a design");
    QCOMPARE(designfile::reasonText(*failure), reason);
    QCOMPARE(failure->refusal, refusal);
}

void TestDesignFile::badFiles_data()
{
    QTest::addColumn<QString>("kind"); // what putAt puts there, or what badFiles makes of the path
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<QString>("reason");

    QTest::newRow("no file there") << "none" << Refusal::NotReadable << QStringLiteral("такого файла нет");
    QTest::newRow("a link that leads to nothing") << "link" << Refusal::NotReadable << QStringLiteral("такого файла нет");
    QTest::newRow("a link that leads to itself")
        << "loop" << Refusal::NotReadable << QStringLiteral("это ссылка, которая не ведёт к файлу");
    // The path goes on below a regular file, which the system reports differently from a missing
    // name, but the user gets the same reason.
    QTest::newRow("a path through a file") << "through" << Refusal::NotReadable << QStringLiteral("такого файла нет");
    QTest::newRow("a folder") << "directory" << Refusal::Folder << QStringLiteral("это папка, а не файл");
    QTest::newRow("a FIFO, without waiting for a writer")
        << "fifo" << Refusal::NotRegularFile << QStringLiteral("это не обычный файл, а устройство или канал");
    QTest::newRow("a device") << "device" << Refusal::NotRegularFile
                              << QStringLiteral("это не обычный файл, а устройство или канал");
    QTest::newRow("4 GB, not read at all") << "large" << Refusal::TooLarge
                                           << QStringLiteral("файл больше 1 МБ, а расчёт занимает несколько килобайт");
    QTest::newRow("1 MB and a byte") << "bound" << Refusal::TooLarge
                                     << QStringLiteral("файл больше 1 МБ, а расчёт занимает несколько килобайт");
    // The limit itself is allowed: this file gets as far as the parser, which stops at its first
    // byte, the x that badFiles() writes. One byte more, in the row above, is refused for its
    // size.
    QTest::newRow("exactly 1 MB is read") << "full" << Refusal::NotJson
                                          << QStringLiteral("это не текст JSON (ошибка около байта 1)");
}

void TestDesignFile::badFiles()
{
    QFETCH(QString, kind);
    QFETCH(Refusal, refusal);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString path = folder.filePath(QStringLiteral("design.kalyx"));
    const auto sized = [&path](qint64 size) {
        QFile file(path);
        // A file with a hole: as large as asked without writing it.
        return file.open(QIODevice::WriteOnly) && file.write("x") == 1 && file.resize(size);
    };
    // A device is not created, the path is just pointed at one that exists. For "none" nothing is
    // made at all, and the kinds without a branch of their own, "directory" and "fifo", go to
    // putAt().
    if (kind == u"device")
        path = QStringLiteral("/dev/null");
    else if (kind == u"link")
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("gone.kalyx")), path));
    else if (kind == u"loop")
        QVERIFY(QFile::link(path, path));
    else if (kind == u"through") {
        QVERIFY(putAt(path, u"file", withHeader({})));
        path += QStringLiteral("/design.kalyx");
    }
    else if (kind == u"large")
        QVERIFY(sized(qint64(4) << 30));
    else if (kind == u"bound")
        QVERIFY(sized(designfile::maxFileSize + 1));
    else if (kind == u"full")
        QVERIFY(sized(designfile::maxFileSize));
    else if (kind != u"none")
        QVERIFY(putAt(path, kind));

    QElapsedTimer clock;
    // Declared after the folder, so it is destroyed before the folder is removed.
    const FifoRescue rescue(path); // lets a reader that waits on the FIFO go on after a few seconds
    clock.start();
    const designfile::ReadOutcome outcome = designfile::readDesignFile(path);
    // The one-second limit is shorter than the rescue's delay, so a reader that waited on the FIFO
    // and was let go still fails here. It also catches reading the 4 GB file through, if that
    // takes longer.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    const auto *failure = std::get_if<Failure>(&outcome);
    QVERIFY2(failure, "read as a design");
    QCOMPARE(designfile::reasonText(*failure), reason);
    QCOMPARE(failure->refusal, refusal);
}

void TestDesignFile::unreadableFile()
{
    // File modes do not keep root from reading, so the refusal expected below would not come, for
    // instance in a container that runs as root.
    if (::geteuid() == 0)
        QSKIP("the superuser reads every file");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("design.kalyx"));
    QVERIFY(putAt(path, u"file", withHeader({})));
    // Mode 0 takes away the owner's right to read too. encodeName gives the path in the bytes the
    // system call expects.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0) == 0);
    const designfile::ReadOutcome outcome = designfile::readDesignFile(path);
    QVERIFY(std::holds_alternative<Failure>(outcome));
    QCOMPARE(designfile::reasonText(std::get<Failure>(outcome)), QStringLiteral("нет права читать его"));
}

void TestDesignFile::refusalMessage()
{
    QTemporaryDir folder;
    // Cyrillic letters and a space in the name check that the path reaches the message unchanged.
    const QString path = folder.filePath(QStringLiteral("от Васи.kalyx"));
    QVERIFY(putAt(path, u"file", "{\"format\": \"kalyx-design\", \"version\": 3}"));
    const designfile::ReadOutcome outcome = designfile::readDesignFile(path);
    QVERIFY(std::holds_alternative<Failure>(outcome));
    // The reason is a fragment without a full stop; openFailureText() puts the path before it and
    // ends the sentence. Reason texts must keep that form to read properly here.
    QCOMPARE(designfile::openFailureText(path, designfile::reasonText(std::get<Failure>(outcome))),
             QStringLiteral("Расчёт не открыт из файла «%1»: файл сделан более новой версией программы.").arg(path));
    QCOMPARE(QString::fromUtf8(designfile::openFailureTitle), QStringLiteral("Ошибка открытия файла"));

    // A good file on disk reads as what was written.
    QVERIFY(QFile::remove(path));
    // This takes the fullest design through the disk, so the long field, the escapes and the
    // characters beyond one UTF-16 unit are also checked on the path that readDesignFile() takes.
    QVERIFY(putAt(path, u"file", designfile::writeDesign(everythingSet())));
    QVERIFY(readBack(designfile::readDesignFile(path)) == everythingSet());
}

QTEST_MAIN(TestDesignFile)
#include "tst_designfile.moc"
