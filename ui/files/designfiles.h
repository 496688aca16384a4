#pragma once

// Designs kept in files: the current design saved as a design file, and a
// design file opened from Qt's own dialog, the command line or a drop. A file
// that is refused shows its box and changes nothing; one that reads whole is
// handed on for the window to set up as the user would.

#include <QObject>
#include <QString>

#include <functional>

class CurrentDesign;
class QMimeData;
class QWidget;

namespace designfile {
struct Design;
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

    // The one local file a drag carries; empty for anything else.
    static QString draggedFile(const QMimeData *data);

signals:
    void opened(const designfile::Design &design);

private:
    QString folder() const;
    void showSaveFailure(const QString &path, const QString &reason);

    QWidget *m_window = nullptr;
    const CurrentDesign &m_design;
    ShowMessage m_showMessage;
    QString m_lastFolder; // of the last design file saved or opened, until the program ends
};
