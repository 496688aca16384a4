// Files written, read and offered through the system's own calls, on Linux
// and on Windows alike: a name outside every 8-bit charset, the bytes of a
// file as they are, what stands at a path, the old file kept when its
// replacement fails, the documents folder offered first and the system's
// reasons in Russian.

#include "app/sketch.h"
#include "storage/designformat.h"
#include "storage/readfile.h"
#include "storage/savefolders.h"
#include "storage/savelook.h"
#include "storage/savewriter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <variant>

using namespace Qt::StringLiterals;

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray readThroughTheSystem(const QString &path)
{
    const auto read = readfile::readRegularFile(path, 1 << 20);
    const auto *bytes = std::get_if<QByteArray>(&read);
    return bytes ? *bytes : QByteArray("(refused)");
}

const QString source = QStringLiteral(KALYX_SOURCE_DIR);

} // namespace

class TestSystemFiles : public QObject
{
    Q_OBJECT

private slots:
    void wideNames_data();
    void wideNames();
    void bytesAsTheyAre();
    void whatStandsThere();
    void oldFileKeptWhenTheReplaceFails();
    void reasonsInRussian();
    void documentsOfferedFirst();
};

void TestSystemFiles::wideNames_data()
{
    QTest::addColumn<QString>("name");
    // Δ is in no Cyrillic code page, and no Cyrillic letter in the Greek one.
    QTest::newRow("Greek and Cyrillic") << u"Δ-кольцо.kalyx"_s;
    QTest::newRow("beyond the basic plane") << u"\U0001D6AB-ring.kalyx"_s;
    QTest::newRow("in a folder of such a name") << u"Ωμ/катушка.kalyx"_s;
}

void TestSystemFiles::wideNames()
{
    QFETCH(QString, name);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(name);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    const QByteArray design = contentOf(source + u"/packaging/ring-example.kalyx"_s);
    QVERIFY(!design.isEmpty());

    const savetarget::Seen asked = savetarget::seenAt(path);
    QCOMPARE(asked.target, savetarget::Target::Missing);
    const savetarget::WriteResult written = savetarget::writeFile(asked, design);
    QVERIFY2(written.ok(), qPrintable(savetarget::failureText(asked, written)));
    // The file bears the very name: Qt finds it, and it is alone in its folder.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
    QCOMPARE(contentOf(path), design);
    QCOMPARE(readThroughTheSystem(path), design);
    QCOMPARE(savetarget::targetAt(path), savetarget::Target::File);

    const designfile::ReadOutcome read = designfile::readDesignFile(path);
    QVERIFY(std::holds_alternative<designfile::Design>(read));
    const designfile::ReadOutcome original = designfile::readDesignFile(source + u"/packaging/ring-example.kalyx"_s);
    QVERIFY(std::get<designfile::Design>(read) == std::get<designfile::Design>(original));
}

void TestSystemFiles::bytesAsTheyAre()
{
    // The ring's sketch holds a Ctrl-Z, the end of a file to the C runtime
    // of Windows in text mode.
    const QString sketch = source + u"/PIC/TR3.GIF"_s;
    const QByteArray bytes = contentOf(sketch);
    QCOMPARE(bytes.at(120), '\x1a');
    QCOMPARE(readThroughTheSystem(sketch), bytes);
    const QImage image = loadSketch(sketch);
    QVERIFY(!image.isNull());
    QCOMPARE(image, QImage::fromData(bytes));

    // Line ends, a Ctrl-Z and a zero byte, written and read back unchanged.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"bytes.kalyx"_s);
    const QByteArray awkward("a\r\nb\nc\x1a" "d\0e\r", 11);
    const savetarget::Seen asked = savetarget::seenAt(path);
    QVERIFY(savetarget::writeFile(asked, awkward).ok());
    QCOMPARE(contentOf(path), awkward);
    QCOMPARE(readThroughTheSystem(path), awkward);
}

void TestSystemFiles::whatStandsThere()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
#ifdef Q_OS_WIN
    const QString device = u"NUL"_s;
#else
    const QString device = u"/dev/null"_s;
#endif
    QCOMPARE(savetarget::targetAt(folder.path()), savetarget::Target::Folder);
    QCOMPARE(savetarget::targetAt(device), savetarget::Target::Special);
    QCOMPARE(savetarget::targetAt(folder.filePath(u"nothing.pdf"_s)), savetarget::Target::Missing);

    // Refused for reading before anything is read, with the same words.
    const auto reason = [](const QString &path) {
        const designfile::ReadOutcome read = designfile::readDesignFile(path);
        const auto *failure = std::get_if<designfile::Failure>(&read);
        return failure ? designfile::reasonText(*failure) : QString();
    };
    QCOMPARE(reason(folder.path()), savetarget::refusal(savetarget::Target::Folder));
    QCOMPARE(reason(device), savetarget::refusal(savetarget::Target::Special));
    QCOMPARE(reason(folder.filePath(u"nothing.kalyx"_s)), u"такого файла нет"_s);
    QCOMPARE(reason(folder.filePath(u"no folder/nothing.kalyx"_s)), u"такого файла нет"_s);
}

void TestSystemFiles::oldFileKeptWhenTheReplaceFails()
{
#ifndef Q_OS_WIN
    QSKIP("on Linux a file the user may not write is replaced through its folder; the full disk and the "
          "ordinary user's folder are tried by tst_savesheet");
#endif
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"паспорт.pdf"_s);
    const QByteArray old("the old sheet, byte for byte\r\n\x1a");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), old.size());
    }
    // Read-only: Windows refuses to replace it.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    const savetarget::Seen asked = savetarget::seenAt(path);
    QCOMPARE(asked.target, savetarget::Target::File);
    const savetarget::WriteResult result = savetarget::writeFile(asked, QByteArray(4096, 'x'));
    QCOMPARE(result.step, savetarget::WriteStep::Replace);
    QCOMPARE(savetarget::failureText(asked, result), u"не удалось заменить файл (Отказано в доступе)"_s);
    QCOMPARE(contentOf(path), old);
    // Nothing of the new file is left beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{u"паспорт.pdf"_s});
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

void TestSystemFiles::reasonsInRussian()
{
    // A file in a folder that is not there: the system's own reason, in Russian.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const savetarget::Seen asked = savetarget::seenAt(folder.filePath(u"нет такой папки/паспорт.pdf"_s));
    const QString text = savetarget::failureText(asked, savetarget::writeFile(asked, "sheet"));
    static const QRegularExpression russian(u"^не удалось создать файл \\([А-ЯЁ][а-яё ]+\\)$"_s);
    QVERIFY2(russian.match(text).hasMatch(), qPrintable(text));
}

void TestSystemFiles::documentsOfferedFirst()
{
#ifndef Q_OS_WIN
    // The documents folder under a home of the test's own.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QVERIFY(QDir(home.path()).mkdir(u"Documents"_s));
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(u".config"_s)));
#endif
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY2(savetarget::usableFolder(documents), qPrintable(documents));
    QCOMPARE(savetarget::firstFolder(), QDir::cleanPath(documents));
}

QTEST_MAIN(TestSystemFiles)
#include "tst_systemfiles.moc"
