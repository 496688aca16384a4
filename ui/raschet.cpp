/*
 * Builds the calculator's fixed-size window in code and runs everything the user does in it. The
 * constructor lays out the controls, whose object names later serve as lookup keys for the tab
 * order, the accessible names and the sheet captions. A press of Command1 sends the seven field
 * texts to kalyx::calculate; a failure ends in a message box and a cleared field, a success fills
 * the ten result labels and is kept in m_lastDesign. Copying and saving the sheet work from that
 * kept design, not from what the fields hold later. Message boxes go through setMessage first,
 * then showMessageBox.
 */
#include "raschet.h"

#include "assist.h"
#include "buildinfo.h"
#include "copr.h"
#include "designsheet.h"
#include "look.h"
#include "sketch.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTextDocument>

#include <utility>
#include <variant>

namespace {

// The adjacent literals are joined into one string, so each piece but the last must end with a
// space or the words at the seam run together.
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

// The length goes along with the pointer because a string_view need not end in a zero byte.
QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The view borrows the bytes and copies nothing, so the array must outlive each use of the view
// and must not be changed meanwhile. Pass a named array, or a temporary only when the view is used
// up in the same expression.
std::string_view utf8View(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

// Tooltips take text that merely looks like markup for rich text; the
// escaped, preformatted form shows every character and line break as it is.
// Screen readers get the plain text as the description.
void setWireTip(QWidget *control, const QString &text)
{
    // Only the tooltip gets the escaped form; giving it to the description as well would make a
    // screen reader read out tags and entities.
    control->setToolTip(Qt::convertFromPlainText(text, Qt::WhiteSpacePre));
    control->setAccessibleDescription(text);
}

// A control at its place in twips inside its container, in the controls' font.
template <class Control>
Control *place(QWidget *container, const char *name, int left, int top, int width, int height)
{
    // The container becomes the parent, so Qt deletes the control with it and callers may drop the
    // returned pointer.
    auto *control = new Control(container);
    // The name is a key, not decoration: findChild looks controls up by it in createTabOrder,
    // createAccessibleNames and lastSheet. Renaming a control means changing those lists too, as
    // the pointers found there are used without a null check.
    control->setObjectName(QLatin1StringView(name));
    control->setGeometry(look::twipsRect(left, top, width, height));
    control->setFont(look::arial(8.25));
    return control;
}

QLabel *label(QWidget *container, const char *name, int left, int top, int width, int height, const QString &text)
{
    auto *control = place<QLabel>(container, name, left, top, width, height);
    // Plain text is set before the text, so a result or caption that resembles markup is never
    // read as rich text.
    control->setTextFormat(Qt::PlainText);
    control->setText(text);
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return control;
}

QLineEdit *field(QWidget *container, const char *name, int left, int top, int width, int height)
{
    auto *control = place<QLineEdit>(container, name, left, top, width, height);
    control->setAlignment(Qt::AlignCenter);
    // Qt's default cap of 32767 characters stays: a huge paste is cut there
    // instead of taking seconds and a gigabyte.
    return control;
}

QRadioButton *option(QWidget *container, const char *name, int left, int top, int width, int height,
                     const QString &text)
{
    auto *control = place<QRadioButton>(container, name, left, top, width, height);
    control->setText(text);
    return control;
}

QGroupBox *frame(QWidget *container, const char *name, int left, int top, int width, int height,
                 const QString &caption, const QFont &font, quint32 colour)
{
    // Not made through place(), because a frame has its own font and colour, both handed to
    // setFrameCaption with the caption. The controls inside still get their font from place().
    auto *control = new QGroupBox(container);
    control->setObjectName(QLatin1StringView(name));
    control->setGeometry(look::twipsRect(left, top, width, height));
    look::setFrameCaption(control, caption, font, look::fromBgr(colour));
    return control;
}

QPushButton *button(QWidget *container, const char *name, int left, int top, int width, int height,
                    const QString &text)
{
    auto *control = place<QPushButton>(container, name, left, top, width, height);
    control->setText(text);
    // Neither default nor auto-default, so Return pressed in a field does not choose a button;
    // pressOnReturn deals with the key for the button itself.
    control->setAutoDefault(false);
    control->setDefault(false);
    assist::pressOnReturn(control);
    return control;
}

// Only the selected button of an option group is a Tab stop; the arrow keys
// still move within the group.
void tabOnlyToSelected(QButtonGroup *group)
{
    // The group reports a change of choice as two toggles, one for the button switched off and one
    // for the button switched on. Handling both keeps exactly one Tab stop in the group.
    const auto follow = [](QAbstractButton *button, bool checked) {
        button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    };
    // The signal tells only of later changes, so the present state is applied once by hand.
    for (QAbstractButton *button : group->buttons())
        follow(button, button->isChecked());
    // The group is the context object, so the connection ends with it.
    QObject::connect(group, &QButtonGroup::buttonToggled, group, follow);
}

} // namespace

// What the sheet needs of the last successful press, kept as it was then.
struct Raschet::LastDesign {
    // Holds the input as well as the results; the suggested file name is made from report.input.
    kalyx::DesignReport report;
    // Owned bytes, since a view into the local array of calculatePressed would dangle once the
    // press is over.
    QByteArray separator;
    QString coreType;       // the caption of the chosen option
    QString sheetThickness;
    QPixmap sketch;         // what Picture1 showed
    // Kept beside the pixmap so that saveSheetChosen can read the same picture again at a larger
    // size for paper.
    QString sketchPath;     // where it was read
};

// The order of calls matters. The controls must exist and belong to the window before
// createTabOrder and createAccessibleNames search for them by name, and m_fields must be filled
// before the first field takes the focus.
Raschet::Raschet(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Raschet"));
    setWindowTitle(QStringLiteral("Расчёт трансформатора"));
    look::makeFixedWindow(this);
    look::useLightPalette(this);

    createMenu();
    setCentralWidget(createClientArea());
    createTabOrder();
    createAccessibleNames();
    followFocus();

    // The client area keeps its size; the menu bar comes on top of it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_fields[0]->setFocus();
}

// Defined in this file, below LastDesign, because the unique_ptr that holds it needs the complete
// type to delete it.
Raschet::~Raschet()
{
    // The about window has no owner, yet it does not outlive the program's window.
    delete m_about.data();
}

void Raschet::createMenu()
{
    QMenuBar *bar = menuBar();
    // Keeps the bar inside the window, even on a desktop that would otherwise show it elsewhere.
    bar->setNativeMenuBar(false);
    // In the controls' family, so the window needs no second font family.
    bar->setFont(look::arial(8.25, false));
    // Added straight to the bar without a submenu, so choosing the word itself triggers the
    // action.
    QAction *help = bar->addAction(QStringLiteral("Помощь"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(help, &QAction::triggered, this, &Raschet::helpChosen);
    QAction *about = bar->addAction(QStringLiteral("О программе"));
    about->setObjectName(QStringLiteral("mnuCopr"));
    connect(about, &QAction::triggered, this, &Raschet::aboutChosen);
}

QWidget *Raschet::createClientArea()
{
    // Made without a parent; setCentralWidget in the constructor takes ownership.
    auto *client = new QWidget;
    client->setObjectName(QStringLiteral("clientArea"));
    // Sizes are in twips, 1440 to the inch. The width of 8760 holds both columns: the inputs span
    // 120 to 4095, the results 4200 to 8655, which leaves 105 at the right edge.
    client->setFixedSize(look::twipsRect(0, 0, 8760, 6165).size());
    // The text fields keep their own menu; elsewhere the client area offers the sheet.
    client->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(client, &QWidget::customContextMenuRequested, this, &Raschet::clientAreaRightClicked);
    createInputs(client);
    createResults(client);
    createButtons(client);
    return client;
}

void Raschet::createInputs(QWidget *client)
{
    QGroupBox *inputs = frame(client, "Frame1", 120, 120, 3975, 5535, QStringLiteral(" Исходные данные : "),
                              look::arial(9.75), look::darkRed);
    label(inputs, "Label1", 240, 360, 2895, 255, QStringLiteral("Напряжение первичной обмотки :"));
    label(inputs, "Label2", 240, 720, 2895, 255, QStringLiteral("Напряжение вторичной обмотки :"));
    label(inputs, "Label3", 240, 1080, 2895, 255, QStringLiteral("Максимальный ток нагрузки  (А)  :"));
    // The place in m_fields is the field's number everywhere: calculatePressed passes the texts in
    // this order, and InputFailure::field points back into it. Places 0 to 2 are filled here, 3 to
    // 6 in createCoreFrame.
    m_fields[0] = field(inputs, "Text1", 3240, 360, 615, 285);
    m_fields[1] = field(inputs, "Text2", 3240, 720, 615, 285);
    m_fields[2] = field(inputs, "Text3", 3240, 1080, 615, 285);
    createCoreFrame(inputs);
}

void Raschet::createCoreFrame(QGroupBox *inputs)
{
    QGroupBox *core = frame(inputs, "Frame2", 120, 1440, 3735, 3975, QStringLiteral(" Тип сердечника : "),
                            look::msSansSerif(8.25), look::darkRed);
    // The group's parent is the window, not the frame. The ids are the CoreType values, so
    // checkedId() can be cast straight back to the type.
    m_coreTypes = new QButtonGroup(this);
    m_coreTypes->addButton(option(core, "Option1", 240, 360, 2535, 255, QStringLiteral("Броневой пластинчатый")),
                           int(kalyx::CoreType::ShellLaminated));
    m_coreTypes->addButton(option(core, "Option2", 240, 600, 2415, 255, QStringLiteral("Броневой ленточный")),
                           int(kalyx::CoreType::ShellTapeWound));
    m_coreTypes->addButton(option(core, "Option3", 240, 840, 2295, 255, QStringLiteral("Кольцевой ленточный")),
                           int(kalyx::CoreType::RingTapeWound));
    // One option is checked from the start, and an exclusive group keeps one checked, so
    // checkedId() and checkedButton() have an answer at each press.
    m_coreTypes->button(int(kalyx::CoreType::ShellLaminated))->setChecked(true);
    tabOnlyToSelected(m_coreTypes);
    // idClicked follows a click, not setChecked, so the first sketch does not come through
    // coreTypeClicked and is set below from the built-in resource.
    connect(m_coreTypes, &QButtonGroup::idClicked, this, &Raschet::coreTypeClicked);

    // The sketch at its own size from the top-left corner; the rest shows the face colour.
    m_picture = place<QLabel>(core, "Picture1", 240, 1200, 1575, 1335);
    m_picture->setTextFormat(Qt::PlainText);
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_sketchPath = QStringLiteral(":/kalyx/sketch.gif");
    m_picture->setPixmap(screenPixmap(m_sketchPath, m_picture->devicePixelRatioF()));

    label(core, "Label4", 2160, 1200, 615, 255, QStringLiteral("A (мм)"));
    label(core, "Label5", 2160, 1560, 615, 255, QStringLiteral("B (мм)"));
    label(core, "Label6", 2160, 1920, 615, 255, QStringLiteral("C (мм)"));
    // Kept as a member because coreTypeClicked hides this caption together with its field.
    m_dimHCaption = label(core, "Label7", 2160, 2280, 615, 255, QStringLiteral("H (мм)"));
    m_fields[3] = field(core, "Text4", 2880, 1200, 495, 285);
    m_fields[4] = field(core, "Text5", 2880, 1560, 495, 285);
    m_fields[5] = field(core, "Text6", 2880, 1920, 495, 285);
    m_fields[6] = field(core, "Text7", 2880, 2280, 495, 285);
    createThicknessFrame(core);
}

void Raschet::createThicknessFrame(QGroupBox *coreFrame)
{
    QGroupBox *thickness = frame(coreFrame, "Frame6", 120, 2640, 3495, 1215, QStringLiteral(" Толщина листа сердечника : "),
                                 look::msSansSerif(8.25), look::darkRed);
    // A group of its own: Qt's grouping by parent would join it with the core types.
    m_thicknesses = new QButtonGroup(this);
    m_thicknesses->addButton(option(thickness, "Option4", 240, 360, 1095, 255, QStringLiteral("0.08 мм")),
                             int(kalyx::SheetThickness::Sheet0_08));
    m_thicknesses->addButton(option(thickness, "Option5", 240, 600, 1095, 255, QStringLiteral("0.1 мм")),
                             int(kalyx::SheetThickness::Sheet0_1));
    m_thicknesses->addButton(option(thickness, "Option6", 240, 840, 1095, 255, QStringLiteral("0.15 мм")),
                             int(kalyx::SheetThickness::Sheet0_15));
    m_thicknesses->addButton(option(thickness, "Option7", 2040, 360, 975, 255, QStringLiteral("0.2 мм")),
                             int(kalyx::SheetThickness::Sheet0_2));
    m_thicknesses->addButton(option(thickness, "Option8", 2040, 600, 1095, 255, QStringLiteral("0.35 мм")),
                             int(kalyx::SheetThickness::Sheet0_35));
    m_thicknesses->button(int(kalyx::SheetThickness::Sheet0_08))->setChecked(true);
    // Called after the group is filled, since the starting focus policy is set only for buttons
    // already in it.
    tabOnlyToSelected(m_thicknesses);
}

// Fills places 0 to 3 of m_results itself and leaves 4 to 9 to the two winding frames. showDesign
// writes the report's texts by the same index, so this order must match that of shown.texts.
void Raschet::createResults(QWidget *client)
{
    QGroupBox *results = frame(client, "Frame3", 4200, 120, 4455, 5535, QStringLiteral(" Результаты расчётов : "),
                               look::arial(9.75), look::darkBlue);
    label(results, "Label8", 240, 360, 2655, 255, QStringLiteral("Ток первичной обмотки (А) :"));
    label(results, "Label9", 240, 720, 3135, 255, QStringLiteral("Мощность вторичной обмотки (ВА) :"));
    label(results, "Label10", 240, 1080, 3015, 255, QStringLiteral("Мощность  этого типа сердечника :"));
    label(results, "Label11", 240, 1440, 2775, 255, QStringLiteral("Число витков на один вольт :"));
    const QString zero = QStringLiteral("0");
    m_results[0] = label(results, "Label12", 3600, 360, 735, 255, zero);
    m_results[1] = label(results, "Label13", 3600, 720, 735, 255, zero);
    // A second pointer to the same label: the text is written through m_results[2], the colour and
    // the tip through m_corePower.
    m_results[2] = m_corePower = label(results, "Label14", 3600, 1080, 735, 255, zero);
    m_results[3] = label(results, "Label15", 3600, 1440, 735, 255, zero);
    // Must come after m_corePower is set, as the call paints that label.
    setCorePowerColour(look::black);
    // The turns caption of the secondary winding is narrower, as laid out.
    createWindingFrame(results, {"Frame4", 2040, " Первичная обмотка : ", 16, 2415, 4});
    // For this call the labels are Label22 to Label27 and the results go to places 7 to 9; the
    // call before it makes Label16 to Label21 and places 4 to 6.
    createWindingFrame(results, {"Frame5", 3840, " Вторичная обмотка : ", 22, 2055, 7});
}

// Builds one winding's box from its description, so both windings share one layout. Offsets 0 to 2
// from firstLabel name the captions and 3 to 5 the values, and three results are stored from
// firstResult on.
void Raschet::createWindingFrame(QGroupBox *results, const WindingFrame &winding)
{
    QGroupBox *frameBox = frame(results, winding.name, 120, winding.top, 4215, 1575,
                                QString::fromUtf8(winding.caption), look::msSansSerif(8.25), look::darkBlue);
    // Returns a temporary array. Its constData() stays valid until the whole call to label() has
    // ended, and the name is copied into the object name by then.
    const auto labelName = [&winding](int offset) {
        return QByteArray("Label") + QByteArray::number(winding.firstLabel + offset);
    };
    label(frameBox, labelName(0).constData(), 240, 360, 3255, 255, QStringLiteral("Сечение проводов в обмотке (мм2) :"));
    label(frameBox, labelName(1).constData(), 240, 720, 2415, 255, QStringLiteral("Диаметр провода (мм) :"));
    label(frameBox, labelName(2).constData(), 240, 1080, winding.turnsCaptionWidth, 255, QStringLiteral("Число витков :"));
    const QString zero = QStringLiteral("0");
    m_results[winding.firstResult] = label(frameBox, labelName(3).constData(), 3480, 360, 615, 255, zero);
    m_results[winding.firstResult + 1] = label(frameBox, labelName(4).constData(), 3480, 720, 615, 255, zero);
    m_results[winding.firstResult + 2] = label(frameBox, labelName(5).constData(), 3480, 1080, 615, 255, zero);
}

void Raschet::createButtons(QWidget *client)
{
    QPushButton *calculate = button(client, "Command1", 2880, 5760, 1215, 300, QStringLiteral("Расчёт"));
    connect(calculate, &QPushButton::clicked, this, &Raschet::calculatePressed);
    QPushButton *exit = button(client, "Command2", 4200, 5760, 1215, 300, QStringLiteral("Выход"));
    // Goes through close(), so the button and the window's own close control both end in
    // closeEvent.
    connect(exit, &QPushButton::clicked, this, &Raschet::close);
}

void Raschet::createTabOrder()
{
    const auto find = [this](const char *name) { return findChild<QWidget *>(QLatin1StringView(name)); };
    // Ascending tab index of the controls that take the focus.
    const char *order[] = {"Text1",   "Text2",   "Text3",   "Option1",  "Option2",  "Option3",
                           "Text4",   "Text5",   "Text6",   "Text7",    "Command1", "Command2",
                           "Option4", "Option5", "Option6", "Option7",  "Option8"};
    // setTabOrder links one pair at a time, so the pairs must run from first to last: 17 names
    // give 16 links. The thickness options come after the buttons, and only the selected option of
    // each group is a stop.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(find(order[i - 1]), find(order[i]));
}

void Raschet::createAccessibleNames()
{
    const auto find = [this](const char *name) { return findChild<QWidget *>(QLatin1StringView(name)); };
    // Each field is named after its caption; the caption adds no shortcut.
    const std::pair<const char *, const char *> fieldCaptions[] = {
        {"Text1", "Label1"}, {"Text2", "Label2"}, {"Text3", "Label3"}, {"Text4", "Label4"},
        {"Text5", "Label5"}, {"Text6", "Label6"}, {"Text7", "Label7"}};
    // The casts are unchecked, so each caption name must belong to a QLabel.
    for (const auto &[fieldName, captionName] : fieldCaptions)
        static_cast<QLabel *>(find(captionName))->setBuddy(find(fieldName));

    // Each result by its caption, those in a winding frame by the winding too.
    struct ResultCaption {
        const char *result;
        const char *caption;
        const char *frame; // nullptr outside the winding frames
    };
    const ResultCaption resultCaptions[] = {
        {"Label12", "Label8", nullptr},   {"Label13", "Label9", nullptr},   {"Label14", "Label10", nullptr},
        {"Label15", "Label11", nullptr},  {"Label19", "Label16", "Frame4"}, {"Label20", "Label17", "Frame4"},
        {"Label21", "Label18", "Frame4"}, {"Label25", "Label22", "Frame5"}, {"Label26", "Label23", "Frame5"},
        {"Label27", "Label24", "Frame5"}};
    for (const ResultCaption &names : resultCaptions) {
        QString caption = static_cast<QLabel *>(find(names.caption))->text();
        // Both windings use the same three captions; without the winding's name a screen reader
        // could not tell Label19 from Label25.
        if (names.frame) {
            // " Первичная обмотка : " becomes "Первичная обмотка, " before the caption.
            QString winding = static_cast<QGroupBox *>(find(names.frame))->title().trimmed();
            if (winding.endsWith(u':'))
                winding.chop(1);
            caption = winding.trimmed() + QStringLiteral(", ") + caption;
        }
        assist::nameResult(static_cast<QLabel *>(find(names.result)), caption);
    }

    m_picture->setAccessibleName(QStringLiteral("Эскиз сердечника"));
    // Matches the sketch set in createCoreFrame; coreTypeClicked replaces the text together with
    // the picture.
    m_picture->setAccessibleDescription(sketchDescriptions[0]);
}

void Raschet::followFocus()
{
    // The menu bar takes the focus while it is used from the keyboard; the
    // control that had it before gets it back when a menu item is done.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // The new widget is null when the application loses the focus, and belongs to another
        // window when a dialog opens. Neither may overwrite the remembered control.
        if (now && now != menuBar() && now->window() == this)
            m_lastFocus = now;
    });
}

void Raschet::giveFocusBack()
{
    // The control may have been hidden since, as the H field is for a ring core, and a hidden or
    // disabled one cannot take the focus. In that case nothing changes.
    if (m_lastFocus && m_lastFocus->isVisibleTo(this) && m_lastFocus->isEnabled())
        m_lastFocus->setFocus(Qt::OtherFocusReason);
}

void Raschet::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A window can be shown more than once. Only the first time centres it, so a place the user
    // chose later is kept.
    if (!m_centred) {
        m_centred = true;
        look::centreOnScreen(this);
    }
}

