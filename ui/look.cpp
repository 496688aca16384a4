/*
 * Supplies the shared look of the windows: unit and colour conversion, fonts, captioned frames,
 * the icon and the window frame. The frames work through one shared proxy style: setFrameCaption()
 * leaves the colour on the group box as a property, styleHint() hands it to Qt, and the drawing
 * code gets it back in the style option. The same two rectangle helpers serve drawing and layout,
 * so the painted line and the area Qt reserves agree. Frames and icon need the application object
 * to exist first.
 */
#include "look.h"

#include <QColor>
#include <QFont>
#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRect>
#include <QScreen>
#include <QStyleOption>
#include <QWidget>
#include <QWindow>

namespace look {
namespace {

// Written by setFrameCaption() and read by styleHint(). The style object is shared, so a colour
// that differs by frame has to travel on the frame itself.
constexpr char captionColourProperty[] = "kalyxCaptionColour";

// Draws a frame the classic way whatever the desktop style: an etched line
// with the caption set into the top edge, in the frame's font and colour.
class FrameStyle : public QProxyStyle
{
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        const auto *frame = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        // Everything but a group box goes to the base style unchanged.
        if (control != CC_GroupBox || !frame) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect caption = captionRect(*frame);
        const QRect edge = edgeRect(*frame);
        painter->save();
        // Clipping out the caption's rectangle leaves the gap in the top line; a frame without a
        // caption keeps its line whole.
        if (!caption.isEmpty())
            painter->setClipRegion(QRegion(frame->rect).subtracted(caption));
        painter->setBrush(Qt::NoBrush);
        painter->setPen(frame->palette.color(QPalette::Dark));
        // An outlined rectangle covers one pixel more than its width. On an edge 100 wide the dark
        // line runs over pixels 0 to 98 and the light one over 1 to 99, which gives the etched
        // pair and just fills the edge.
        painter->drawRect(edge.adjusted(0, 0, -2, -2));
        painter->setPen(frame->palette.color(QPalette::Light));
        painter->drawRect(edge.adjusted(1, 1, -1, -1));
        // The clip shuts out the very place the caption goes, so it must be off before the text is
        // drawn.
        painter->setClipping(false);
        painter->setPen(frame->textColor.isValid() ? frame->textColor : frame->palette.color(QPalette::WindowText));
        painter->drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, frame->text);
        painter->restore();
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override
    {
        const auto *frame = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        if (control == CC_GroupBox && frame) {
            switch (part) {
            case SC_GroupBoxLabel:
                return captionRect(*frame);
            case SC_GroupBoxFrame:
                return edgeRect(*frame);
            case SC_GroupBoxContents:
                // Two pixels in on each side, the thickness of the dark and light lines together.
                return edgeRect(*frame).adjusted(2, 2, -2, -2);
            default:
                break;
            }
        }
        return QProxyStyle::subControlRect(control, option, part, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_GroupBox_TextLabelColor && widget) {
            // A group box without the property yields an invalid colour and falls through to the
            // base style's hint. A valid one is passed as its ARGB bits in an int, which may turn
            // negative without losing any.
            const QColor colour = widget->property(captionColourProperty).value<QColor>();
            if (colour.isValid())
                return int(colour.rgba());
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    // The caption starts a little in from the left edge; the line runs through
    // the middle of its first text line.
    static QRect captionRect(const QStyleOptionGroupBox &frame)
    {
        if (frame.text.isEmpty())
            return {};
        const QSize text = frame.fontMetrics.size(Qt::TextSingleLine, frame.text);
        return QRect(frame.rect.left() + 7, frame.rect.top(), text.width(), text.height());
    }

    static QRect edgeRect(const QStyleOptionGroupBox &frame)
    {
        // Lowers the top edge to the middle of the caption: with a font 15 high, 15 / 2 - 1 = 6,
        // so the two-pixel line takes rows 6 and 7.
        return frame.rect.adjusted(0, frame.fontMetrics.height() / 2 - 1, 0, 0);
    }
};

QStyle *frameStyle()
{
    // One style for every frame, living as long as the application.
    static QPointer<FrameStyle> style;
    if (!style) {
        style = new FrameStyle;
        // QWidget::setStyle() takes no ownership, so the application is made the owner. The
        // guarded pointer turns null when the style is deleted, and a later call makes a new one.
        style->setParent(qApp);
    }
    return style;
}

} // namespace

QRect twipsRect(int left, int top, int width, int height)
{
    // Each value is cut to whole pixels by itself: left 100 and width 100 give 6 and 6, a right
    // edge at 12, although 200 twips alone would give 13.
    return QRect(fromTwips(left), fromTwips(top), fromTwips(width), fromTwips(height));
}

QColor fromBgr(quint32 bgr)
{
    // 0xA0C7D9 becomes red 0xD9, green 0xC7 and blue 0xA0; the top byte is ignored and the colour
    // is opaque.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QFont arial(qreal pointSize, bool bold, bool italic)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont msSansSerif(qreal pointSize, bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void substituteFonts()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

void setFrameCaption(QGroupBox *frame, const QString &caption, const QFont &font, const QColor &colour)
{
    frame->setTitle(caption);
    frame->setFont(font);
    frame->setProperty(captionColourProperty, colour);
    // A style set on a widget does not pass to its children, so the controls inside keep theirs.
    frame->setStyle(frameStyle());
}

QIcon programIcon()
{
    // Made once and shared by every window. Window icons need only the small
    // sizes (desktops take the large ones from the installed icon theme), and
    // naming the format spares Qt asking every image plugin about the files.
    // A high-DPI screen gets their renditions at twice the size as well.
    static const QIcon icon = [] {
        const bool highDpi = qGuiApp->devicePixelRatio() > 1;
        QIcon made;
        for (const int size : {32, 48, 64, 96}) {
            // An ordinary screen stops after 48; 64 and 96 are 32 and 48 doubled. The choice is
            // made at the first call and kept.
            if (size > 48 && !highDpi)
                break;
            QImageReader reader(QStringLiteral(":/kalyx/kalyx-%1.png").arg(size), "png");
            reader.setAutoDetectImageFormat(false);
            made.addPixmap(QPixmap::fromImage(reader.read()));
        }
        return made;
    }();
    return icon;
}

void makeFixedWindow(QWidget *window)
{
    // Replaces the whole set of flags, and Qt hides a window that is already visible when they
    // change, so call this before show().
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint);
    window->setWindowIcon(programIcon());
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The available area leaves out panels and taskbars where the desktop reports them.
    const QRect area = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    // move() places the outer frame's corner, which is why the frame's rectangle is centred and
    // not the client area's.
    window->move(frame.topLeft());
}

} // namespace look
