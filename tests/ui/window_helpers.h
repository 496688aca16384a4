#pragma once

// What the window tests share: finding the controls by their names and
// working them as a user does, reading what the main window shows, the checks
// of a fixed and of a centred window, the open about windows, the real
// message boxes read and closed as they come up, main windows that keep their
// message boxes instead of showing them, the tooltips, descriptions and
// context menus as the user meets them, and a folder of the sketch files
// beside the test executable.

#include "buildinfo.h"
#include "windows/copr.h"
#include "windows/raschet.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QMessageBox>
#include <QObject>
#include <QPalette>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <utility>
#include <vector>

namespace window_helpers {

// A caption as it shows: its access key's «&» is not drawn.
inline QString withoutAccessKey(QString caption)
{
    return caption.remove(u'&');
}

// The named control of the window; a missing one ends the test run, since
// every test after it would only report the same.
template <class Control = QWidget>
Control *control(const QWidget &window, const QString &name)
{
    auto *found = window.findChild<Control *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// A left click in the middle of the named button or option, as the mouse
// gives it: a disabled control ignores it, and a shown window moves the focus
// to it.
inline void press(const QWidget &window, const QString &name)
{
    QTest::mouseClick(control<QAbstractButton>(window, name), Qt::LeftButton);
}

// A left click in the middle of the control.
inline void click(QWidget *control) { QTest::mouseClick(control, Qt::LeftButton); }

// Types the text into the field as the user does: a click into it, Ctrl+A and the keys.
inline void typeInto(QAbstractSpinBox *field, const QString &text)
{
    QTest::mouseClick(field->window()->windowHandle(), Qt::LeftButton, {},
                      field->mapTo(field->window(), field->rect().center()));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// Opens the list from the keyboard, types the start of an entry as the list
// searches (Home for the first entry), and takes it with Return.
inline void chooseFromList(QComboBox *list, const QString &typed)
{
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_F4);
    QAbstractItemView *entries = list->view();
    if (!QTest::qWaitFor([entries] { return entries->isVisible(); }))
        qFatal("the list does not open");
    if (typed.isEmpty())
        QTest::keyClick(entries, Qt::Key_Home);
    else
        QTest::keyClicks(entries, typed);
    QTest::keyClick(entries, Qt::Key_Return);
}

// Shows the window and waits until it has the focus; false if it never gets it.
[[nodiscard]] inline bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// ---- The main window's fields and results ----

// Text1 to Text7.
inline QLineEdit *field(const QWidget &window, int number)
{
    return control<QLineEdit>(window, QStringLiteral("Text%1").arg(number));
}

// Fills the fields from Text1 on with the texts; the fields after them keep theirs.
inline void fillFields(const QWidget &window, const QStringList &texts)
{
    for (int i = 0; i < texts.size(); ++i)
        field(window, i + 1)->setText(texts[i]);
}

inline QStringList fieldTexts(const QWidget &window)
{
    QStringList texts;
    for (int i = 1; i <= 7; ++i)
        texts << field(window, i)->text();
    return texts;
}

// The ten result labels: currents, powers and turns per volt, then each winding's
// section, diameter and turns.
inline const QStringList resultNames = {"Label12", "Label13", "Label14", "Label15", "Label19",
                                        "Label20", "Label21", "Label25", "Label26", "Label27"};

inline QStringList resultTexts(const QWidget &window)
{
    QStringList texts;
    for (const QString &name : resultNames)
        texts << control<QLabel>(window, name)->text();
    return texts;
}

// The text colour of Label14, the core's power: red when the core is too small.
inline QColor corePowerColour(const QWidget &window)
{
    return control<QLabel>(window, QStringLiteral("Label14"))->palette().color(QPalette::WindowText);
}

// What Picture1 shows: the sketch of the chosen core, or a null image for an empty box.
inline QImage pictureImage(const QWidget &window)
{
    return control<QLabel>(window, QStringLiteral("Picture1"))->pixmap().toImage();
}

// Pictures compared pixel by pixel, whatever format each was read or drawn in.
inline QImage comparable(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Pixels alone, whatever their format: a file named "@2x" reads with a ratio of 2 of its own.
inline QImage pixelsAlone(const QImage &image)
{
    QImage plain = comparable(image);
    plain.setDevicePixelRatio(1);
    return plain;
}

// The relative luminance of a colour, and the contrast ratio of two, as the
// accessibility guidelines define them.
inline double luminance(const QColor &c)
{
    const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

inline double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

// Makes `home`, with a Documents folder in it, the home of the test, where Qt's
// file dialog keeps its state and the program its settings. False when it
// cannot be made so.
inline bool homeOfItsOwn(const QTemporaryDir &home)
{
    if (!home.isValid() || !QDir(home.path()).mkdir(QStringLiteral("Documents")))
        return false;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    return true;
}

// The bytes of a file; none when it cannot be read.
inline QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ---- Windows ----

// Every window has a fixed size, a close button but no minimize or maximize
// button, and the program's icon.
inline void verifyFixedWindow(const QWidget &window)
{
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!window.windowIcon().isNull());
}

// Centred on the screen. The window is placed before the window system has
// framed it, so its frame may stand off the centre by half its border.
inline bool isCentred(const QWidget *window)
{
    const QPoint offset = window->frameGeometry().center() - window->screen()->availableGeometry().center();
    const QSize border = window->frameGeometry().size() - window->size();
    return qAbs(offset.x()) <= border.width() / 2 + 1 && qAbs(offset.y()) <= border.height() / 2 + 1;
}

// The about windows on the screen.
inline QList<Copr *> aboutWindows()
{
    QList<Copr *> found;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *about = qobject_cast<Copr *>(widget); about && about->isVisible())
            found << about;
    return found;
}

// What a real message box showed, read while it was up.
struct SeenBox {
    QString text;                             // what its text label holds
    Qt::TextFormat textFormat = Qt::AutoText; // how that label renders it
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality = Qt::NonModal;
    QPalette palette;
};

// While it lives, every message box that comes up modal is read and then
// closed by its OK button (by its window's close when it has none), so that
// the code that showed it goes on. Make it before the press or the choice that
// shows the box.
class BoxCloser
{
public:
    BoxCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { closeBox(); });
        m_timer.start(20);
    }