void Raschet::closeEvent(QCloseEvent *event)
{
    // The program ends with its main window, and the about window goes with it.
    event->accept();
    delete m_about.data();
    // Needed because the about window is a window of its own; the program's end is not left to the
    // closing of the last window.
    QCoreApplication::quit();
}

void Raschet::calculatePressed()
{
    // Owns the UTF-8 bytes that texts only points into, so it must live until calculate returns.
    std::array<QByteArray, 7> utf8;
    kalyx::FieldTexts texts;
    // Every field is read, also the H field while it is hidden: hiding it does not clear it.
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        utf8[i] = m_fields[i]->text().toUtf8();
        texts[i] = utf8View(utf8[i]);
    }
    // The same separator reads the fields, writes the results and the sheet.
    const QByteArray separator = QLocale().decimalPoint().toUtf8();
    const kalyx::PressOutcome outcome = kalyx::calculate(texts, kalyx::CoreType(m_coreTypes->checkedId()),
                                                         kalyx::SheetThickness(m_thicknesses->checkedId()), utf8View(separator));
    // Whatever is not a failure is taken as a report; a third kind of outcome would make std::get
    // throw.
    if (const auto *failure = std::get_if<kalyx::InputFailure>(&outcome))
        showInputFailure(*failure);
    else
        showDesign(std::get<kalyx::DesignReport>(outcome), separator);
}

