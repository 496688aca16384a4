// Saving the winding sheet as the user does it: Ctrl+S, Qt's own file dialog
// worked with the keyboard, the question before a file is replaced and the
// boxes that say why nothing was saved, read back from the real files.

#include "modal_user.h"
#include "windows/raschet.h"
#include "storage/systemreasons.h"
#include "window_helpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <clocale>
#include <functional>
#include <optional>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using window_helpers::contentOf;
using window_helpers::control;

// One design as the user enters it: the core type and the seven field texts.
struct Design {
    QString coreOption;
    QStringList fields;
};

const Design laminated{"Option1", {"230", "24", "1,5", "25", "32", "16", "40"}};
const Design tapeWound{"Option2", {"230", "24", "1,5", "25", "32", "16", "40"}};
const Design ring{"Option3", {"230", "24", "1,5", "100", "60", "80", "40"}};
// A second design, to tell a replaced sheet from the one before it.
const Design bigger{"Option1", {"380", "36", "2", "40", "40", "20", "60"}};

using namespace modal_user;

// Ctrl+S in the window, answered by the acts.
std::vector<Seen> save(QWidget &window, std::vector<Act> acts, int *unexpected = nullptr)
{
    return pressAnswering(window, Qt::CTRL | Qt::Key_S, std::move(acts), unexpected);
}

// The core type, the fields and «Расчёт»; the core-power warning, should the
// core be too small, is closed.
void enter(const QWidget &window, const Design &design)
{
    const User closing({});
    window_helpers::press(window, design.coreOption);
    window_helpers::fillFields(window, design.fields);
    window_helpers::press(window, QStringLiteral("Command1"));
}

bool isPdf(const QString &path)
{
    return contentOf(path).startsWith("%PDF-");
}

QString pageText(const QString &pdf)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

ino_t inodeOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

bool writableFolder(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
}

QString accountHome()
{
    const passwd *entry = ::getpwuid(::getuid());
    return entry ? QFile::decodeName(entry->pw_dir) : QString();
}

// Sets or, for a null value, unsets an environment variable until the end of the scope.
class ScopedVariable
{
public:
    ScopedVariable(const char *name, const QByteArray &value) : m_name(name), m_old(qgetenv(name))
    {
        m_wasSet = qEnvironmentVariableIsSet(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    const char *m_name;
    QByteArray m_old;
    bool m_wasSet = false;
};

// A folder that takes no new file while its mode says so. Root passes over
// modes: the case is then run as another user (see CMakeLists.txt).
class ClosedFolder
{
public:
    explicit ClosedFolder(const QString &path) : m_path(path)
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    }
    ~ClosedFolder() { QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    ClosedFolder(const ClosedFolder &) = delete;
    ClosedFolder &operator=(const ClosedFolder &) = delete;

    bool holds() const { return !writableFolder(m_path); }

private:
    QString m_path;
};

} // namespace

Q_DECLARE_METATYPE(Design)

class TestSaveSheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void typedNameAndReplacing_data();
    void typedNameAndReplacing();
    void notRegularTargetKept_data();
    void notRegularTargetKept();
    void suggestedName_data();
    void suggestedName();
    void lastFolderKept();
    void homeThatIsNoFolder_data();
    void homeThatIsNoFolder();
    void writtenInPlaceOnlyWhereTheFolderTakesNoFile_data();
    void writtenInPlaceOnlyWhereTheFolderTakesNoFile();
    void systemReasonInRussian_data();
    void systemReasonInRussian();
    void targetChangedWhileAsked_data();
    void targetChangedWhileAsked();
    void folderNameNotInUtf8();
    void fullDisk_data();
    void fullDisk();
    void refusedWithoutFonts();

private:
    QTemporaryDir m_home;
    QString documents() const { return m_home.filePath(QStringLiteral("Documents")); }
};

void TestSaveSheet::initTestCase()
{
    // The dialog keeps its state under the configuration folder: a home of the test's own.
    QVERIFY(window_helpers::homeOfItsOwn(m_home));
    // As the program's start-up has it: the system's reasons come in UTF-8.
    savetarget::systemReasonsInUtf8();
}