    std::vector<SeenBox> boxes; // in the order they came up

private:
    void closeBox()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        boxes.push_back({label ? label->text() : box->text(), label ? label->textFormat() : box->textFormat(),
                         box->windowTitle(), box->icon(), box->standardButtons(), box->windowModality(),
                         box->palette()});
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->close();
    }

    QTimer m_timer;
};

// A main window that records every box instead of showing it, with what the
// window showed behind it.
class RecordingRaschet : public Raschet
{
public:
    struct Box {
        QString text;
        qint16 style = -1;
        QString title;
        QString corePowerBehind;
        QColor corePowerColourBehind;
    };
    std::vector<Box> boxes;

protected:
    void showMessageBox() override
    {
        boxes.push_back({messageText(), messageStyle(), messageTitle(),
                         control<QLabel>(*this, QStringLiteral("Label14"))->text(), corePowerColour(*this)});
    }
};

// A main window that keeps only counts and the last box's title, so that
// thousands of boxes cost no memory.
class CountingRaschet : public Raschet
{
public:
    int boxes = 0;
    int inputErrors = 0;
    QString lastTitle;

protected:
    void showMessageBox() override
    {
        ++boxes;
        if (messageTitle() == QStringLiteral("Ошибка ввода:"))
            ++inputErrors;
        lastTitle = messageTitle();
    }
};

// ---- Tips and context menus ----

// What a screen reader reads as the control's description.
inline QString spokenDescription(QWidget *control)
{
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(control);
    return spoken ? spoken->text(QAccessible::Description) : QStringLiteral("(no accessible interface)");
}

// The tooltip on the screen, if one shows.
inline QLabel *shownToolTip()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QStringLiteral("qtooltip_label") && widget->isVisible())
            return qobject_cast<QLabel *>(widget);
    return nullptr;
}

