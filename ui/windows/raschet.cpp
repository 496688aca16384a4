#include "windows/raschet.h"

#include "app/assist.h"
#include "buildinfo.h"
#include "windows/copr.h"
#include "design/currentdesign.h"
#include "windows/designactions.h"
#include "storage/designformat.h"
#include "files/designfiles.h"
#include "files/windingjobs.h"
#include "app/form.h"
#include "app/look.h"
#include "app/message.h"
#include "press.h"
#include "app/sketch.h"
#include "plan/windingplan.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMimeData>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTimer>

#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace {

const QString helpText = QStringLiteral(
    "Дельта U - падение напряжения в обмотках, выраженное в процентах от номинального значения. Следует "
    "отметить, что данные для U, для многообмоточных трансформаторов требуют уточнения. Рекомендуется "
    "принимать значения U для обмоток, расположенных непосредственно на первичной обмотке на 10...20% "
    "меньше, а для наружных обмоток на 10...20% больше. В тороидальных трансформаторах относительная "
    "величина полного падения напряжения в обмотках значительно меньше по сравнению с броневыми "
    "трансформаторами. Это следует учитывать при определении числа витков обмоток.");
const QString helpTitle = QStringLiteral("Подсказка:");

// The sketch of each core type, beside the executable, as the build names them.
using buildinfo::sketchFiles;

// What each sketch shows, for a screen reader; the built-in sketch is the first.
const QString sketchDescriptions[] = {
    QStringLiteral("Броневой пластинчатый сердечник из Ш-образных пластин: A — ширина среднего стержня, "
                   "B — толщина набора, C — ширина окна, H — высота окна."),
    QStringLiteral("Броневой ленточный сердечник из двух витых петель: A — ширина среднего стержня, "
                   "B — толщина сердечника, C — ширина окна, H — высота окна."),
    QStringLiteral("Кольцевой ленточный сердечник: A — ширина кольца, B — высота кольца, "
                   "C — внутренний диаметр."),
};

using form::utf8View;

// Tooltips take text that merely looks like markup for rich text; the
// escaped, preformatted form shows every character and line break as it is.
// Screen readers get the plain text as the description.
void setWireTip(QWidget *control, const QString &text)
{
    control->setToolTip(Qt::convertFromPlainText(text, Qt::WhiteSpacePre));
    control->setAccessibleDescription(text);
}

// A tip that may be none: an empty text leaves the control without a tooltip
// and without a description. Most fields have none press after press, and
// each change is sent to the control and to a screen reader.
void setTip(QWidget *control, const QString &text)
{
    if (text.isEmpty()) {
        if (!control->toolTip().isEmpty())
            control->setToolTip(QString());
        if (!control->accessibleDescription().isEmpty())
            control->setAccessibleDescription(QString());
    } else {
        setWireTip(control, text);
    }
}

// A control at its place in twips inside its container, in the controls' font.
template <class Control>
Control *place(QWidget *container, const char *name, const form::Box &box)
{
    auto *control = new Control(container);
    control->setObjectName(QLatin1StringView(name));
    control->setGeometry(look::twipsRect(box.left, box.top, box.width, box.height));
    control->setFont(look::arial(look::programPoints));
    return control;
}

QLabel *label(QWidget *container, const char *name, const form::Box &box, const QString &text)
{
    auto *control = place<QLabel>(container, name, box);
    control->setTextFormat(Qt::PlainText);
    control->setText(text);
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return control;
}

QLineEdit *field(QWidget *container, const form::FieldItem &item)
{
    auto *control = place<QLineEdit>(container, item.name, item.box);
    control->setAlignment(Qt::AlignCenter);
    // A huge paste is cut at Qt's usual cap instead of taking seconds and a
    // gigabyte; a design file holds as much, so what is saved opens again.
    control->setMaxLength(int(designfile::maxFieldLength));
    return control;
}

// The options of a group in their order, numbered from 0 in the group.
template <std::size_t count>
QButtonGroup *options(QWidget *container, const std::array<form::OptionItem, count> &items, QObject *owner)
{
    auto *group = new QButtonGroup(owner);
    for (std::size_t i = 0; i < count; ++i) {
        auto *control = place<QRadioButton>(container, items[i].name, items[i].box);
        control->setText(form::text(items[i].caption));
        group->addButton(control, int(i));
    }
    group->button(0)->setChecked(true);
    return group;
}

