// The digits of every figure, started as the program starts, under the
// settings the test runs in (see CMakeLists.txt: among them ar_SA and fa_IR,
// whose own digits are Arabic-Indic and Persian): the main window's results
// and the fields of the plan window, which is built only when first opened,
// write 0–9 and one decimal separator, the C library's for the settings.

#include "windows/raschet.h"
#include "app/startup.h"
#include "window_helpers.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QTest>

#include <clocale>

using namespace window_helpers;

namespace {

// True when every digit of the text is one of 0–9.
bool latinDigitsOnly(const QString &text)
{
    for (const QChar character : text)
        if (character.isDigit() && (character < u'0' || character > u'9'))
            return false;
    return true;
}

} // namespace

class TestDigits : public QObject
{
    Q_OBJECT

private slots:
    void planFieldsWriteAsTheResults();
};

void TestDigits::planFieldsWriteAsTheResults()
{
    const QString point = QString::fromLocal8Bit(std::localeconv()->decimal_point);
    QCOMPARE(QLocale().decimalPoint(), point);
    qInfo("settings %s, decimal point «%s»", std::setlocale(LC_NUMERIC, nullptr), qPrintable(point));

    RecordingRaschet window;
    QVERIFY(showActive(window));
    press(window, QStringLiteral("Option3"));
    fillFields(window, {QStringLiteral("230"), QStringLiteral("24"), QStringLiteral("1") + point + u'5',
                        QStringLiteral("100"), QStringLiteral("60"), QStringLiteral("80"), QStringLiteral("40")});
    press(window, QStringLiteral("Command1"));
    const QStringList results = resultTexts(window);
    QVERIFY2(!results.filter(point).isEmpty(), qPrintable(results.join(u' ')));
    for (const QString &result : results)
        QVERIFY2(latinDigitsOnly(result), qPrintable(result));

    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QWidget *plan = window.findChild<QWidget *>(QStringLiteral("WindingPlan"));
    QVERIFY(plan);
    QVERIFY(QTest::qWaitForWindowExposed(plan));
    const QList<QAbstractSpinBox *> fields = plan->findChildren<QAbstractSpinBox *>();
    QVERIFY(!fields.isEmpty());
    int withPoint = 0;
    for (const QAbstractSpinBox *field : fields) {
        QVERIFY2(latinDigitsOnly(field->text()), qPrintable(field->objectName() + u' ' + field->text()));
        withPoint += field->text().contains(point);
    }
    QVERIFY(withPoint > 0); // the millimetres have decimals
    for (const QLabel *label : plan->findChildren<QLabel *>())
        QVERIFY2(latinDigitsOnly(label->text()), qPrintable(label->objectName() + u' ' + label->text()));
}

int main(int argc, char *argv[])
{
    startup::QtArguments qtArguments(argc, argv);
    QApplication app(qtArguments.count(), qtArguments.values());
    startup::prepare(app);
    TestDigits test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_digits.moc"