// Leaves the result labels and m_lastDesign alone, so after a bad entry the window and the sheet
// still hold the last successful design.
void Raschet::showInputFailure(const kalyx::InputFailure &failure)
{
    setMessage(fromUtf8(failure.message), qint16(MessageStyle::Exclamation), fromUtf8(failure.title));
    // Returns only when the box is closed, so the field is cleared and focused after the user has
    // read the message.
    showMessageBox();
    QLineEdit *failed = m_fields[failure.field];
    failed->clear();
    // A hidden field (H of the ring core) cannot take the focus; it stays where it was.
    if (failed->isVisibleTo(this))
        failed->setFocus(Qt::OtherFocusReason);
}

void Raschet::showDesign(const kalyx::DesignReport &report, const QByteArray &separator)
{
    const kalyx::ResultPresentation &shown = report.shown;
    // The warning does not stop the design. The box comes first, so the earlier results stay on
    // view until it is closed, and then the new ones are written.
    if (shown.coreWarning) {
        setMessage(fromUtf8(kalyx::coreWarningText), qint16(MessageStyle::Exclamation),
                   fromUtf8(kalyx::coreWarningTitle));
        showMessageBox();
    }
    // Set on each success, not only with a warning, so that red from an earlier press goes back to
    // black.
    setCorePowerColour(shown.coreWarning ? look::red : look::black);
    for (std::size_t i = 0; i < m_results.size(); ++i)
        m_results[i]->setText(fromUtf8(shown.texts[i]));
    showWireTips(report, separator);
}

