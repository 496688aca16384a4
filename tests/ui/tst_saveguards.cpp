// Each guard of saving and of reading a design file, proven by the fault it
// stops: the system calls of a save failing one by one, and the target
// swapped for a link, a FIFO or a folder between the look at it and the
// write. The faults come from a library loaded before the C library
// (faults/faultshim.cpp), told what to do through the environment; the save
// is the one the windows make, and the user reads what failureText says
// after «Паспорт не сохранён в файл «…»: ». The old file stays byte for byte
// wherever a save is refused.

#include "storage/designformat.h"
#include "storage/savewriter.h"
#include "fifo_rescue.h"
#include "modal_user.h"
#include "sheet_helpers.h"
#include "window_helpers.h"
#include "windows/designactions.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <stop_token>
#include <thread>

Q_DECLARE_METATYPE(designfile::Refusal)

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The faults in force while it lives.
class Faults
{
public:
    Faults(const QString &faults, const QString &target, const QString &other = {}, const QString &swapped = {})
    {
        qputenv("KALYX_FAULT_PATH", QFile::encodeName(target));
        qputenv("KALYX_FAULT_OTHER", QFile::encodeName(other));
        qputenv("KALYX_FAULT_SWAP", QFile::encodeName(swapped.isEmpty() ? target : swapped));
        qputenv("KALYX_FAULT", faults.toUtf8());
    }
    ~Faults()
    {
        qunsetenv("KALYX_FAULT");
        qunsetenv("KALYX_FAULT_PATH");
        qunsetenv("KALYX_FAULT_OTHER");
        qunsetenv("KALYX_FAULT_SWAP");
    }
    Faults(const Faults &) = delete;
    Faults &operator=(const Faults &) = delete;
};

// Should a writer wait on a FIFO for a reader, a reader comes after two
// seconds and lets it go on, so that the fault shows as a slow save.
class ReaderRescue
{
public:
    explicit ReaderRescue(const QString &path)
        : m_path(QFile::encodeName(path)), m_thread([this](std::stop_token stop) {
              for (int waited = 0; waited < 40 && !stop.stop_requested(); ++waited)
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              struct stat status {};
              if (!stop.stop_requested() && ::lstat(m_path.constData(), &status) == 0 && S_ISFIFO(status.st_mode))
                  m_handle = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
          })
    {
    }
    ~ReaderRescue()
    {
        m_thread.request_stop();
        m_thread.join();
        if (m_handle >= 0)
            ::close(m_handle);
    }
    ReaderRescue(const ReaderRescue &) = delete;
    ReaderRescue &operator=(const ReaderRescue &) = delete;

private:
    QByteArray m_path;
    int m_handle = -1;
    std::jthread m_thread;
};

bool faultsLoaded()
{
    return qEnvironmentVariable("LD_PRELOAD").contains(QStringLiteral("faultshim"));
}

} // namespace

class TestSaveGuards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void failedCallsKeepTheOldFile_data();
    void failedCallsKeepTheOldFile();
    void swappedTargetsAreNotWritten_data();
    void swappedTargetsAreNotWritten();
    void chosenLinkRetargetedBeforeTheSave();
    void designFileSwappedBeforeItIsOpened_data();
    void designFileSwappedBeforeItIsOpened();
    void tooLargeRefusedBeforeAByteIsRead();
    void failedFlushSeenInTheWindow();
    void replacedOnAReadOnlyDisk();
    void outOfMemoryShowsTheSavesBox();

private:
    QTemporaryDir m_folder;
    QString m_target; // sheet.pdf, holding m_old
    QString m_other;  // another file, holding m_otherBytes, where a swapped-in link leads
    QByteArray m_old;
    QByteArray m_otherBytes;
};

void TestSaveGuards::initTestCase()
{
    QVERIFY(m_folder.isValid());
}

void TestSaveGuards::init()
{
    const QLatin1StringView function(QTest::currentTestFunction());
    if (!faultsLoaded() && function != u"replacedOnAReadOnlyDisk" && function != u"outOfMemoryShowsTheSavesBox")
        QSKIP("the fault library is not loaded (LD_PRELOAD)");
    // Of its own for each case: a swap leaves something else behind.
    QString tag = QLatin1StringView(QTest::currentTestFunction()) + u'-' + QLatin1StringView(QTest::currentDataTag());
    tag.replace(u' ', u'-').replace(u',', u'-');
    m_target = m_folder.filePath(QStringLiteral("sheet-%1.pdf").arg(tag));
    m_other = m_folder.filePath(QStringLiteral("other-%1.pdf").arg(tag));
    m_old = QByteArray(20000, 'o');
    m_otherBytes = QByteArray(300, 'x');
    QFile::remove(m_target);
    QFile::remove(m_other);
    QVERIFY(putAt(m_target, u"file", m_old));
    QVERIFY(putAt(m_other, u"file", m_otherBytes));
}

