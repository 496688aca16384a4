// The rows of the extra windings worked by real clicks and keys: adding rows up
// to VI, typing into them under Russian and English settings, tapping, removing
// a row and the rows below moving up, the keyboard's way through them and what a
// screen reader hears, and what each change hands on.

#include "plan/extrawindingrows.h"
#include "window_helpers.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace {

using window_helpers::click;
using window_helpers::control;
using window_helpers::withoutAccessKey;
using window_helpers::typeInto;

// The rows and everything they handed on, in a window of their own.
struct Rows {
    ExtraWindingRows rows;
    std::vector<std::vector<kalyx::ExtraWinding>> edits;

    Rows()
    {
        QObject::connect(&rows, &ExtraWindingRows::windingsEdited, &rows,
                         [this](const std::vector<kalyx::ExtraWinding> &windings) { edits.push_back(windings); });
    }

    QDoubleSpinBox *voltage(int n) const { return control<QDoubleSpinBox>(rows, QStringLiteral("spinVoltage%1").arg(n)); }
    QDoubleSpinBox *current(int n) const { return control<QDoubleSpinBox>(rows, QStringLiteral("spinCurrent%1").arg(n)); }
    QCheckBox *tap(int n) const { return control<QCheckBox>(rows, QStringLiteral("checkTap%1").arg(n)); }
    QPushButton *remove(int n) const { return control<QPushButton>(rows, QStringLiteral("buttonRemove%1").arg(n)); }
    QPushButton *add() const { return control<QPushButton>(rows, QStringLiteral("buttonAddWinding")); }

    // Winding n as the fields show it: «6,30 1,00 -» or «… tap».
    QString shown(int n) const
    {
        return voltage(n)->text() + u' ' + current(n)->text() + (tap(n)->isChecked() ? QStringLiteral(" tap") : QStringLiteral(" -"));
    }

    // The numbers of the rows shown, «III IV».
    QString rowsShown() const
    {
        QStringList shown;
        for (int n = 3; n <= 6; ++n)
            if (voltage(n)->isVisible())
                shown << QStringLiteral("%1").arg(n);
        return shown.join(u' ');
    }
};

// The control that has the focus, a spin box rather than its line edit.
QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    while (focus && focus->objectName().isEmpty())
        focus = focus->parentWidget();
    return focus ? focus->objectName() : QString();
}

bool sameWindings(const std::vector<kalyx::ExtraWinding> &a, const std::vector<kalyx::ExtraWinding> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].voltage != b[i].voltage || a[i].current != b[i].current || a[i].tapped != b[i].tapped)
            return false;
    return true;
}

} // namespace

class TestExtraWindingRows : public QObject
{
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void addedUpToSix();
    void fieldsAsLaidOut_data();
    void fieldsAsLaidOut();
    void typedAndTapped_data();
    void typedAndTapped();
    void removedRowsMoveUp();
    void tabRunsRowByRow();
};

void TestExtraWindingRows::addedUpToSix()
{
    Rows r;
    QVERIFY(window_helpers::showActive(r.rows));
    QCOMPARE(r.rowsShown(), QString());
    QCOMPARE(withoutAccessKey(r.add()->text()), QStringLiteral("Добавить обмотку"));
    QVERIFY(r.add()->isEnabled());

    click(r.add());
    QCOMPARE(r.rowsShown(), QStringLiteral("3"));
    QCOMPARE(r.shown(3), QStringLiteral("6,30 1,00 -"));
    QCOMPARE(r.tap(3)->text(), QStringLiteral("отвод от середины"));
    QCOMPARE(r.remove(3)->text(), QStringLiteral("Удалить"));
    // The columns' headings over the first row.
    QStringList shownLabels;
    for (const QLabel *label : r.rows.findChildren<QLabel *>())
        if (label->isVisible())
            shownLabels << label->text();
    QVERIFY2(shownLabels.contains(QStringLiteral("Напряжение (В)")), qPrintable(shownLabels.join(u'|')));
    QVERIFY2(shownLabels.contains(QStringLiteral("Ток нагрузки (А)")), qPrintable(shownLabels.join(u'|')));
    // The new row's voltage takes the focus, ready to be typed over.
    QCOMPARE(focusName(), QStringLiteral("spinVoltage3"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    QCOMPARE(r.voltage(3)->value(), 12.0);
    QVERIFY(r.edits.size() >= 2);
    QVERIFY(sameWindings(r.edits.front(), {kalyx::ExtraWinding{}}));
    QVERIFY(sameWindings(r.edits.back(), {{12, 1, false}}));

    // The button stays where it was as the rows come; at VI it is greyed out.
    const QPoint place = r.add()->pos();
    for (int n = 4; n <= 6; ++n) {
        click(r.add());
        QCOMPARE(r.add()->pos(), place);
        QCOMPARE(r.shown(n), QStringLiteral("6,30 1,00 -"));
    }
    QCOMPARE(r.rowsShown(), QStringLiteral("3 4 5 6"));
    QVERIFY(!r.add()->isEnabled());
    const std::size_t edits = r.edits.size();
    click(r.add());
    QCOMPARE(r.edits.size(), edits);
    QCOMPARE(r.rows.windings().size(), std::size_t(4));
    QCOMPARE(r.rows.windings()[0].voltage, 12.0);
}

void TestExtraWindingRows::fieldsAsLaidOut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<double>("minimum"); // of a number field
    QTest::addColumn<double>("maximum");

    QTest::newRow("voltage of III") << "spinVoltage3" << "Обмотка III, напряжение (В)" << 1.0 << 1000.0;
    QTest::newRow("current of III") << "spinCurrent3" << "Обмотка III, ток нагрузки (А)" << 0.01 << 100.0;
    QTest::newRow("tap of IV") << "checkTap4" << "Обмотка IV, отвод от середины" << 0.0 << 0.0;
    QTest::newRow("removal of V") << "buttonRemove5" << "Обмотка V, удалить" << 0.0 << 0.0;
    QTest::newRow("voltage of VI") << "spinVoltage6" << "Обмотка VI, напряжение (В)" << 1.0 << 1000.0;
}

void TestExtraWindingRows::fieldsAsLaidOut()
{
    QFETCH(QString, name);
    QFETCH(QString, spoken);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    Rows r;
    QVERIFY(window_helpers::showActive(r.rows));
    for (int n = 3; n <= 6; ++n)
        click(r.add());
    auto *shown = control<QWidget>(r.rows, name);
    QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(shown);
    QVERIFY(heard);
    QCOMPARE(heard->text(QAccessible::Name), spoken);
    if (auto *number = qobject_cast<QDoubleSpinBox *>(shown)) {
        QCOMPARE(number->minimum(), minimum);
        QCOMPARE(number->maximum(), maximum);
        QCOMPARE(number->singleStep(), 0.1);
        QCOMPARE(number->decimals(), 2);
        QVERIFY(!number->toolTip().isEmpty());
    }
}

void TestExtraWindingRows::typedAndTapped_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("voltage");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("shown");

    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("a comma under Russian settings") << russian << "6,3" << "0,5" << "6,30 0,50 tap";
    QTest::newRow("a point under Russian settings") << russian << "6.3" << "0.5" << "6,30 0,50 tap";
    QTest::newRow("a comma under English settings") << english << "6,3" << "0,5" << "6.30 0.50 tap";
    QTest::newRow("above the range") << russian << "1200" << "250" << "120,00 25,00 tap";
}