// Keeps the design for the sheet, then hangs the wire texts on the results. The options read here
// are still those of the press, because the warning box blocks the whole application while it is
// open.
void Raschet::showWireTips(const kalyx::DesignReport &report, const QByteArray &separator)
{
    if (!m_lastDesign)
        m_lastDesign = std::make_unique<LastDesign>();
    // The object is made once and overwritten by each later success, so only the latest design can
    // be copied or saved.
    LastDesign &last = *m_lastDesign;
    last.report = report;
    last.separator = separator;
    last.coreType = m_coreTypes->checkedButton()->text();
    last.sheetThickness = m_thicknesses->checkedButton()->text();
    last.sketch = m_picture->pixmap();
    last.sketchPath = m_sketchPath;

    const designsheet::WireTexts wires = designsheet::wireTexts(report, utf8View(last.separator));
    using kalyx::Result;
    // The enum values serve as places in m_results and must agree with the layout: the primary
    // diameter and turns sit at 5 and 6, the secondary ones at 8 and 9.
    setWireTip(m_results[std::size_t(Result::PrimaryWireDiameter)], wires.primaryWire);
    setWireTip(m_results[std::size_t(Result::PrimaryTurns)], wires.primaryTurns);
    setWireTip(m_results[std::size_t(Result::SecondaryWireDiameter)], wires.secondaryWire);
    setWireTip(m_results[std::size_t(Result::SecondaryTurns)], wires.secondaryTurns);
    // The overfill text goes on a second line, and only when there is one; otherwise the tip would
    // end in an empty line.
    setWireTip(m_corePower, wires.overfill.isEmpty() ? wires.fill : wires.fill + u'\n' + wires.overfill);

    // The actions may not exist yet if the client area was never right-clicked; this call makes
    // them, and they are enabled from the first success on.
    createSheetActions();
    m_copyDesign->setEnabled(true);
    m_saveSheet->setEnabled(true);
}