QGroupBox *frameBox(QWidget *container, form::Frame which)
{
    const form::FrameItem &item = form::frame(which);
    auto *control = new QGroupBox(container);
    control->setObjectName(QLatin1StringView(item.name));
    control->setGeometry(look::twipsRect(item.box.left, item.box.top, item.box.width, item.box.height));
    const QFont font = item.face == form::Face::Arial ? look::arial(item.pointSize) : look::msSansSerif(item.pointSize);
    look::setFrameCaption(control, form::text(item.caption), font, look::fromBgr(item.colour));
    return control;
}

QPushButton *commandButton(QWidget *container, const form::ButtonItem &item)
{
    auto *control = place<QPushButton>(container, item.name, item.box);
    control->setText(form::text(item.caption));
    assist::pressOnlyWhenFocused(control);
    return control;
}

// Only the selected button of an option group is a Tab stop; the arrow keys
// still move within the group.
void tabOnlyToSelected(QButtonGroup *group)
{
    const auto follow = [](QAbstractButton *button, bool checked) {
        button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    };
    for (QAbstractButton *button : group->buttons())
        follow(button, button->isChecked());
    QObject::connect(group, &QButtonGroup::buttonToggled, group, follow);
}

} // namespace

Raschet::Raschet(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Raschet"));
    setWindowTitle(form::text(form::windowTitle));
    look::makeFixedWindow(this);
    look::useLightPalette(this);
    m_currentDesign = new CurrentDesign(this);
    const auto showMessage = [this](const QString &text, qint16 style, const QString &title) {
        setMessage(text, style, title);
        showMessageBox();
    };
    m_designActions = new DesignActions(this, *m_currentDesign, showMessage);
    m_designFiles = new DesignFiles(this, *m_currentDesign, showMessage);
    m_windingJobs = new WindingJobs(
        this, *m_currentDesign,
        m_designActions->addAction(QStringLiteral("Сохранить &задание для намоточного станка…"), "actSaveWindingJob", {}),
        showMessage);
    // The ten results, their colour and their tips follow every change of the
    // design: a press, and each edit in the plan window.
    connect(m_currentDesign, &CurrentDesign::changed, this, &Raschet::showResults);
    connect(m_currentDesign, &CurrentDesign::changed, this, &Raschet::showWireTips);
    connect(m_designActions, &DesignActions::windingPlanChosen, this, &Raschet::windingPlanChosen);
    connect(m_designActions, &DesignActions::saveDesignChosen, m_designFiles, &DesignFiles::saveChosen);
    connect(m_designActions, &DesignActions::openDesignChosen, m_designFiles, &DesignFiles::openChosen);
    connect(m_designFiles, &DesignFiles::opened, this, &Raschet::designOpened);
    setAcceptDrops(true);

    createMenu();
    setCentralWidget(createClientArea());
    createTabOrder();
    createAccessibleNames();
    createContextMenus();
    followFocus();

    // The client area keeps its size; the menu bar comes on top of it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_fields[0]->setFocus();
}

Raschet::~Raschet()
{
    // The about window has no owner, yet it does not outlive the program's window.
    delete m_about.data();
}

