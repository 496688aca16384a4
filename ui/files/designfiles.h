#pragma once

// Designs kept in files: the current design saved as a design file, and a
// design file opened from Qt's own dialog, the command line or a drop. A file
// that is refused shows its box and changes nothing; one that reads whole is
// handed on for the window to set up as the user would.

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class CurrentDesign;
class QMimeData;
class QWidget;

namespace designfile {
struct Design;
struct Wording;
}

class DesignFiles : public QObject
{
    Q_OBJECT
public:
    // How a message box is shown from the window's message fields.
    using ShowMessage = std::function<void(const QString &text, qint16 style, const QString &title)>;

    DesignFiles(QWidget *window, const CurrentDesign &design, ShowMessage showMessage);

    // Saves the last successful press's inputs with the assumptions in force,
    // through Qt's dialog; nothing before the first press.
    void saveChosen();
    // Asks for a design file through Qt's dialog and opens it.
    void openChosen();
    // Reads the file: its box when it is refused, else opened.
    void openPath(const QString &path);

    // What the main window calls the members of a design file, for its reasons.
    static const designfile::Wording &wording();

    // Whether a drag carries any local file: a drop of files anywhere on the
    // program's windows is a drop of design files, never text for a field.
    static bool carriesFiles(const QMimeData *data);
    // The one file dropped opened; several refused in one box.
    void openDropped(const QList<QUrl> &urls);

signals:
    void opened(const designfile::Design &design);

private:
    QString folder() const;
    void showSaveFailure(const QString &path, const QString &reason);
    void showOpenFailure(const QString &path, const QString &reason);

    QWidget *m_window = nullptr;
    const CurrentDesign &m_design;
    ShowMessage m_showMessage;
    QString m_lastFolder; // of the last design file saved or opened, until the program ends
};