// Called from a successful press and from the first right click, whichever comes first. The test
// on m_copyDesign covers both actions, as they are made together; a second set would give two
// actions the same shortcut.
void Raschet::createSheetActions()
{
    if (m_copyDesign)
        return;
    // Window shortcuts: they work wherever the focus is in this window.
    m_copyDesign = new QAction(QStringLiteral("Копировать расчёт"), this);
    m_copyDesign->setObjectName(QStringLiteral("actCopyDesign"));
    m_copyDesign->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    m_copyDesign->setShortcutContext(Qt::WindowShortcut);
    // Starts disabled, so a menu opened before the first success shows the item greyed and its
    // shortcut does nothing.
    m_copyDesign->setEnabled(false);
    connect(m_copyDesign, &QAction::triggered, this, &Raschet::copyDesignChosen);
    // An action's shortcut works only when the action belongs to a widget, and the menu may not be
    // made yet.
    addAction(m_copyDesign);

    m_saveSheet = new QAction(QStringLiteral("Сохранить паспорт в PDF…"), this);
    m_saveSheet->setObjectName(QStringLiteral("actSaveSheet"));
    m_saveSheet->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_saveSheet->setShortcutContext(Qt::WindowShortcut);
    m_saveSheet->setEnabled(false);
    connect(m_saveSheet, &QAction::triggered, this, &Raschet::saveSheetChosen);
    addAction(m_saveSheet);
}