void TestSaveSheet::init()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void TestSaveSheet::typedNameAndReplacing_data()
{
    QTest::addColumn<QString>("before");  // a file there before: a name, or «name -> target» for a link
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written"); // the file the sheet is written to
    QTest::addColumn<bool>("asked");      // whether «Заменить?» comes
    QTest::addColumn<bool>("replace");    // the answer to it

    QTest::newRow("sheet1 over sheet1.pdf: asked of sheet1.pdf, replaced")
        << "sheet1.pdf" << "sheet1" << "sheet1.pdf" << true << true;
    QTest::newRow("sheet1.pdf over itself: asked once, kept on «Нет»")
        << "sheet1.pdf" << "sheet1.pdf" << "sheet1.pdf" << true << false;
    QTest::newRow("sheet1 beside a file sheet1: sheet1.pdf made, nothing asked")
        << "sheet1" << "sheet1" << "sheet1.pdf" << false << false;
    QTest::newRow("TS-12.6V: the dot in the name is no suffix") << "" << "TS-12.6V" << "TS-12.6V.pdf" << false << false;
    QTest::newRow(".PDF in capitals is a suffix") << "" << "Sheet.PDF" << "Sheet.PDF" << false << false;
    QTest::newRow("a link to a file: the file replaced, the link kept")
        << "link.pdf -> real.pdf" << "link" << "link.pdf" << true << true;
}

void TestSaveSheet::typedNameAndReplacing()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(bool, asked);
    QFETCH(bool, replace);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir here(folder.path());
    const QByteArray old = "not the sheet";
    const QStringList link = before.split(QStringLiteral(" -> "));
    const QString existing = before.isEmpty() ? QString() : here.filePath(link.value(1, link[0]));
    if (!existing.isEmpty())
        QVERIFY(writeFile(existing, old));
    if (link.size() == 2)
        QVERIFY(QFile::link(link[1], here.filePath(link[0])));

    Raschet window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, bigger);
    const QString target = here.filePath(written);
    std::vector<Act> acts{typing(here.filePath(typed))};
    if (asked)
        acts.push_back(replace ? yes : no);
    if (asked && !replace)
        acts.push_back(cancel); // the dialog again, to choose another name
    int unexpected = 0;
    const std::vector<Seen> seen = save(window, acts, &unexpected);
    QCOMPARE(unexpected, 0);

    QStringList expected{QStringLiteral("dialog")};
    if (asked)
        expected << QStringLiteral("question");
    if (asked && !replace)
        expected << QStringLiteral("dialog");
    QCOMPARE(kinds(seen), expected);
    if (asked) {
        QCOMPARE(seen[1].text, QStringLiteral("Файл «%1» уже существует.\nЗаменить?").arg(target));
        QCOMPARE(seen[1].title, QStringLiteral("Сохранить паспорт в PDF"));
    }
    if (asked && !replace) {
        // Offered again as it would have been written.
        QCOMPARE(seen[2].folder, folder.path());
        QCOMPARE(seen[2].name, written);
        QCOMPARE(contentOf(target), old);
        return;
    }
    QVERIFY(isPdf(target));
    QVERIFY2(pageText(target).contains(QStringLiteral("380")), qPrintable(pageText(target)));
    if (link.size() == 2) {
        QCOMPARE(QFileInfo(target).symLinkTarget(), existing);
        QVERIFY(isPdf(existing));
    } else if (!existing.isEmpty() && existing != target) {
        QCOMPARE(contentOf(existing), old);
    }
}

void TestSaveSheet::notRegularTargetKept_data()
{
    QTest::addColumn<QString>("kind"); // what stands at «target.pdf»
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason");

    const QString special = QStringLiteral("это не обычный файл, а устройство или канал");
    const QString brokenLink = QStringLiteral("это ссылка, которая не ведёт к файлу");
    QTest::newRow("FIFO") << "fifo" << "target.pdf" << special;
    QTest::newRow("FIFO named without its suffix") << "fifo" << "target" << special;
    QTest::newRow("link to a character device") << "device" << "target.pdf" << special;
    QTest::newRow("link to itself") << "loop" << "target.pdf" << brokenLink;
    QTest::newRow("link to nothing") << "dangling" << "target.pdf" << brokenLink;
    QTest::newRow("folder named without its suffix")
        << "folder" << "target" << QStringLiteral("это папка, а не файл");
}

