// A winding's own turns and wire worked by real keys and clicks: typing turns
// under Russian settings, a tapped winding's even count, choosing a wire from
// the list, «Как в расчёте», «Намотать для заданного напряжения», what a new
// design keeps, and the marks of a set figure as a screen reader hears them.

#include "design.h"
#include "plan/windingfields.h"
#include "window_helpers.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <optional>
#include <vector>

namespace {

using window_helpers::chooseFromList;
using window_helpers::click;
using window_helpers::control;
using window_helpers::spokenDescription;
using window_helpers::typeInto;

// The ring example's secondary: 120 turns by design, 133 for 18 V under load.
constexpr double designTurns = 120;
constexpr double turnsForVoltage = 133;

// One winding's fields in a window of their own, with everything they handed on.
struct Fields {
    WindingFields fields;
    std::vector<kalyx::SetFigures> edits;

    explicit Fields(int number) : fields(number)
    {
        QObject::connect(&fields, &WindingFields::figuresEdited, &fields,
                         [this](const kalyx::SetFigures &figures) { edits.push_back(figures); });
        fields.show();
        if (!QTest::qWaitForWindowExposed(&fields))
            qFatal("the fields do not show");
    }

    QSpinBox *turns() const { return control<QSpinBox>(fields, name("spinTurns")); }
    QComboBox *wire() const { return control<QComboBox>(fields, name("comboWire")); }
    QPushButton *reset() const { return control<QPushButton>(fields, name("buttonReset")); }
    QPushButton *setTurns() const { return control<QPushButton>(fields, name("buttonSetTurns")); }

    // The design's figures with their texts as a press words them.
    void showDesign(double turns, bool tapped, std::optional<double> forVoltage, const char *separator = ",")
    {
        fields.showDesign(turns, tapped, forVoltage, kalyx::wireChoiceTexts(separator),
                          kalyx::numberText(turns, separator), {});
    }