void Raschet::createMenu()
{
    QMenuBar *bar = menuBar();
    bar->setNativeMenuBar(false);
    // In the controls' family, so the window needs no second font family.
    bar->setFont(look::arial(look::programPoints, false));
    QAction *help = bar->addAction(QStringLiteral("Помощь"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(help, &QAction::triggered, this, &Raschet::helpChosen);
    QAction *about = bar->addAction(QStringLiteral("О программе"));
    about->setObjectName(QStringLiteral("mnuCopr"));
    connect(about, &QAction::triggered, this, &Raschet::aboutChosen);
}

QWidget *Raschet::createClientArea()
{
    auto *client = new QWidget;
    client->setObjectName(QStringLiteral("clientArea"));
    client->setFixedSize(look::twipsRect(0, 0, 8760, 6165).size());
    // The text fields keep their own menu; elsewhere the client area offers the design actions.
    client->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(client, &QWidget::customContextMenuRequested, this, &Raschet::clientAreaRightClicked);
    createInputs(client);
    createResults(client);
    createButtons(client);
    return client;
}

void Raschet::createFields(QWidget *frameBox, form::Frame which)
{
    for (std::size_t i = 0; i < form::fields.size(); ++i)
        if (form::fields[i].frame == which)
            m_fieldCaptions[i] = label(frameBox, form::fields[i].captionName, form::fields[i].captionBox,
                                       form::text(form::fields[i].caption));
    for (std::size_t i = 0; i < form::fields.size(); ++i)
        if (form::fields[i].frame == which)
            m_fields[i] = field(frameBox, form::fields[i]);
}

void Raschet::createInputs(QWidget *client)
{
    QGroupBox *inputs = frameBox(client, form::Frame::Inputs);
    createFields(inputs, form::Frame::Inputs);
    createCoreFrame(inputs);
}

void Raschet::createCoreFrame(QGroupBox *inputs)
{
    QGroupBox *core = frameBox(inputs, form::Frame::Core);
    m_coreTypes = options(core, form::coreTypes, this);
    tabOnlyToSelected(m_coreTypes);
    connect(m_coreTypes, &QButtonGroup::idClicked, this, &Raschet::coreTypeClicked);

    // The sketch at its own size from the top-left corner; the rest shows the face colour.
    m_picture = place<QLabel>(core, "Picture1", {240, 1200, 1575, 1335});
    m_picture->setTextFormat(Qt::PlainText);
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_sketchPath = QStringLiteral(":/kalyx/sketch.gif");
    m_picture->setPixmap(screenPixmap(m_sketchPath, m_picture->devicePixelRatioF()));

    createFields(core, form::Frame::Core);
    createThicknessFrame(core);
}

void Raschet::createThicknessFrame(QGroupBox *coreFrame)
{
    // A group of its own: Qt's grouping by parent would join it with the core types.
    m_thicknesses = options(frameBox(coreFrame, form::Frame::Thickness), form::thicknesses, this);
    tabOnlyToSelected(m_thicknesses);
}

void Raschet::createResults(QWidget *client)
{
    QGroupBox *results = frameBox(client, form::Frame::Results);
    createResultLabels(results, form::Frame::Results);
    createResultLabels(frameBox(results, form::Frame::Primary), form::Frame::Primary);
    createResultLabels(frameBox(results, form::Frame::Secondary), form::Frame::Secondary);
    m_corePower = m_results[std::size_t(kalyx::Result::CorePower)];
    // Its own colour from the start, whatever the window's palette holds.
    look::setTextColour(m_corePower, look::black);
}

void Raschet::createResultLabels(QWidget *frameBox, form::Frame which)
{
    // First the captions of the frame, then the results beside them.
    for (const form::ResultItem &item : form::results)
        if (item.frame == which)
            m_resultCaptions[std::size_t(item.result)] =
                label(frameBox, item.captionName, item.captionBox, form::text(item.caption));
    for (const form::ResultItem &item : form::results)
        if (item.frame == which)
            m_results[std::size_t(item.result)] = label(frameBox, item.name, item.box, QStringLiteral("0"));
}

void Raschet::createButtons(QWidget *client)
{
    m_calculate = commandButton(client, form::calculateButton);
    connect(m_calculate, &QPushButton::clicked, this, &Raschet::calculatePressed);
    QPushButton *exit = commandButton(client, form::exitButton);
    connect(exit, &QPushButton::clicked, this, &Raschet::close);
}

void Raschet::createTabOrder()
{
    const auto find = [this](const char *name) { return findChild<QWidget *>(QLatin1StringView(name)); };
    for (std::size_t i = 1; i < form::tabOrder.size(); ++i)
        setTabOrder(find(form::tabOrder[i - 1]), find(form::tabOrder[i]));
}

void Raschet::createAccessibleNames()
{
    // Each field is named after its caption; the caption adds no shortcut.
    for (std::size_t i = 0; i < form::fields.size(); ++i)
        m_fieldCaptions[i]->setBuddy(m_fields[i]);
    // Each result by its caption, those in a winding frame by the winding too.
    for (const form::ResultItem &item : form::results)
        assist::nameResult(m_results[std::size_t(item.result)], form::spokenCaption(item));

    // Qt would name a frame inside another after the outer frame's caption.
    for (const form::FrameItem &item : form::frames)
        findChild<QGroupBox *>(QLatin1StringView(item.name))->setAccessibleName(form::spokenHeading(item.frame));

    m_picture->setAccessibleName(QStringLiteral("Эскиз сердечника"));
    m_picture->setAccessibleDescription(sketchDescriptions[0]);
}

void Raschet::createContextMenus()
{
    assist::contextMenuOnShiftF10(this);
    // The design actions are at hand in a text field too, below its editing menu.
    for (QLineEdit *field : m_fields)
        assist::addToFieldMenu(field, [this] { return m_designActions->menuActions(); });
    // A field takes dropped text, but dropped files are the window's, on
    // whichever of the program's windows they fall.
    qApp->installEventFilter(this);
}

void Raschet::followFocus()
{
    // The menu bar takes the focus while it is used from the keyboard; the
    // control that had it before gets it back when a menu item is done.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && now != menuBar() && now->window() == this)
            m_lastFocus = now;
    });
}

