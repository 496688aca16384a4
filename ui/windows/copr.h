#pragma once

#include <QWidget>

class QLabel;

// The about window: the disclaimer, where the program was first published,
// the author's e-mail address and name. "Ok" closes and destroys it.
class Copr : public QWidget
{
    Q_OBJECT
public:
    explicit Copr(QWidget *parent = nullptr);

private:
    void createWindow();
    void createDisclaimer();
    void createPublishedCaption();
    void createOkButton();
    void createAddresses();

    QLabel *addLabel(const char *name, const QString &text, int left, int top, int width, int height);

    void okClicked();
};