void TestExtraWindingRows::typedAndTapped()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, voltage);
    QFETCH(QString, current);
    QFETCH(QString, shown);
    QLocale::setDefault(locale);
    Rows r;
    QVERIFY(window_helpers::showActive(r.rows));
    click(r.add());
    click(r.add());
    typeInto(r.voltage(4), voltage);
    typeInto(r.current(4), current);
    click(r.tap(4));
    QCOMPARE(r.shown(4), shown);
    QCOMPARE(r.shown(3), QLocale().toString(6.3, 'f', 2) + u' ' + QLocale().toString(1.0, 'f', 2) + QStringLiteral(" -"));
    const kalyx::ExtraWinding fourth{r.voltage(4)->value(), r.current(4)->value(), true};
    QVERIFY(sameWindings(r.edits.back(), {kalyx::ExtraWinding{}, fourth}));

    // Space on the focused box takes the tap off again.
    QCOMPARE(focusName(), QStringLiteral("checkTap4"));
    QTest::keyClick(r.tap(4), Qt::Key_Space);
    QVERIFY(!r.edits.back()[1].tapped);
}

void TestExtraWindingRows::removedRowsMoveUp()
{
    Rows r;
    QVERIFY(window_helpers::showActive(r.rows));
    for (int n = 3; n <= 6; ++n) {
        click(r.add());
        typeInto(r.voltage(n), QString::number(n * 10));
    }
    click(r.tap(5));
    QCOMPARE(r.shown(5), QStringLiteral("50,00 1,00 tap"));

    // IV goes: V and VI move up into IV and V, VI is free again.
    click(r.remove(4));
    QCOMPARE(r.rowsShown(), QStringLiteral("3 4 5"));
    QCOMPARE(r.shown(3), QStringLiteral("30,00 1,00 -"));
    QCOMPARE(r.shown(4), QStringLiteral("50,00 1,00 tap"));
    QCOMPARE(r.shown(5), QStringLiteral("60,00 1,00 -"));
    QVERIFY(r.add()->isEnabled());
    QVERIFY(sameWindings(r.edits.back(), {{30, 1, false}, {50, 1, true}, {60, 1, false}}));
    // The focus stays on «Удалить» in its place, now that of the row moved up.
    QCOMPARE(focusName(), QStringLiteral("buttonRemove4"));

    // The last row goes by the keyboard; the focus moves to the row above.
    QTest::keyClick(r.remove(5), Qt::Key_Space);
    QCOMPARE(r.rowsShown(), QStringLiteral("3 4"));
    QCOMPARE(focusName(), QStringLiteral("buttonRemove4"));
    // A row added again starts from the defaults, not from what was there.
    click(r.add());
    QCOMPARE(r.shown(5), QStringLiteral("6,30 1,00 -"));

    for (const int n : {3, 3, 3})
        click(r.remove(n));
    QCOMPARE(r.rowsShown(), QString());
    QVERIFY(r.edits.back().empty());
    QCOMPARE(focusName(), QStringLiteral("buttonAddWinding"));
}

void TestExtraWindingRows::tabRunsRowByRow()
{
    Rows r;
    QVERIFY(window_helpers::showActive(r.rows));
    click(r.add());
    click(r.add());
    const QStringList expected = {"spinVoltage3", "spinCurrent3", "checkTap3", "buttonRemove3", "spinVoltage4",
                                  "spinCurrent4", "checkTap4",    "buttonRemove4", "buttonAddWinding"};
    r.voltage(3)->setFocus(Qt::TabFocusReason);
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), expected[i]);
    }
}

QTEST_MAIN(TestExtraWindingRows)
#include "tst_extrawindingrows.moc"