    QString name(const char *control) const
    {
        return QLatin1StringView(control) + fields.objectName().right(1);
    }
};

QString spokenName(QWidget *control)
{
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

bool isSetMark(QWidget *field) { return field->font().bold() && spokenDescription(field) == QStringLiteral("задано"); }
// Not set, a screen reader hears the field's tooltip as Qt gives it.
bool isDesignMark(QWidget *field) { return !field->font().bold() && spokenDescription(field) == field->toolTip(); }

} // namespace

class TestWindingFields : public QObject
{
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void startAtTheDesign();
    void typedTurns_data();
    void typedTurns();
    void tappedArrowsStepByTwo();
    void chooseAWire();
    void resetToTheDesign();
    void windForTheSetVoltage();
    void noTurnsForTheVoltage();
    void newDesignKeepsWhatIsSet();
    void clearLeavesNothingSet();
};

void TestWindingFields::startAtTheDesign()
{
    Fields f(2);
    f.showDesign(designTurns, false, turnsForVoltage);
    QCOMPARE(f.turns()->value(), 120);
    QCOMPARE(f.wire()->currentText(), QStringLiteral("как в расчёте"));
    QCOMPARE(f.wire()->count(), 50);
    QCOMPARE(f.wire()->itemText(33), QStringLiteral("0,80 (0,884)"));
    QCOMPARE(f.wire()->itemText(22), QStringLiteral("0,224 (0,266)"));
    QVERIFY(isDesignMark(f.turns()));
    QVERIFY(isDesignMark(f.wire()));
    QVERIFY(!f.reset()->isEnabled());
    QVERIFY(f.setTurns()->isEnabled());
    QCOMPARE(f.turns()->toolTip(), QStringLiteral("Витков по расчёту: 120"));
    QCOMPARE(spokenName(f.turns()), QStringLiteral("Обмотка II, витков"));
    // On Linux a screen reader hears the list's entry as its name, and this
    // name where the platform takes it.
    QCOMPARE(f.wire()->accessibleName(), QStringLiteral("Обмотка II, провод"));
    QCOMPARE(f.reset()->text(), QStringLiteral("Как в расчёте"));
    QCOMPARE(f.setTurns()->text(), QStringLiteral("Намотать для заданного напряжения"));
    QVERIFY(f.edits.empty());

    // The primary has no voltage to wind for.
    Fields primary(1);
    QVERIFY(primary.fields.findChild<QPushButton *>(QStringLiteral("buttonSetTurns1")) == nullptr);
    QCOMPARE(spokenName(primary.turns()), QStringLiteral("Обмотка I, витков"));
}

void TestWindingFields::typedTurns_data()
{
    QTest::addColumn<bool>("tapped");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("wound");

    QTest::newRow("133 turns of an untapped winding") << false << QStringLiteral("133") << 133;
    QTest::newRow("the design's own count counts as set") << false << QStringLiteral("120") << 120;
    QTest::newRow("an odd count of a tapped winding rises to even") << true << QStringLiteral("171") << 172;
    QTest::newRow("one turn of a tapped winding is two") << true << QStringLiteral("1") << 2;
    QTest::newRow("the top of the range") << false << QStringLiteral("100000") << 100000;
    QTest::newRow("a digit beyond the range is refused") << false << QStringLiteral("100001") << 10000;
    QTest::newRow("a group separator is no digit") << false << QStringLiteral("1 000") << 1000;
}

void TestWindingFields::typedTurns()
{
    QFETCH(bool, tapped);
    QFETCH(QString, typed);
    QFETCH(int, wound);

    Fields f(3);
    f.showDesign(tapped ? 160 : designTurns, tapped, std::nullopt);
    typeInto(f.turns(), typed);
    QTest::keyClick(f.turns(), Qt::Key_Return);

    QCOMPARE(f.turns()->value(), wound);
    QCOMPARE(f.fields.figures().turns, std::optional<double>(wound));
    QVERIFY(!f.fields.figures().wire);
    QVERIFY(!f.edits.empty());
    QCOMPARE(f.edits.back().turns, std::optional<double>(wound));
    QVERIFY(isSetMark(f.turns()));
    QVERIFY(isDesignMark(f.wire()));
    QVERIFY(f.reset()->isEnabled());
    // An odd count of a tapped winding is never handed on, not even while typed.
    if (tapped)
        for (const kalyx::SetFigures &edit : f.edits)
            QCOMPARE(int(*edit.turns) % 2, 0);
}

void TestWindingFields::tappedArrowsStepByTwo()
{
    Fields f(4);
    f.showDesign(160, true, std::nullopt);
    f.turns()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.turns(), Qt::Key_Up);
    QCOMPARE(f.turns()->value(), 162);
    QCOMPARE(f.fields.figures().turns, std::optional<double>(162));
    QTest::keyClick(f.turns(), Qt::Key_Down);
    QTest::keyClick(f.turns(), Qt::Key_Down);
    QCOMPARE(f.fields.figures().turns, std::optional<double>(158));
}

void TestWindingFields::chooseAWire()
{
    Fields f(1);
    f.showDesign(1527, false, std::nullopt);
    chooseFromList(f.wire(), QStringLiteral("0,25"));
    QCOMPARE(f.wire()->currentText(), QStringLiteral("0,25 (0,297)"));
    QCOMPARE(f.fields.figures().wire, std::optional<std::size_t>(22));
    QVERIFY(!f.fields.figures().turns);
    QCOMPARE(f.edits.size(), std::size_t(1));
    QVERIFY(isSetMark(f.wire()));
    QVERIFY(isDesignMark(f.turns()));

    // «как в расчёте» in the list takes the design's wire again.
    chooseFromList(f.wire(), {});
    QCOMPARE(f.wire()->currentIndex(), 0);
    QVERIFY(!f.fields.figures().wire);
    QVERIFY(isDesignMark(f.wire()));
    QVERIFY(!f.reset()->isEnabled());
    QCOMPARE(f.edits.size(), std::size_t(2));
}