void TestSaveGuards::failedCallsKeepTheOldFile_data()
{
    QTest::addColumn<QString>("faults");
    QTest::addColumn<int>("newSize"); // of the sheet written over the old one of 20 000 bytes
    QTest::addColumn<QString>("reason"); // empty for a save that succeeds
    QTest::addColumn<bool>("oldKept");   // the old file byte for byte after a failure

    // «closed-folder»: the folder takes no new file, so the sheet is written over the old one in place.
    const QString io = QStringLiteral("не удалось записать файл (Ошибка ввода/вывода)");
    const QString full = QStringLiteral("не удалось записать файл (На устройстве не осталось свободного места)");
    QTest::newRow("the flush to the disk fails") << "fsync" << 5000 << io << true;
    QTest::newRow("the flush fails in place") << "closed-folder,fsync" << 5000 << io << false;
    QTest::newRow("the old tail is not cut off in place") << "closed-folder,ftruncate" << 5000 << io << false;
    QTest::newRow("the finished file does not take the name")
        << "rename" << 5000 << QStringLiteral("не удалось заменить файл (Ошибка ввода/вывода)") << true;
    QTest::newRow("a write fails") << "write" << 5000 << full << true;
    QTest::newRow("a write fails in place") << "closed-folder,write" << 5000 << full << true;
    QTest::newRow("no room to reserve in place") << "closed-folder,fallocate" << 30000 << full << true;
    QTest::newRow("short writes, each taken up again") << "short-write" << 5000 << QString() << false;
    QTest::newRow("short writes in place") << "closed-folder,short-write" << 5000 << QString() << false;
    QTest::newRow("a shorter sheet in place leaves no old tail") << "closed-folder" << 5000 << QString() << false;
    QTest::newRow("a longer sheet in place") << "closed-folder" << 30000 << QString() << false;
}

void TestSaveGuards::failedCallsKeepTheOldFile()
{
    QFETCH(QString, faults);
    QFETCH(int, newSize);
    QFETCH(QString, reason);
    QFETCH(bool, oldKept);
    const QByteArray bytes(newSize, 'n');
    const savetarget::Seen asked = savetarget::seenAt(m_target);
    QString text;
    {
        const Faults inForce(faults, m_target);
        QCOMPARE(savetarget::writeInPlace(m_target), faults.contains(QStringLiteral("closed-folder")));
        text = savetarget::failureText(asked, savetarget::writeFile(asked, bytes));
    }
    QCOMPARE(text, reason);
    if (reason.isEmpty())
        QCOMPARE(contentOf(m_target), bytes); // whole, and not a byte of the old file after it
    else if (oldKept)
        QCOMPARE(contentOf(m_target), m_old);
    // Nothing is left beside it.
    QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files).filter(QFileInfo(m_target).fileName()).size(), 1);
}

void TestSaveGuards::swappedTargetsAreNotWritten_data()
{
    QTest::addColumn<QString>("faults");
    QTest::addColumn<bool>("link"); // the target chosen is a link to the file the swap replaces
    QTest::addColumn<QString>("reason");

    const QString other = QStringLiteral("за это время на этом месте появился другой файл");
    const QString special = QStringLiteral("это не обычный файл, а устройство или канал");
    const QString folder = QStringLiteral("это папка, а не файл");
    // In place, between the look and the opening.
    QTest::newRow("in place, the file turned into a link") << "closed-folder,swap-at-open:link" << false << other;
    QTest::newRow("in place, a FIFO with a reader") << "closed-folder,swap-at-open:fifo-read" << false << special;
    QTest::newRow("in place, a FIFO without one") << "closed-folder,swap-at-open:fifo" << false << special;
    QTest::newRow("in place, a folder") << "closed-folder,swap-at-open:folder" << false << folder;
    // Beside it, between the flush of the new file and its renaming over the old one.
    QTest::newRow("the file turned into a link") << "swap-at-fsync:link" << false << other;
    QTest::newRow("a FIFO") << "swap-at-fsync:fifo" << false << special;
    QTest::newRow("a folder") << "swap-at-fsync:folder" << false << folder;
    QTest::newRow("the chosen link retargeted") << "swap-at-fsync:link" << true << other;
    QTest::newRow("the chosen link turned into a file") << "swap-at-fsync:file" << true << other;
}

