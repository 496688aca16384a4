#pragma once

// The user at the keyboard in the modal windows that a key brings up: Qt's
// own file dialog typed into, the question before a file is replaced and the
// message boxes, each read and then answered by real key events.

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <utility>
#include <vector>

namespace modal_user {

// What the user does in the next window that comes up modal.
struct Act {
    enum Kind { Type, Cancel, Yes, No, Ok } kind = Ok;
    QString typed; // the name typed over the one the dialog offers, then Return
    std::function<void()> meanwhile = {}; // what else happens while the window is open
};

// What a modal window showed when the user came to it.
struct Seen {
    QString kind;   // "dialog", "question" or "box"
    QString folder; // the dialog's folder
    QString name;   // the name in the dialog's field
    QString text;   // a box's text
    QString title;
};

// The user at the keyboard: each window that comes up modal is read, then
// answered with the next act by real key events. A window left over when the
// acts run out is closed with Escape and counts as unexpected.
class User
{
public:
    explicit User(std::vector<Act> acts) : m_acts(std::move(acts))
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { answer(); });
        m_timer.start(20);
    }

    std::vector<Seen> seen;
    int unexpected = 0;

private:
    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->property("answered").toBool())
            return;
        // The user types once the window has the focus.
        if (!modal->isActiveWindow()) {
            modal->activateWindow();
            return;
        }
        modal->setProperty("answered", true);
        if (m_next >= m_acts.size()) {
            ++unexpected;
            QTest::keyClick(modal, Qt::Key_Escape);
            return;
        }
        const Act act = m_acts[m_next++];
        if (act.meanwhile)
            act.meanwhile();
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            seen.push_back({QStringLiteral("dialog"), dialog->directory().absolutePath(), name ? name->text() : QString(),
                            {}, dialog->windowTitle()});
            if (act.kind == Act::Type && name)
                typeName(dialog, act.typed);
            else
                QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            const bool question = box->objectName() == QStringLiteral("replaceQuestion");
            seen.push_back({question ? QStringLiteral("question") : QStringLiteral("box"), {}, {}, box->text(),
                            box->windowTitle()});
            if (act.kind == Act::Yes && box->button(QMessageBox::Yes))
                QTest::keyClick(box->button(QMessageBox::Yes), Qt::Key_Space);
            else
                QTest::keyClick(box, Qt::Key_Return); // «Нет» and «OK» are the default buttons
            return;
        }
        ++unexpected;
        QTest::keyClick(modal, Qt::Key_Escape);
    }

    // Keys go to the dialog's window, which hands them to its focus or to the
    // list of completions when one is open, as the window system's keys do.
    // The user closes that list with Escape before pressing Return.
    static void typeName(QFileDialog *dialog, const QString &typed)
    {
        QWindow *window = dialog->windowHandle();
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        for (const QChar character : typed) {
            if (character.toLatin1() != 0)
                QTest::keyClick(window, char(character.toLatin1()));
            else // a character no key of a Latin keyboard makes, as an input method gives it
                QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
        QTest::qWait(50);
        if (QApplication::activePopupWidget())
            QTest::keyClick(window, Qt::Key_Escape);
        QTest::keyClick(window, Qt::Key_Return);
    }

    std::vector<Act> m_acts;
    std::size_t m_next = 0;
    QTimer m_timer;
};

inline QStringList kinds(const std::vector<Seen> &seen)
{
    QStringList all;
    for (const Seen &one : seen)
        all << one.kind;
    return all;
}

inline Act typing(const QString &name)
{
    return {Act::Type, name};
}

inline const Act cancel{Act::Cancel, {}};
inline const Act yes{Act::Yes, {}};
inline const Act no{Act::No, {}};
inline const Act ok{Act::Ok, {}};

// The key in the window, and each modal window that comes up then answered by the acts.
inline std::vector<Seen> pressAnswering(QWidget &window, QKeyCombination key, std::vector<Act> acts,
                                        int *unexpected = nullptr)
{
    // A box closed just now hands the focus back to the window in its own time.
    window.activateWindow();
    if (!QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }))
        return {};
    User user(std::move(acts));
    QTest::keyClick(&window, key.key(), key.keyboardModifiers());
    if (unexpected)
        *unexpected = user.unexpected;
    return user.seen;
}

} // namespace modal_user
