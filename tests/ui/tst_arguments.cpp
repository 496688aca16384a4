// The command line as the program reads it: one design file, Qt's own options
// skipped with their values, everything else refused.

#include "app/arguments.h"

#include <QTest>

#include <vector>

using namespace Qt::StringLiterals;

// Feeds argument lists to arguments::readCommandLine and compares both halves of the result, so
// each row pins what is taken as the file and what is refused. Qt Test runs commandLine once for
// each row of commandLine_data; refusedText checks the wording of the refusal separately.
class TestArguments : public QObject
{
    Q_OBJECT

private slots:
    void commandLine_data();
    void commandLine();
    void refusedText();
};

void TestArguments::commandLine_data()
{
    QTest::addColumn<QStringList>("given"); // after the program's name
    QTest::addColumn<QString>("designFile");
    QTest::addColumn<QStringList>("refused");

    QTest::newRow("nothing") << QStringList{} << QString() << QStringList{};
    QTest::newRow("a file, as the desktop entry starts it")
        << QStringList{u"/home/мастер/ТС-12.kalyx"_s} << u"/home/мастер/ТС-12.kalyx"_s << QStringList{};
    // Of these seven, -stylesheet and --platform each take the next argument along, -reverse
    // stands alone and -style=Fusion carries its value after the equals sign, which leaves
    // design.kalyx.
    QTest::newRow("Qt's options around the file, with their values")
        << QStringList{u"-reverse"_s, u"-stylesheet"_s, u"magenta.qss"_s, u"design.kalyx"_s, u"--platform"_s,
                       u"offscreen"_s, u"-style=Fusion"_s}
        << u"design.kalyx"_s << QStringList{};
    QTest::newRow("a value of Qt's option is no file")
        << QStringList{u"-session"_s, u"other.kalyx"_s} << QString() << QStringList{};
    // A refused option does not end the reading: the file after it is still taken.
    QTest::newRow("an option of no one") << QStringList{u"--help"_s, u"a.kalyx"_s} << u"a.kalyx"_s
                                         << QStringList{u"--help"_s};
    QTest::newRow("a second file") << QStringList{u"a.kalyx"_s, u"b.kalyx"_s} << u"a.kalyx"_s
                                   << QStringList{u"b.kalyx"_s};
    QTest::newRow("a file starting with a dash after --")
        << QStringList{u"--"_s, u"-reverse.kalyx"_s} << u"-reverse.kalyx"_s << QStringList{};
    // Refused, not passed over: the list holds one empty entry, which differs from the empty list
    // of the first row.
    QTest::newRow("an empty argument") << QStringList{QString()} << QString() << QStringList{QString()};
}

void TestArguments::commandLine()
{
    QFETCH(QStringList, given);
    QFETCH(QString, designFile);
    QFETCH(QStringList, refused);
    const arguments::CommandLine line = arguments::readCommandLine(given);
    QCOMPARE(line.designFile, designFile);
    QCOMPARE(line.refused, refused);
}

void TestArguments::refusedText()
{
    QCOMPARE(arguments::refusedText({u"--help"_s}),
             u"Не понят параметр «--help»: программе можно указать только один файл расчёта, "
             "например «kalyx трансформатор.kalyx»."_s);
    // Two refused arguments switch the sentence to the plural and are listed in the order given,
    // each in its own quotation marks.
    QCOMPARE(arguments::refusedText({u"-x"_s, u"b.kalyx"_s}),
             u"Не поняты параметры «-x», «b.kalyx»: программе можно указать только один файл расчёта, "
             "например «kalyx трансформатор.kalyx»."_s);
}

// Runs under a QCoreApplication, so the test needs no screen.
QTEST_GUILESS_MAIN(TestArguments)
#include "tst_arguments.moc"