void TestSaveGuards::swappedTargetsAreNotWritten()
{
    QFETCH(QString, faults);
    QFETCH(bool, link);
    QFETCH(QString, reason);
    // A chosen link leads to the target; the swap replaces the link.
    const QString chosen = link ? m_folder.filePath(QStringLiteral("link-%1.pdf").arg(QTest::currentDataTag()).replace(u' ', u'-'))
                                : m_target;
    if (link)
        QVERIFY(QFile::link(m_target, chosen));
    const savetarget::Seen asked = savetarget::seenAt(chosen);
    QElapsedTimer clock;
    QString text;
    {
        const ReaderRescue rescue(chosen); // should the save wait on the FIFO for a reader
        const Faults inForce(faults, m_target, m_other, chosen);
        clock.start();
        text = savetarget::failureText(asked, savetarget::writeFile(asked, QByteArray(5000, 'n')));
    }
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    QCOMPARE(text, reason);
    // Neither the file the user chose nor the one a link now leads to is written.
    QCOMPARE(contentOf(m_other), m_otherBytes);
    if (link)
        QCOMPARE(contentOf(m_target), m_old);
}

void TestSaveGuards::chosenLinkRetargetedBeforeTheSave()
{
    const QString chosen = m_folder.filePath(QStringLiteral("chosen.pdf"));
    QVERIFY(QFile::link(m_target, chosen));
    const savetarget::Seen asked = savetarget::seenAt(chosen);
    // While the question of replacing was open, the link came to lead elsewhere.
    QVERIFY(QFile::remove(chosen));
    QVERIFY(QFile::link(m_other, chosen));
    for (const char *where : {"beside", "closed-folder"}) {
        const Faults inForce(QString::fromLatin1(where), m_other);
        QCOMPARE(savetarget::failureText(asked, savetarget::writeFile(asked, QByteArray(5000, 'n'))),
                 QStringLiteral("за это время на этом месте появился другой файл"));
    }
    QCOMPARE(contentOf(m_target), m_old);
    QCOMPARE(contentOf(m_other), m_otherBytes);
}

void TestSaveGuards::designFileSwappedBeforeItIsOpened_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<designfile::Refusal>("refusal");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a FIFO") << "fifo" << designfile::Refusal::NotRegularFile
                            << QStringLiteral("это не обычный файл, а устройство или канал");
    QTest::newRow("a folder") << "folder" << designfile::Refusal::Folder << QStringLiteral("это папка, а не файл");
}

void TestSaveGuards::designFileSwappedBeforeItIsOpened()
{
    QFETCH(QString, kind);
    QFETCH(designfile::Refusal, refusal);
    QFETCH(QString, reason);
    const QString path = m_folder.filePath(QStringLiteral("swapped-%1.kalyx").arg(kind));
    QVERIFY(putAt(path, u"file", designfile::writeDesign({})));
    QElapsedTimer clock;
    designfile::ReadOutcome outcome;
    {
        const FifoRescue rescue(path); // should the reader wait on the FIFO for a writer
        const Faults inForce(QStringLiteral("swap-at-open:") + kind, path);
        clock.start();
        outcome = designfile::readDesignFile(path);
    }
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    const auto *failure = std::get_if<designfile::Failure>(&outcome);
    QVERIFY2(failure, "read as a design");
    QCOMPARE(designfile::reasonText(*failure), reason);
    QCOMPARE(failure->refusal, refusal);
}

void TestSaveGuards::tooLargeRefusedBeforeAByteIsRead()
{
    const QString path = m_folder.filePath(QStringLiteral("large.kalyx"));
    for (const qint64 size : {designfile::maxFileSize + 1, 2 * designfile::maxFileSize}) {
        QFile::remove(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("{") == 1 && file.resize(size));
        file.close();
        // Any read of the file fails: a refusal for its size comes before one.
        const Faults inForce(QStringLiteral("read"), path);
        const designfile::ReadOutcome outcome = designfile::readDesignFile(path);
        const auto *failure = std::get_if<designfile::Failure>(&outcome);
        QVERIFY2(failure, "read as a design");
        QCOMPARE(failure->refusal, designfile::Refusal::TooLarge);
    }
}