void Raschet::clientAreaRightClicked(const QPoint &position)
{
    // Built at the first use and shown again afterwards; the items follow the actions' enabled
    // state by themselves.
    if (!m_clientMenu) {
        createSheetActions();
        m_clientMenu = new QMenu(this);
        m_clientMenu->setObjectName(QStringLiteral("clientMenu"));
        m_clientMenu->setFont(look::arial(8.25, false));
        m_clientMenu->addAction(m_copyDesign);
        m_clientMenu->addAction(m_saveSheet);
    }
    // The position is relative to the client area, while popup() wants screen coordinates. popup()
    // returns at once and does not wait for a choice.
    m_clientMenu->popup(centralWidget()->mapToGlobal(position));
}

// Needs m_lastDesign, which both callers test first. Captions that do not change are read from the
// window now, but the core type and thickness come from the kept design: if the user computes with
// the first core option and then clicks the third, the sheet still names the first.
designsheet::Sheet Raschet::lastSheet() const
{
    const auto text = [this](const char *name) { return findChild<QLabel *>(QLatin1StringView(name))->text(); };
    const auto title = [this](const char *name) { return findChild<QGroupBox *>(QLatin1StringView(name))->title(); };
    designsheet::Captions captions;
    captions.programTitle = QStringLiteral("Kalyx ver. ") + QLatin1StringView(buildinfo::version);
    captions.windowTitle = windowTitle();
    captions.inputsFrame = title("Frame1");
    // In the order of m_fields. The H caption is read even while hidden, since hiding a label
    // keeps its text.
    captions.fields = {text("Label1"), text("Label2"), text("Label3"), text("Label4"),
                       text("Label5"), text("Label6"), text("Label7")};
    captions.coreFrame = title("Frame2");
    captions.coreType = m_lastDesign->coreType;
    captions.sheetFrame = title("Frame6");
    captions.sheetThickness = m_lastDesign->sheetThickness;
    captions.resultsFrame = title("Frame3");
    // In the order of m_results: four general captions, then three for each winding.
    captions.results = {text("Label8"),  text("Label9"),  text("Label10"), text("Label11"), text("Label16"),
                        text("Label17"), text("Label18"), text("Label22"), text("Label23"), text("Label24")};
    captions.primaryFrame = title("Frame4");
    captions.secondaryFrame = title("Frame5");
    return designsheet::buildSheet(m_lastDesign->report, captions, utf8View(m_lastDesign->separator));
}