void Raschet::giveFocusBack()
{
    if (m_lastFocus && m_lastFocus->isVisibleTo(this) && m_lastFocus->isEnabled())
        m_lastFocus->setFocus(Qt::OtherFocusReason);
}

void Raschet::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        look::centreOnScreen(this);
        // Once the window is on the screen, for its boxes to come up over it.
        QTimer::singleShot(0, this, &Raschet::commandLineGiven);
    }
}

void Raschet::commandLineGiven()
{
    const arguments::CommandLine line = std::exchange(m_commandLine, {});
    if (!line.refused.isEmpty()) {
        setMessage(arguments::refusedText(line.refused), qint16(MessageStyle::Exclamation),
                   QString::fromUtf8(arguments::refusedTitle));
        showMessageBox();
    }
    if (!line.designFile.isEmpty())
        m_designFiles->openPath(line.designFile);
}

void Raschet::dragEnterEvent(QDragEnterEvent *event)
{
    if (DesignFiles::carriesFiles(event->mimeData()))
        event->acceptProposedAction();
}

void Raschet::dropEvent(QDropEvent *event)
{
    if (!DesignFiles::carriesFiles(event->mimeData()))
        return;
    event->acceptProposedAction();
    // After the drop has ended: the file's boxes are modal, the drag's source waits for its answer.
    // The data goes with the drag: what it carries is kept.
    QTimer::singleShot(0, this, [this, urls = event->mimeData()->urls()] { m_designFiles->openDropped(urls); });
}

bool Raschet::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // Files dropped on any of the program's windows, a field of theirs
        // too, are the main window's: a field never takes a file's address.
        auto *widget = qobject_cast<QWidget *>(watched);
        auto *drop = static_cast<QDropEvent *>(event);
        if (!widget || !drop->mimeData()->hasUrls())
            break;
        QWidget *top = widget->window();
        if (top != this && top != m_windingPlan && top != m_about.data())
            break;
        // An address that is no file here is taken by nothing.
        if (!DesignFiles::carriesFiles(drop->mimeData()))
            drop->ignore();
        else if (event->type() == QEvent::Drop)
            dropEvent(drop);
        else
            drop->acceptProposedAction();
        return true;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Raschet::designOpened(const designfile::Design &design)
{
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i]->setText(design.fields[i]);
    m_coreTypes->button(int(design.coreType))->click();
    m_thicknesses->button(int(design.thickness))->click();
    // The file's choices all at once; the press plans them, once.
    WindingChoices choices{design.assumptions, design.secondaryTapped, design.windings,
                           {design.set.begin(), design.set.end()}};
    m_currentDesign->takeChoices(choices);
    const int shown = m_designsShown;
    m_calculate->click();
    if (m_designsShown != shown)
        return;
    // The file's own turns and wires belong to its design: a failed press
    // leaves them out, and the design shown before takes the rest.
    choices.setFigures.clear();
    m_currentDesign->takeChoices(std::move(choices));
    m_currentDesign->replan();
}

void Raschet::closeEvent(QCloseEvent *event)
{
    // The program ends with its main window, and the about window goes with it.
    event->accept();
    delete m_about.data();
    QCoreApplication::quit();
}

void Raschet::calculatePressed()
{
    std::array<QByteArray, 7> utf8;
    kalyx::FieldTexts texts;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        utf8[i] = m_fields[i]->text().toUtf8();
        texts[i] = utf8View(utf8[i]);
    }
    // The same separator reads the fields, writes the results and the winding sheet.
    const QByteArray separator = QLocale().decimalPoint().toUtf8();
    kalyx::PressOutcome outcome =
        kalyx::calculate(texts, kalyx::CoreType(m_coreTypes->checkedId()),
                         kalyx::SheetThickness(m_thicknesses->checkedId()), utf8View(separator),
                         m_currentDesign->assumptions(), m_currentDesign->extraWindings(),
                         m_currentDesign->setFigures(), m_currentDesign->secondaryTapped());
    if (const auto *failure = std::get_if<kalyx::InputFailure>(&outcome))
        showInputFailure(*failure);
    else
        showDesign(std::get<kalyx::DesignReport>(std::move(outcome)), separator);
}

