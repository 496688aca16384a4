// The file dialogs as the user reads them: Qt's own texts in Russian, the
// kinds of the files listed among them, and every column of the list wide
// enough for what it shows, at the scale of the run (1, and 2 in a second
// run), under Russian settings, whose dates the list writes.

#include "app/startup.h"
#include "files/savedialog.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

// What the dialog's list showed once it had read the folder.
struct Listed {
    QStringList headers;
    QMap<QString, QString> kinds; // by name
    QStringList dates;
    QStringList cut;              // the cells whose text is wider than their column
};

// Reads the dialog that comes up modal next, then closes it with Escape.
void readNextDialog(Listed &listed, int rows)
{
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &listed, rows] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *list = dialog ? dialog->findChild<QTreeView *>(QStringLiteral("treeView")) : nullptr;
        if (!list || !list->isVisible() || list->model()->rowCount(list->rootIndex()) < rows)
            return;
        timer->stop();
        timer->deleteLater();
        // The columns follow what came in.
        QTest::qWait(200);
        const QAbstractItemModel *model = list->model();
        for (int column = 0; column < model->columnCount(list->rootIndex()); ++column)
            listed.headers << model->headerData(column, Qt::Horizontal).toString();
        for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
            const QString name = model->index(row, 0, list->rootIndex()).data().toString();
            listed.kinds[name] = model->index(row, 2, list->rootIndex()).data().toString();
            listed.dates << model->index(row, 3, list->rootIndex()).data().toString();
            for (int column = 0; column < model->columnCount(list->rootIndex()); ++column) {
                const QModelIndex cell = model->index(row, column, list->rootIndex());
                if (list->header()->isSectionHidden(column))
                    continue;
                if (list->sizeHintForIndex(cell).width() > list->header()->sectionSize(column))
                    listed.cut << QStringLiteral("«%1» in %2 px").arg(cell.data().toString()).arg(
                        list->header()->sectionSize(column));
            }
        }
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
    });
    timer->start(20);
}

} // namespace

class TestFileDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void inRussianAndUncut_data();
    void inRussianAndUncut();

private:
    QTemporaryDir m_home;
};

void TestFileDialogs::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
    QVERIFY(startup::installQtTranslation(*qApp));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void TestFileDialogs::inRussianAndUncut_data()
{
    QTest::addColumn<bool>("saving");
    QTest::newRow("opening a design") << false;
    QTest::newRow("saving a sheet") << true;
}

void TestFileDialogs::inRussianAndUncut()
{
    QFETCH(bool, saving);
    // A folder, a text and a design, last changed on 3 January 2027 at 00:31.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Паспорта")));
    const QDateTime changed(QDate(2027, 1, 3), QTime(0, 31));
    for (const QString &name : {QStringLiteral("Текстовый документ с длинным именем.txt"), QStringLiteral("ТС-180.kalyx"),
                                QStringLiteral("ТС-180.pdf")}) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("230 V\n");
        QVERIFY(file.flush());
        QVERIFY(file.setFileTime(changed, QFileDevice::FileModificationTime));
    }
    const savedialog::FileKind kind{"testDialog", QStringLiteral("Файл"), QStringLiteral("Все файлы (*)"),
                                    QStringLiteral(".pdf")};
    QWidget window;
    window.show();
    Listed listed;
    readNextDialog(listed, 4);
    if (saving)
        savedialog::askSavePath(&window, kind, folder.filePath(QStringLiteral("ТС-180.pdf")));
    else
        savedialog::askOpenPath(&window, kind, folder.path());

    QCOMPARE(listed.headers,
             QStringList({QStringLiteral("Имя"), QStringLiteral("Размер"), QStringLiteral("Тип"),
                          QStringLiteral("Дата изменения")}));
    QCOMPARE(listed.kinds.value(QStringLiteral("Паспорта")), QStringLiteral("Папка"));
    QVERIFY2(listed.dates.contains(QStringLiteral("03.01.2027 00:31")), qPrintable(listed.dates.join(u'/')));
    QVERIFY2(listed.cut.isEmpty(), qPrintable(listed.cut.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