void TestSaveSheet::notRegularTargetKept()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, reason);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString target = folder.filePath(QStringLiteral("target.pdf"));
    const QByteArray name = QFile::encodeName(target);
    if (kind == u"fifo")
        QVERIFY(::mkfifo(name.constData(), 0600) == 0);
    else if (kind == u"device")
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), target));
    else if (kind == u"loop")
        QVERIFY(QFile::link(QStringLiteral("target.pdf"), target));
    else if (kind == u"dangling")
        QVERIFY(QFile::link(QStringLiteral("nowhere.pdf"), target));
    else
        QVERIFY(QDir().mkdir(target));
    struct stat before {};
    QCOMPARE(::lstat(name.constData(), &before), 0);
    const QString linkBefore = QFile::symLinkTarget(target);

    Raschet window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, ring);
    int unexpected = 0;
    const std::vector<Seen> seen = save(window, {typing(folder.filePath(typed)), ok}, &unexpected);
    QCOMPARE(unexpected, 0);

    QCOMPARE(seen.size(), std::size_t(2)); // the dialog, then the box: no question before it
    QCOMPARE(seen[1].kind, QStringLiteral("box"));
    QCOMPARE(seen[1].title, QStringLiteral("Ошибка записи:"));
    QCOMPARE(seen[1].text, QStringLiteral("Паспорт не сохранён в файл «%1»: %2.").arg(target, reason));
    struct stat after {};
    QCOMPARE(::lstat(name.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(QFile::symLinkTarget(target), linkBefore);
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("target.pdf")});
}

void TestSaveSheet::suggestedName_data()
{
    QTest::addColumn<Design>("design");
    QTest::addColumn<QString>("name");
    QTest::newRow("shell laminated") << laminated << QStringLiteral("Трансформатор 230-24 В 1,5 А, пластинчатый.pdf");
    QTest::newRow("shell tape-wound") << tapeWound << QStringLiteral("Трансформатор 230-24 В 1,5 А, ленточный.pdf");
    QTest::newRow("ring") << ring << QStringLiteral("Трансформатор 230-24 В 1,5 А, кольцевой.pdf");
}

void TestSaveSheet::suggestedName()
{
    QFETCH(Design, design);
    QFETCH(QString, name);
    Raschet window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, design);
    const std::vector<Seen> seen = save(window, {cancel});
    QCOMPARE(seen.size(), std::size_t(1));
    QCOMPARE(seen[0].folder, documents());
    QCOMPARE(seen[0].name, name);
    QCOMPARE(seen[0].title, QStringLiteral("Сохранить паспорт в PDF"));
}

void TestSaveSheet::lastFolderKept()
{
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString kept = elsewhere.filePath(QStringLiteral("kept"));
    QVERIFY(QDir().mkdir(kept));

    Raschet window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, ring);
    const QString first = QDir(kept).filePath(QStringLiteral("first"));
    QCOMPARE(save(window, {typing(first)})[0].folder, documents());
    QVERIFY(isPdf(first + QStringLiteral(".pdf")));

    // Offered in the folder of that save, also after a cancelled one and with another design.
    QCOMPARE(save(window, {cancel})[0].folder, kept);
    enter(window, laminated);
    const std::vector<Seen> again = save(window, {cancel});
    QCOMPARE(again[0].folder, kept);
    QCOMPARE(again[0].name, QStringLiteral("Трансформатор 230-24 В 1,5 А, пластинчатый.pdf"));

    // Gone since: the documents folder again.
    QVERIFY(QDir(kept).removeRecursively());
    QCOMPARE(save(window, {cancel})[0].folder, documents());

    // A window of its own, as in the next run of the program, starts afresh.
    QVERIFY(QDir().mkdir(kept));
    Raschet next;
    QVERIFY(window_helpers::showActive(next));
    enter(next, ring);
    QCOMPARE(save(next, {cancel})[0].folder, documents());
}