void Raschet::showInputFailure(const kalyx::InputFailure &failure)
{
    setMessage(form::text(failure.message), qint16(MessageStyle::Exclamation), form::text(failure.title));
    showMessageBox();
    QLineEdit *failed = m_fields[failure.field];
    failed->clear();
    // The ring core hides H, yet H is checked: the field shows with its caption
    // so that it can take the focus and H can be typed. They hide again at the
    // next click on a core type without H.
    if (!failed->isVisibleTo(this)) {
        m_fieldCaptions[failure.field]->show();
        failed->show();
    }
    // The field and its caption then say why a core without H asks for it.
    if (!failure.hint.empty()) {
        m_heightHint = form::text(failure.hint);
        showFieldTips();
    }
    failed->setFocus(Qt::OtherFocusReason);
}

void Raschet::showDesign(kalyx::DesignReport report, const QByteArray &separator)
{
    // The box at the press alone, before anything changes; an edit in the
    // plan window only turns the colour.
    if (report.shown.coreWarning) {
        setMessage(form::text(kalyx::coreWarningText), qint16(MessageStyle::Exclamation),
                   form::text(kalyx::coreWarningTitle));
        showMessageBox();
    }
    showReadNumbers(report);
    ++m_designsShown;
    std::array<QString, 7> fields;
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        fields[i] = m_fields[i]->text();
    m_currentDesign->setDesign({std::move(fields), std::move(report), separator, m_picture->pixmap(), m_sketchPath});
}

void Raschet::showResults()
{
    const LastDesign *last = m_currentDesign->design();
    if (!last)
        return;
    const kalyx::DesignReport &report = last->report;
    setCorePowerColour(report.shown.coreWarning ? look::red : look::black);
    for (std::size_t i = 0; i < m_results.size(); ++i)
        m_results[i]->setText(form::text(report.shown.texts[i]));
    // The design for all windings gives the secondaries' power together.
    const form::ResultItem &power = form::results[std::size_t(kalyx::Result::SecondaryPower)];
    const QString caption = form::text(form::caption(power, report.allWindings));
    if (m_resultCaptions[std::size_t(power.result)]->text() != caption) {
        m_resultCaptions[std::size_t(power.result)]->setText(caption);
        assist::nameResult(m_results[std::size_t(power.result)], form::spokenCaption(power, report.allWindings));
    }
}

void Raschet::showReadNumbers(const kalyx::DesignReport &report)
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        m_readAs[i].clear();
        if (report.readInPart[i])
            m_readAs[i] = QStringLiteral("Прочитано как ") + form::text(report.readNumbers[i]);
    }
    showFieldTips();
}

void Raschet::showFieldTips()
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        QString tip = m_readAs[i];
        if (i == form::heightField && !m_heightHint.isEmpty())
            tip = tip.isEmpty() ? m_heightHint : m_heightHint + u'\n' + tip;
        setTip(m_fields[i], tip);
    }
    setTip(m_fieldCaptions[form::heightField], m_heightHint);
}