void TestSaveGuards::failedFlushSeenInTheWindow()
{
    window_helpers::RecordingRaschet window;
    QVERIFY(window_helpers::showActive(window));
    sheet_helpers::enter(window, {"Option1", "Option8", {"220", "12,6", "2", "25", "32", "16", "40"}});
    window.designActions()->setSheetPathQuestion([this](const QString &) { return m_target; });
    {
        const Faults inForce(QStringLiteral("fsync"), m_target);
        // The question of replacing the old sheet is answered «Да».
        const std::vector<modal_user::Seen> asked =
            modal_user::pressAnswering(window, Qt::CTRL | Qt::Key_S, {modal_user::yes});
        QCOMPARE(modal_user::kinds(asked), QStringList{QStringLiteral("question")});
    }
    QCOMPARE(window.boxes.size(), std::size_t(1));
    QCOMPARE(window.boxes[0].title, QStringLiteral("Ошибка записи:"));
    QCOMPARE(window.boxes[0].text, QStringLiteral("Паспорт не сохранён в файл «%1»: не удалось записать файл "
                                                  "(Ошибка ввода/вывода).").arg(m_target));
    QCOMPARE(contentOf(m_target), m_old);
}

void TestSaveGuards::replacedOnAReadOnlyDisk()
{
    const QString disk = qEnvironmentVariable("KALYX_READ_ONLY_DISK");
    if (disk.isEmpty())
        QSKIP("needs a read-only file system, as read-only-disk.sh makes one");
    const QString path = QDir(disk).filePath(QStringLiteral("sheet.pdf"));
    const QByteArray old = contentOf(path);
    QCOMPARE(old.size(), 20000);
    const savetarget::Seen asked = savetarget::seenAt(path);
    // The file is there: it is not replaced, rather than not made.
    QCOMPARE(savetarget::failureText(asked, savetarget::writeFile(asked, QByteArray(5000, 'n'))),
             QStringLiteral("не удалось заменить файл (Файловая система доступна только для чтения)"));
    QCOMPARE(contentOf(path), old);
}

void TestSaveGuards::outOfMemoryShowsTheSavesBox()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer keeps terabytes of address space");
#else
    window_helpers::RecordingRaschet window;
    QVERIFY(window_helpers::showActive(window));
    sheet_helpers::enter(window, {"Option1", "Option8", {"220", "12,6", "2", "25", "32", "16", "40"}});
    int saved = 0;
    window.designActions()->setSheetPathQuestion([this, &saved](const QString &) {
        return m_folder.filePath(QStringLiteral("memory-%1.pdf").arg(++saved));
    });
    struct rlimit before {};
    QVERIFY(::getrlimit(RLIMIT_AS, &before) == 0);
    const auto addressSpace = [] {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return qint64(0);
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmSize:"))
                return line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
        return qint64(0);
    };
    // No room above what the program holds, then a little: Qt's PDF engine
    // itself crashes where some of its allocations fail, so the bound stays
    // where the first allocations of the save fail.
    bool refused = false;
    for (const qint64 room : {qint64(0), qint64(1) << 16}) {
        window.boxes.clear();
        struct rlimit bound = before;
        bound.rlim_cur = rlim_t(addressSpace() + room);
        QVERIFY(::setrlimit(RLIMIT_AS, &bound) == 0);
        window.designActions()->saveSheetChosen();
        QVERIFY(::setrlimit(RLIMIT_AS, &before) == 0);
        if (QFileInfo::exists(m_folder.filePath(QStringLiteral("memory-%1.pdf").arg(saved)))) {
            if (!refused)
                QSKIP("the save took no memory beyond what the program held");
            break;
        }
        QCOMPARE(window.boxes.size(), std::size_t(1));
        QCOMPARE(window.boxes[0].title, QStringLiteral("Ошибка записи:"));
        QCOMPARE(window.boxes[0].text, QStringLiteral("Паспорт не сохранён в файл «%1»: не хватило памяти, чтобы построить "
                                                      "страницы (Невозможно выделить память).")
                                           .arg(m_folder.filePath(QStringLiteral("memory-%1.pdf").arg(saved))));
        refused = true;
    }
    // The program goes on: the next save, without a bound, is written.
    window.boxes.clear();
    window.designActions()->saveSheetChosen();
    QVERIFY(window.boxes.empty());
    QVERIFY(QFileInfo::exists(m_folder.filePath(QStringLiteral("memory-%1.pdf").arg(saved))));
#endif
}

QTEST_MAIN(TestSaveGuards)
#include "tst_saveguards.moc"
