/*
 * Builds a small fixed-size window wholly in code: the window's own settings first, then its
 * labels and button, then the Escape key and the position on the screen. The labels go through one
 * helper that takes their places in twips, while the window itself is sized in pixels. Closing
 * also destroys the object, so a pointer kept to it has to notice the deletion.
 */
#include "windows/copr.h"

#include "app/assist.h"
#include "app/look.h"

#include <QLabel>
#include <QPushButton>

Copr::Copr(QWidget *parent) : QWidget(parent)
{
    createWindow();
    // The controls are made in the order of their tab indices: Label1, Label2,
    // Command1, then Label3 to Label7.
    createDisclaimer();
    createPublishedCaption();
    createOkButton();
    createAddresses();
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    assist::closeOnEscape(this);
    // Comes after setFixedSize, so the centre is worked out from the final size.
    look::centreOnScreen(this);
}

void Copr::createWindow()
{
    setObjectName(QStringLiteral("Copr"));
    setWindowTitle(QStringLiteral("О программе"));
    look::makeFixedWindow(this);
    look::useLightPalette(this);
    setFixedSize(447, 194);
    // The children inherit this font unless they set their own, as the disclaimer does.
    setFont(look::arial(look::programPoints));
    // Every close frees the window, so the next opening builds it afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    // Only the main window decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);
}

QLabel *Copr::addLabel(const char *name, const QString &text, int left, int top, int width, int height)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(look::twipsRect(left, top, width, height));
    // Plain text that reacts to nothing: no links, no selection, no focus.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setFocusPolicy(Qt::NoFocus);
    // QLabel centres text vertically by default; this keeps it at the top of a box taller than its
    // line.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void Copr::createDisclaimer()
{
    QLabel *label = addLabel("Label1",
                             QStringLiteral("Данная программа поставляется по принципу \"как есть\". Автор не дает "
                                            "никаких гарантий, явных или подразумеваемых, а так же не может "
                                            "поручиться за работоспособность этой версии. Автор так же не несёт "
                                            "ответственности за любой ущерб, прямой или косвенный, произошедший "
                                            "вследствии правильного или неправильного использования данного "
                                            "программного продукта, а так же ситуации связанные с невозможностью "
                                            "использования или применения этого продукта по назначению. Просьба все "
                                            "притензии по работе этой программы и замеченные (обнаруженные ошибки) "
                                            "отправлять по адресу, указанному ниже."),
                             240, 120, 6255, 1695);
    label->setFont(look::arial(look::programPoints, false));
    // Without wrapping the whole paragraph would be one line, cut off at the label's right edge.
    label->setWordWrap(true);
}

void Copr::createPublishedCaption()
{
    addLabel("Label2", QStringLiteral("Первоначальное размещение: "), 120, 1920, 2655, 255);
}

// The tops set the rows, not the order of the calls: Label6 and Label7 at 2160 stand above Label4
// and Label5 at 2400.
void Copr::createAddresses()
{
    // The labels keep their sizes; the three values are short enough to fit them.
    look::setTextColour(addLabel("Label3", QStringLiteral("example.org"), 2760, 1920, 1335, 255), look::blue);
    addLabel("Label4", QStringLiteral("Автор: "), 120, 2400, 615, 255);
    look::setTextColour(addLabel("Label5", QStringLiteral("Т.Г. Обмоткин, 2004"), 720, 2400, 1575, 255), look::darkRed);
    addLabel("Label6", QStringLiteral("E-mail:"), 120, 2160, 615, 255);
    look::setTextColour(addLabel("Label7", QStringLiteral("kalyx@example.org"), 720, 2160, 1695, 255), look::blue);
}

void Copr::createOkButton()
{
    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(look::twipsRect(3000, 2520, 855, 300));
    // The labels refuse the focus, which leaves this button as the control that Tab or a click can
    // reach.
    ok->setFocusPolicy(Qt::StrongFocus);
    assist::pressOnlyWhenFocused(ok);
    connect(ok, &QPushButton::clicked, this, &Copr::okClicked);
}

void Copr::okClicked()
{
    // With WA_DeleteOnClose Qt defers the deletion to the event loop, so the button is still alive
    // while its clicked signal returns. A direct delete here would destroy it in the middle of
    // that signal.
    close();
}