void Raschet::showWireTips()
{
    const LastDesign *last = m_currentDesign->design();
    if (!last)
        return;
    const kalyx::DesignReport &report = last->report;
    const kalyx::WireSentences &wires = report.wireShown;
    // The plan under the assumptions in force adds what the secondary gives
    // under the load, and, last on the core power, whether the windings fit
    // and how warm they get.
    QString secondaryTurns = form::text(wires.secondaryTurns.line);
    for (const std::string &line : report.planSentences.secondaryVoltageLines)
        secondaryTurns += u'\n' + form::text(line);
    QString fill = form::text(wires.fill.line);
    QString overfill = form::text(report.planSentences.fillWarning);
    QString &lastFillLine = overfill.isEmpty() ? fill : overfill;
    if (!report.planSentences.totalPowerSentence.empty())
        lastFillLine += u'\n' + form::text(report.planSentences.totalPowerSentence);
    lastFillLine += u'\n' + form::text(report.planSentences.fitSentence);
    if (report.planSentences.heatingLine)
        lastFillLine += u'\n' + form::text(*report.planSentences.heatingLine);
    using kalyx::Result;
    setWireTip(m_results[std::size_t(Result::PrimaryWireDiameter)], form::text(wires.primaryWire.line));
    setWireTip(m_results[std::size_t(Result::PrimaryTurns)], form::text(wires.primaryTurns.line));
    setWireTip(m_results[std::size_t(Result::SecondaryWireDiameter)], form::text(wires.secondaryWire.line));
    setWireTip(m_results[std::size_t(Result::SecondaryTurns)], secondaryTurns);
    setWireTip(m_corePower, overfill.isEmpty() ? fill : fill + u'\n' + overfill);

    // The number is small to rest the mouse on; its caption shows the same
    // tip. Half of the results have none, press after press.
    for (std::size_t i = 0; i < m_results.size(); ++i) {
        if (m_resultCaptions[i]->toolTip() != m_results[i]->toolTip())
            m_resultCaptions[i]->setToolTip(m_results[i]->toolTip());
        if (m_resultCaptions[i]->accessibleDescription() != m_results[i]->accessibleDescription())
            m_resultCaptions[i]->setAccessibleDescription(m_results[i]->accessibleDescription());
    }
}

void Raschet::clientAreaRightClicked(const QPoint &position)
{
    m_designActions->popupMenu(centralWidget(), position);
}

void Raschet::windingPlanChosen()
{
    if (!m_currentDesign->design())
        return;
    if (!m_windingPlan) {
        // Made at first use: a program whose plan is never looked at builds
        // none of it. It shows the current design and sends it its edits.
        m_windingPlan = new WindingPlan(*m_currentDesign, this);
        m_windingPlan->setAcceptDrops(true); // files dropped on it open here
        connect(m_windingPlan, &WindingPlan::copyClicked, m_designActions, &DesignActions::copyDesignChosen);
        connect(m_windingPlan, &WindingPlan::saveClicked, m_designActions, &DesignActions::saveSheetChosen);
        // The same keys and menu as in this window.
        m_windingPlan->addActions(m_designActions->menuActions());
    }
    m_windingPlan->show();
    m_windingPlan->raise();
    m_windingPlan->activateWindow();
}

void Raschet::coreTypeClicked(int coreType)
{
    const bool hasHeight = kalyx::usesHeight(kalyx::CoreType(coreType));
    m_fieldCaptions[form::heightField]->setVisible(hasHeight);
    m_fields[form::heightField]->setVisible(hasHeight);
    if (!m_heightHint.isEmpty()) {
        m_heightHint.clear();
        showFieldTips();
    }

    // Read afresh at every click; a missing or broken file leaves the box empty.
    m_sketchPath = QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1StringView(sketchFiles[coreType]));
    const QPixmap sketch = screenPixmap(m_sketchPath, m_picture->devicePixelRatioF());
    m_picture->setPixmap(sketch);
    m_picture->setAccessibleDescription(sketch.isNull() ? QString() : sketchDescriptions[coreType]);
}

void Raschet::helpChosen()
{
    setMessage(helpText, qint16(MessageStyle::Plain), helpTitle);
    showMessageBox();
    giveFocusBack();
}

void Raschet::aboutChosen()
{
    if (!m_about) {
        m_about = new Copr; // no owner: either window may lie in front of the other
        m_about->setAcceptDrops(true); // files dropped on it open here
        look::centreOnScreen(m_about);
    }
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
    giveFocusBack();
}

void Raschet::setMessage(const QString &text, qint16 style, const QString &title)
{
    m_messageText = text;
    m_messageStyle = style;
    m_messageTitle = title;
}

void Raschet::showMessageBox()
{
    // Every box has one OK button; style 48 adds the exclamation mark, and
    // style 0, the help, has no icon.
    const bool exclamation = m_messageStyle == qint16(MessageStyle::Exclamation);

    QMessageBox box(this);
    look::useLightPalette(&box);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(m_messageTitle);
    // Shown as written: "<B>" in a message is text, not a bold tag.
    box.setTextFormat(Qt::PlainText);
    box.setText(m_messageText);
    box.setIcon(exclamation ? QMessageBox::Warning : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

void Raschet::setCorePowerColour(quint32 bgr)
{
    // Most presses keep the colour, and a palette set anew is resolved and sent again.
    if (m_corePower->palette().color(QPalette::WindowText) != look::fromBgr(bgr))
        look::setTextColour(m_corePower, bgr);
}