void TestWindingFields::resetToTheDesign()
{
    Fields f(2);
    f.showDesign(designTurns, false, turnsForVoltage);
    typeInto(f.turns(), QStringLiteral("140"));
    QTest::keyClick(f.turns(), Qt::Key_Return);
    chooseFromList(f.wire(), QStringLiteral("0,80"));
    QCOMPARE(f.fields.figures().wire, std::optional<std::size_t>(32));
    f.edits.clear();

    click(f.reset());
    QCOMPARE(f.turns()->value(), 120);
    QCOMPARE(f.wire()->currentIndex(), 0);
    QVERIFY(!f.fields.figures().turns && !f.fields.figures().wire);
    QCOMPARE(f.edits.size(), std::size_t(1));
    QVERIFY(!f.edits.front().turns && !f.edits.front().wire);
    QVERIFY(isDesignMark(f.turns()));
    QVERIFY(isDesignMark(f.wire()));
    QVERIFY(!f.reset()->isEnabled());
}

void TestWindingFields::windForTheSetVoltage()
{
    Fields f(2);
    f.showDesign(designTurns, false, turnsForVoltage);
    click(f.setTurns());
    QCOMPARE(f.turns()->value(), 133);
    QCOMPARE(f.fields.figures().turns, std::optional<double>(133));
    QCOMPARE(f.edits.size(), std::size_t(1));
    QVERIFY(isSetMark(f.turns()));
}

void TestWindingFields::noTurnsForTheVoltage()
{
    Fields f(5);
    f.showDesign(designTurns, false, std::nullopt);
    QVERIFY(!f.setTurns()->isEnabled());
    click(f.setTurns());
    QVERIFY(f.edits.empty());
    // Turns the field cannot hold are no offer either.
    f.showDesign(designTurns, false, 100002);
    QVERIFY(!f.setTurns()->isEnabled());
    f.showDesign(designTurns, false, turnsForVoltage);
    QVERIFY(f.setTurns()->isEnabled());
}

void TestWindingFields::newDesignKeepsWhatIsSet()
{
    Fields f(2);
    f.showDesign(designTurns, false, turnsForVoltage);
    typeInto(f.turns(), QStringLiteral("133"));
    QTest::keyClick(f.turns(), Qt::Key_Return);
    const std::size_t edits = f.edits.size();

    // A re-plan shows the design again: the set turns stay, the unset wire
    // follows, the list takes the settings' separator, and nothing is handed on.
    f.showDesign(124, false, 131, ".");
    QCOMPARE(f.turns()->value(), 133);
    QCOMPARE(f.wire()->itemText(33), QStringLiteral("0.80 (0.884)"));
    QCOMPARE(f.wire()->currentIndex(), 0);
    QCOMPARE(f.turns()->toolTip(), QStringLiteral("Витков по расчёту: 124"));
    QCOMPARE(f.edits.size(), edits);

    // A tap laid on the winding leaves the set count as the user set it: the
    // plan lays it even and says so. Taken off again, the count is still his.
    f.showDesign(124, true, std::nullopt);
    QCOMPARE(f.turns()->value(), 133);
    QCOMPARE(f.fields.figures().turns, std::optional<double>(133));
    f.showDesign(124, false, std::nullopt);
    QCOMPARE(f.turns()->value(), 133);
    QCOMPARE(f.fields.figures().turns, std::optional<double>(133));
    QCOMPARE(f.edits.size(), edits);
}

void TestWindingFields::clearLeavesNothingSet()
{
    Fields f(6);
    f.showDesign(42, false, 48);
    click(f.setTurns());
    chooseFromList(f.wire(), QStringLiteral("0,63"));
    const std::size_t edits = f.edits.size();
    f.fields.clear();
    QCOMPARE(f.turns()->value(), 42);
    QCOMPARE(f.wire()->currentIndex(), 0);
    QVERIFY(isDesignMark(f.turns()));
    QVERIFY(isDesignMark(f.wire()));
    QCOMPARE(f.edits.size(), edits);
}

QTEST_MAIN(TestWindingFields)
#include "tst_windingfields.moc"
