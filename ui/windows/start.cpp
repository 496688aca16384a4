#include "windows/start.h"

#include "buildinfo.h"
#include "app/look.h"
#include "app/sketch.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

#include <utility>

namespace {


} // namespace

Start::Start(std::function<void()> openMainWindow, int interval, QWidget *parent)
    : QWidget(parent), m_openMainWindow(std::move(openMainWindow))
{
    createWindow();
    createLabel();
    createPicture();
    createTimer(interval);
    look::centreOnScreen(this);
}

void Start::createWindow()
{
    setObjectName(QStringLiteral("Start"));
    setWindowTitle(QLatin1StringView(buildinfo::programTitle));
    look::makeFixedWindow(this);
    setFixedSize(251, 243);
    look::useLightPalette(this);
    look::setBackground(this, look::white);

    // The splash is gone once the main window is up, so it is freed then.
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the splash hands over to the main window; it must never be
    // taken for the last window of the program and end it.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void Start::createLabel()
{
    auto *label = new QLabel(QStringLiteral("Радиолюбителям посвящается..."), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(look::twipsRect(120, 120, 3375, 255));
    label->setFont(look::arial(9.75, true, true));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    look::setTextColour(label, look::green);
}

void Start::createPicture()
{
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(look::twipsRect(360, 480, 3015, 3060));
    picture->setTextFormat(Qt::PlainText);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(screenPixmap(QStringLiteral(":/kalyx/splash.pixels"), picture->devicePixelRatioF()));
    picture->setAccessibleName(QStringLiteral("Фотография небольшого сетевого трансформатора"));
    look::setBackground(picture, look::white);
}

void Start::createTimer(int interval)
{
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the splash stays its full time.
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(interval);
    connect(m_timer, &QTimer::timeout, this, &Start::waitedLongEnough);
    m_timer->start();
}

void Start::waitedLongEnough()
{
    m_openMainWindow();
    close();
    m_timer->stop();
}

void Start::closeEvent(QCloseEvent *event)
{
    // The main window comes up before the splash goes, so there is always a
    // window on the screen. A second close while handing over changes nothing.
    if (!m_handedOver) {
        m_handedOver = true;
        m_timer->stop();
        m_openMainWindow();
    }
    event->accept();
}