// The text the tooltip of the control shows when the mouse rests on it, as
// the tooltip renders it (rich or plain, as Qt decides); empty when none shows.
inline QString renderedToolTip(QWidget *control)
{
    // QToolTip::hideText() lets the last tip fade out for a while; it must be
    // gone at once, or a control without a tip would seem to show it.
    if (QLabel *last = shownToolTip())
        last->hide();
    const QPoint inside(2, 2);
    QHelpEvent event(QEvent::ToolTip, inside, control->mapToGlobal(inside));
    QApplication::sendEvent(control, &event);
    QLabel *tip = shownToolTip();
    if (!tip)
        return {};
    const bool rich = tip->textFormat() == Qt::RichText
                      || (tip->textFormat() == Qt::AutoText && Qt::mightBeRichText(tip->text()));
    QTextDocument document;
    if (rich)
        document.setHtml(tip->text());
    else
        document.setPlainText(tip->text());
    tip->hide();
    return document.toPlainText();
}

// A right-click on the control, through its window as the window system
// delivers it, so that Qt makes the context-menu event from it.
inline void rightClick(QWidget *target)
{
    QWidget *window = target->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, target->mapTo(window, QPoint(3, 3)));
}

inline QMenu *openPopup()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// Whether the menu came up at the control, where the keyboard is: from a point
// of it, moved up or left where the screen ends.
inline bool openedAt(const QMenu *menu, const QWidget *control)
{
    const QRect at(control->mapToGlobal(QPoint(0, 0)), control->size());
    return menu->geometry().adjusted(-1, -1, 1, 1).intersects(at);
}

inline void closePopups()
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

// ---- Sketch files ----

// For the tests that are told where the source tree lies.
#ifdef KALYX_SOURCE_DIR

// The window reads its sketch files (buildinfo::sketchFiles, first those of
// the three core types) beside the running executable. This folder of them is
// the test's own to break: a test that uses it runs from a build folder of its
// own (see CMakeLists.txt), so that tests running at the same time never see
// its broken files. Made with every good file; whatever the test leaves there
// goes at the end. A file is counted from 1: 1 to 3 are the sketches of the
// core types in the order of their option buttons.
class SketchFolder
{
public:
    static constexpr int fileCount = int(buildinfo::sketchFiles.size());

    // The rendition at twice the size of sketch `number`: after the three
    // sketches come their renditions, in the same order.
    static constexpr int doubleSizeOf(int number) { return number + 3; }

    SketchFolder()
    {
        for (int number = 1; number <= fileCount; ++number) {
            const QString folder = QFileInfo(installed(number)).path();
            if (!QFileInfo::exists(folder)) {
                m_made << folder;
                if (!QDir().mkpath(folder))
                    qFatal("cannot make %s", qPrintable(folder));
            }
        }
        restore();
    }

    ~SketchFolder()
    {
        for (int number = 1; number <= fileCount; ++number)
            remove(number);
        for (const QString &folder : std::as_const(m_made))
            QDir(folder).removeRecursively();
    }

    SketchFolder(const SketchFolder &) = delete;
    SketchFolder &operator=(const SketchFolder &) = delete;

    // Where the window reads the file.
    static QString installed(int number)
    {
        return QDir(QCoreApplication::applicationDirPath()).filePath(relative(number));
    }

    // The good file in the source tree, or in the copy of its sketch files
    // named in KALYX_SKETCH_SOURCE_DIR, for a test run as a user who may not
    // reach the tree (as-user-copied.sh).
    static QString source(int number)
    {
        const QString tree = qEnvironmentVariable("KALYX_SKETCH_SOURCE_DIR", QStringLiteral(KALYX_SOURCE_DIR));
        return QDir(tree).filePath(relative(number));
    }

    // Takes away whatever stands at the file's place: a file of any mode or a folder.
    static void remove(int number)
    {
        const QString path = installed(number);
        if (QFileInfo(path).isDir()) {
            QDir(path).removeRecursively();
            return;
        }
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(path);
    }

    // Puts the good file of the given number at the file's place.
    [[nodiscard]] static bool install(int number, int fromSource)
    {
        remove(number);
        return QFile::copy(source(fromSource), installed(number));
    }

    // Puts every good file back in its place.
    static void restore()
    {
        for (int number = 1; number <= fileCount; ++number)
            if (!install(number, number))
                qFatal("cannot copy %s", qPrintable(source(number)));
    }

private:
    static QString relative(int number)
    {
        if (number < 1 || number > fileCount)
            qFatal("no sketch file %d", number);
        return QString::fromUtf8(buildinfo::sketchFiles[std::size_t(number - 1)]);
    }

    QStringList m_made; // the folders this made, to be removed again
};

#endif // KALYX_SOURCE_DIR

} // namespace window_helpers