void TestSaveSheet::homeThatIsNoFolder_data()
{
    QTest::addColumn<QString>("home"); // inside a temporary folder holding a file «plain»; «unset» for none
    QTest::newRow("HOME unset") << "unset";
    QTest::newRow("HOME empty") << "";
    QTest::newRow("HOME a missing folder") << "missing/home";
    QTest::newRow("HOME a file") << "plain";
}

void TestSaveSheet::homeThatIsNoFolder()
{
    QFETCH(QString, home);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(folder.filePath(QStringLiteral("plain")), "a file"));
    const QByteArray value = home == u"unset" ? QByteArray()
                             : home.isEmpty()  ? QByteArray("")
                                               : QFile::encodeName(folder.filePath(home));
    // The account's configuration folder is the dialog's under such a HOME;
    // whatever it holds is put back.
    const QString account = accountHome();
    QVERIFY(!account.isEmpty());
    const QString conf = QDir(account).filePath(QStringLiteral(".config/QtProject.conf"));
    const bool hadConf = QFileInfo::exists(conf);
    const QByteArray oldConf = contentOf(conf);
    const bool hadConfigFolder = QFileInfo::exists(QFileInfo(conf).path());
    const auto putBack = qScopeGuard([&] {
        if (hadConf)
            writeFile(conf, oldConf);
        else
            QFile::remove(conf);
        if (!hadConfigFolder)
            QDir().rmdir(QFileInfo(conf).path());
    });
    const QString atRoot = QStringLiteral("/.config/QtProject.conf");
    const bool atRootBefore = QFileInfo::exists(atRoot);
    const ScopedVariable config("XDG_CONFIG_HOME", QByteArray());
    const ScopedVariable homeVariable("HOME", value);

    Raschet window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, ring);
    const std::vector<Seen> seen = save(window, {cancel});
    QCOMPARE(seen.size(), std::size_t(1));
    // Never the root folder nor a folder that is not there: the account's home
    // where it can be written in, else the current folder.
    const QString expected = writableFolder(account) ? QDir::cleanPath(account) : QDir::currentPath();
    QCOMPARE(seen[0].folder, expected);
    QCOMPARE(seen[0].name, QStringLiteral("Трансформатор 230-24 В 1,5 А, кольцевой.pdf"));
    // Nothing made where HOME points, nor at the root.
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{QStringLiteral("plain")});
    QCOMPARE(QFileInfo::exists(atRoot), atRootBefore);
    if (writableFolder(account))
        QVERIFY(QFileInfo::exists(conf));
}

void TestSaveSheet::writtenInPlaceOnlyWhereTheFolderTakesNoFile_data()
{
    QTest::addColumn<bool>("closed"); // the folder takes no new file
    QTest::newRow("open folder: a new file renamed over the old") << false;
    QTest::newRow("folder that takes no new file: the file written in place") << true;
}

void TestSaveSheet::writtenInPlaceOnlyWhereTheFolderTakesNoFile()
{
    QFETCH(bool, closed);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString sheet = folder.filePath(QStringLiteral("sheet.pdf"));
    QVERIFY(writeFile(sheet, "the old sheet"));
    const ino_t before = inodeOf(sheet);
    std::optional<ClosedFolder> closing;
    if (closed) {
        closing.emplace(folder.path());
        if (!closing->holds())
            QSKIP("the folder's mode does not hold for this user");
    }

    Raschet window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, ring);
    int unexpected = 0;
    const std::vector<Seen> seen = save(window, {typing(folder.filePath(QStringLiteral("sheet"))), yes}, &unexpected);
    QCOMPARE(unexpected, 0);
    closing.reset();

    QCOMPARE(kinds(seen), (QStringList{QStringLiteral("dialog"), QStringLiteral("question")}));
    QVERIFY(isPdf(sheet));
    QCOMPARE(inodeOf(sheet) == before, closed);
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{QStringLiteral("sheet.pdf")});
}

void TestSaveSheet::systemReasonInRussian_data()
{
    QTest::addColumn<QString>("typed"); // in a folder holding the file «plain»
    QTest::addColumn<QString>("reason");
    QTest::newRow("a file on the way") << "plain/sheet" << "не удалось создать файл (Это не каталог)";
    // 152 letters, within what the dialog lets through, but 300 bytes in
    // UTF-8. Nothing stood there, so nothing was to be replaced.
    QTest::newRow("a name of 300 bytes where there was no file")
        << QString(148, u'я') << "не удалось создать файл (Слишком длинное имя файла)";
}