void Raschet::copyDesignChosen()
{
    if (!m_lastDesign)
        return;
    QGuiApplication::clipboard()->setText(designsheet::sheetText(lastSheet()));
}

void Raschet::saveSheetChosen()
{
    if (!m_lastDesign)
        return;
    // In the documents folder, or at home where there is none.
    QDir folder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (!folder.exists())
        folder = QDir::home();
    const QString suggested = folder.filePath(
        designsheet::suggestedFileName(m_lastDesign->report.input, utf8View(m_lastDesign->separator)));
    QString path = askSheetPath(suggested);
    // An empty path means the dialog was cancelled, which is no failure and gets no message.
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    // Paper shows the sketch sharper than the screen: read at twice the size, now that it is wanted.
    const QImage sketch = paperSketch(m_lastDesign->sketchPath, m_lastDesign->sketch);
    const QString failure = designsheet::savePdf(lastSheet(), sketch, path);
    // An empty text from savePdf means success, and the window then stays silent.
    if (failure.isEmpty())
        return;
    // Both values go into one arg() call, which fills the places in a single pass. With two
    // chained calls, a file name containing "%2" would itself be filled in.
    setMessage(QStringLiteral("Паспорт не сохранён в файл «%1»: %2.").arg(QDir::toNativeSeparators(path), failure),
               qint16(MessageStyle::Exclamation), QStringLiteral("Ошибка записи:"));
    showMessageBox();
}

