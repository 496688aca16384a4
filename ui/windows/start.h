#pragma once

#include <QWidget>

#include <functional>

class QCloseEvent;
class QTimer;

// The splash window shown at start. After its timer runs out, or at once when
// the user closes it, it opens the main window and goes away for good.
class Start : public QWidget
{
    Q_OBJECT
public:
    // How long the splash waits before it hands over on its own.
    static constexpr int handOverInterval = 2000;

    // openMainWindow creates the main window if it does not exist yet, shows it
    // and brings it to the front; it must be safe to call more than once.
    explicit Start(std::function<void()> openMainWindow, int interval = handOverInterval,
                   QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createWindow();
    void createLabel();
    void createPicture();
    void createTimer(int interval);

    void waitedLongEnough();

    std::function<void()> m_openMainWindow;
    QTimer *m_timer = nullptr;
    bool m_handedOver = false;
};