void TestSaveSheet::systemReasonInRussian()
{
    // Run under the settings of the machine and again under C, C.UTF-8 and
    // Russian settings in the old 8-bit charsets (see CMakeLists.txt): the
    // reason reads as Russian under every one.
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(folder.filePath(QStringLiteral("plain")), "a file, not a folder"));

    Raschet window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, ring);
    const QString target = folder.filePath(typed);
    const std::vector<Seen> seen = save(window, {typing(target), ok});
    QCOMPARE(kinds(seen), (QStringList{QStringLiteral("dialog"), QStringLiteral("box")}));
    QCOMPARE(seen[1].text, QStringLiteral("Паспорт не сохранён в файл «%1.pdf»: %2.").arg(target, reason));
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{QStringLiteral("plain")});
}

void TestSaveSheet::targetChangedWhileAsked_data()
{
    QTest::addColumn<QString>("put"); // what is put at «sheet.pdf» while «Заменить?» is open
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("viaLink"); // the user chose a link to the sheet, not the sheet

    const QString other = QStringLiteral("за это время на этом месте появился другой файл");
    QTest::newRow("a FIFO") << "fifo" << QStringLiteral("это не обычный файл, а устройство или канал") << false;
    QTest::newRow("a folder") << "folder" << QStringLiteral("это папка, а не файл") << false;
    QTest::newRow("a link to another file") << "link" << other << false;
    QTest::newRow("a link that leads nowhere") << "dangling" << QStringLiteral("это ссылка, которая не ведёт к файлу")
                                               << false;
    QTest::newRow("the chosen link turned to another file") << "link" << other << true;
}

void TestSaveSheet::targetChangedWhileAsked()
{
    QFETCH(QString, put);
    QFETCH(QString, reason);
    QFETCH(bool, viaLink);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir here(folder.path());
    const QString sheet = here.filePath(QStringLiteral("sheet.pdf"));
    const QString other = here.filePath(QStringLiteral("other.pdf"));
    const QString chosen = viaLink ? here.filePath(QStringLiteral("chosen.pdf")) : sheet;
    QVERIFY(writeFile(sheet, "the sheet the user was asked about"));
    QVERIFY(writeFile(other, "a file nobody asked about"));
    if (viaLink)
        QVERIFY(QFile::link(QStringLiteral("sheet.pdf"), chosen));
    const QByteArray name = QFile::encodeName(chosen);

    const auto swap = [&] {
        QVERIFY(QFile::remove(chosen));
        if (put == u"fifo")
            QVERIFY(::mkfifo(name.constData(), 0600) == 0);
        else if (put == u"folder")
            QVERIFY(QDir().mkdir(chosen));
        else if (put == u"link")
            QVERIFY(QFile::link(QStringLiteral("other.pdf"), chosen));
        else
            QVERIFY(QFile::link(QStringLiteral("nowhere.pdf"), chosen));
    };
    struct stat before {};

    Raschet window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, ring);
    int unexpected = 0;
    Act yesAfterSwap = yes;
    yesAfterSwap.meanwhile = [&] {
        swap();
        QCOMPARE(::lstat(name.constData(), &before), 0);
    };
    const std::vector<Seen> seen = save(window, {typing(chosen), yesAfterSwap, ok}, &unexpected);
    QCOMPARE(unexpected, 0);
    QCOMPARE(kinds(seen), (QStringList{QStringLiteral("dialog"), QStringLiteral("question"), QStringLiteral("box")}));
    QCOMPARE(seen[2].text, QStringLiteral("Паспорт не сохранён в файл «%1»: %2.").arg(chosen, reason));

    // What was put there is left as it was, and so is every file.
    struct stat after {};
    QCOMPARE(::lstat(name.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(contentOf(other), QByteArray("a file nobody asked about"));
    if (viaLink)
        QCOMPARE(contentOf(sheet), QByteArray("the sheet the user was asked about"));
    QStringList left{QStringLiteral("other.pdf")};
    if (viaLink)
        left << QStringLiteral("sheet.pdf");
    left << QFileInfo(chosen).fileName();
    left.sort();
    QStringList entries = here.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System);
    entries.sort();
    QCOMPARE(entries, left);
}