QString Raschet::askSheetPath(const QString &suggested)
{
    return QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить паспорт в PDF"), suggested,
                                        QStringLiteral("PDF (*.pdf)"));
}

// The id serves as the core type and as the index into sketchFiles and sketchDescriptions, so both
// arrays must follow the order of the CoreType values.
void Raschet::coreTypeClicked(int coreType)
{
    const bool hasHeight = kalyx::usesHeight(kalyx::CoreType(coreType));
    m_dimHCaption->setVisible(hasHeight);
    m_fields[6]->setVisible(hasHeight);

    // Read afresh at every click; a missing or broken file leaves the box empty.
    m_sketchPath = QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1StringView(sketchFiles[coreType]));
    const QPixmap sketch = screenPixmap(m_sketchPath, m_picture->devicePixelRatioF());
    m_picture->setPixmap(sketch);
    // Without a picture the description is emptied too, so a screen reader does not describe a
    // sketch that is not there.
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
    // One window is made and reused: choosing the item again brings the existing one to the front
    // where the user left it.
    if (!m_about) {
        m_about = new Copr; // no owner: either window may lie in front of the other
        look::centreOnScreen(m_about);
    }
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
    // Sets the focus inside this window, which takes effect when the window becomes active again;
    // the about window stays in front.
    giveFocusBack();
}

// Only stores the three parts; nothing appears until showMessageBox reads them. Call the two in
// this order, or the box shows the previous message again.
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

    // Lives on the stack, as exec() returns only after the box is closed.
    QMessageBox box(this);
    look::useLightPalette(&box);
    // Blocks the about window as well, which is not a child of this one.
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
    look::setTextColour(m_corePower, bgr);
}