void TestSaveSheet::folderNameNotInUtf8()
{
    // A folder whose name holds bytes that are no UTF-8, as an old archive or
    // a stick from another system brings: the dialog shows each as U+FFFD.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray odd = QFile::encodeName(folder.path()) + "/\xff\xfe";
    QCOMPARE(::mkdir(odd.constData(), 0700), 0);
    const QString shown = QFile::decodeName(odd);
    QVERIFY(shown.contains(QChar::ReplacementCharacter));

    Raschet window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, ring);
    const QString target = QDir(shown).filePath(QStringLiteral("sheet"));
    const std::vector<Seen> seen = save(window, {typing(target), ok});
    QCOMPARE(kinds(seen), (QStringList{QStringLiteral("dialog"), QStringLiteral("box")}));
    QCOMPARE(seen[1].text,
             QStringLiteral("Паспорт не сохранён в файл «%1.pdf»: имя одной из папок на этом пути записано не в UTF-8, "
                            "и программа не может передать его системе; переименуйте эту папку или выберите другую.")
                 .arg(target));
    QCOMPARE(QDir(QFile::decodeName(odd)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).size(), 0);
    QCOMPARE(::rmdir(odd.constData()), 0); // still empty
}

void TestSaveSheet::fullDisk_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("a folder that takes no new file: the sheet written in place") << "closed" << true;
    QTest::newRow("a folder of the user's: a new file beside the sheet") << "open" << false;
}

void TestSaveSheet::fullDisk()
{
    // Run by full-disk.sh (see CMakeLists.txt) as an ordinary user, on a
    // small file system filled up, with a sheet of 20 000 bytes in each folder.
    const QString disk = qEnvironmentVariable("KALYX_FULL_DISK");
    if (disk.isEmpty())
        QSKIP("needs a full disk, as full-disk.sh makes one");
    QFETCH(QString, folder);
    QFETCH(bool, inPlace);
    const QString sheet = QDir(disk).filePath(folder + QStringLiteral("/sheet.pdf"));
    const QByteArray old = contentOf(sheet);
    QCOMPARE(old.size(), 20000);
    QCOMPARE(writableFolder(QFileInfo(sheet).path()), !inPlace);

    Raschet window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, bigger);
    int unexpected = 0;
    const std::vector<Seen> seen = save(window, {typing(sheet), yes, ok}, &unexpected);
    QCOMPARE(unexpected, 0);
    QCOMPARE(kinds(seen), (QStringList{QStringLiteral("dialog"), QStringLiteral("question"), QStringLiteral("box")}));
    QCOMPARE(seen[2].text,
             QStringLiteral("Паспорт не сохранён в файл «%1»: не удалось записать файл (На устройстве не осталось "
                            "свободного места).")
                 .arg(sheet));
    QCOMPARE(contentOf(sheet), old);
    QCOMPARE(QDir(QFileInfo(sheet).path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{QStringLiteral("sheet.pdf")});
}

void TestSaveSheet::refusedWithoutFonts()
{
    // Run under a font set with no font at all (see CMakeLists.txt).
    if (qEnvironmentVariable("SHEET_TEST_FONTS") != u"none")
        QSKIP("needs a font set without fonts");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    Raschet window;
    QVERIFY(window_helpers::showActive(window));
    enter(window, ring);
    const QString target = folder.filePath(QStringLiteral("sheet.pdf"));
    const std::vector<Seen> seen = save(window, {typing(target), ok});
    QCOMPARE(kinds(seen), (QStringList{QStringLiteral("dialog"), QStringLiteral("box")}));
    QCOMPARE(seen[1].text,
             QStringLiteral("Паспорт не сохранён в файл «%1»: в системе не найдено шрифтов, и на страницах не было бы "
                            "ни слова.")
                 .arg(target));
    QVERIFY(!QFileInfo::exists(target));
}

QTEST_MAIN(TestSaveSheet)
#include "tst_savesheet.moc"
