#include "app/look.h"

#include "app/screenpicture.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QRect>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTextLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

#ifdef KALYX_X11
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace look {
namespace {

constexpr char captionColourProperty[] = "kalyxCaptionColour";

// Qt's own style, the same on every desktop; it draws with the palette it is given.
constexpr char ownStyle[] = "Fusion";

// Whether the access keys are underlined: while Alt is held, as desktop
// programs show them, and in a menu whenever it is open, where its letters
// choose an item without Alt.
class AccessKeyCues : public QObject
{
public:
    using QObject::QObject;

    static bool shownFor(const QWidget *widget) { return held || qobject_cast<const QMenu *>(widget); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto *key = static_cast<const QKeyEvent *>(event);
            show(key->key() == Qt::Key_Alt ? event->type() == QEvent::KeyPress
                                           : key->modifiers().testFlag(Qt::AltModifier));
            break;
        }
        case QEvent::ApplicationDeactivate:
            show(false);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void show(bool shown)
    {
        if (shown == held)
            return;
        held = shown;
        // Each control, those of a scroll area's content too.
        for (QWidget *widget : QApplication::allWidgets())
            if (widget->isVisible())
                widget->update();
    }

    static inline bool held = false;
};

// Fusion, whatever style the desktop names, with the access keys underlined as the cues say.
class OwnStyle : public QProxyStyle
{
public:
    OwnStyle() : QProxyStyle(QString::fromLatin1(ownStyle)) {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_UnderlineShortcut)
            return AccessKeyCues::shownFor(widget);
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Draws a frame the classic way whatever the desktop style: an etched line
// with the caption set into the top edge, in the frame's font and colour.
class FrameStyle : public QProxyStyle
{
public:
    // On Fusion, as every other control, whatever style the desktop names.
    FrameStyle() : QProxyStyle(QString::fromLatin1(ownStyle)) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        const auto *frame = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        if (control != CC_GroupBox || !frame) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect caption = captionRect(*frame);
        const QRect edge = edgeRect(*frame);
        painter->save();
        if (!caption.isEmpty())
            painter->setClipRegion(QRegion(frame->rect).subtracted(caption));
        painter->setBrush(Qt::NoBrush);
        painter->setPen(frame->palette.color(QPalette::Dark));
        painter->drawRect(edge.adjusted(0, 0, -2, -2));
        painter->setPen(frame->palette.color(QPalette::Light));
        painter->drawRect(edge.adjusted(1, 1, -1, -1));
        painter->setClipping(false);
        painter->setPen(frame->textColor.isValid() ? frame->textColor : frame->palette.color(QPalette::WindowText));
        const int accessKey = AccessKeyCues::shownFor(widget) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
        painter->drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | accessKey, frame->text);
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
        if (hint == SH_UnderlineShortcut)
            return AccessKeyCues::shownFor(widget);
        if (hint == SH_GroupBox_TextLabelColor && widget) {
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
        return frame.rect.adjusted(0, frame.fontMetrics.height() / 2 - 1, 0, 0);
    }
};

QStyle *frameStyle()
{
    // One style for every frame, living as long as the application.
    static QPointer<FrameStyle> style;
    if (!style) {
        style = new FrameStyle;
        style->setParent(qApp);
    }
    return style;
}

// The light face, in 0x00BBGGRR: each role in the active and inactive groups,
// then in the disabled group.
struct RoleColours {
    QPalette::ColorRole role;
    quint32 enabled;
    quint32 disabled;
};
constexpr RoleColours lightFace[] = {
    {QPalette::WindowText, 0x000000, 0xBEBEBE},      {QPalette::Button, 0xEFEFEF, 0xEFEFEF},
    {QPalette::Light, 0xFFFFFF, 0xFFFFFF},           {QPalette::Midlight, 0xCACACA, 0xCACACA},
    {QPalette::Dark, 0x9F9F9F, 0xBEBEBE},            {QPalette::Mid, 0xB8B8B8, 0xB8B8B8},
    {QPalette::Text, 0x000000, 0xBEBEBE},            {QPalette::BrightText, 0xFFFFFF, 0xFFFFFF},
    {QPalette::ButtonText, 0x000000, 0xBEBEBE},      {QPalette::Base, 0xFFFFFF, 0xEFEFEF},
    {QPalette::Window, 0xEFEFEF, 0xEFEFEF},          {QPalette::Shadow, 0x767676, 0xB1B1B1},
    {QPalette::Highlight, 0xC68C30, 0x919191},       {QPalette::HighlightedText, 0xFFFFFF, 0xFFFFFF},
    {QPalette::Link, 0xFF0000, 0xFF0000},            {QPalette::LinkVisited, 0xFF00FF, 0xFF00FF},
    {QPalette::AlternateBase, 0xF7F7F7, 0xF7F7F7},   {QPalette::NoRole, 0x000000, 0x000000},
    {QPalette::ToolTipBase, 0xDCFFFF, 0xDCFFFF},     {QPalette::ToolTipText, 0x000000, 0x000000},
    {QPalette::PlaceholderText, 0x808080, 0xBEBEBE},
};
static_assert(std::size(lightFace) == QPalette::NColorRoles);

#ifdef KALYX_X11
// Qt's X11 window asks the window manager for resize handles and the resize
// function whatever the window's size constraints; a fixed window replaces
// that request, just before it is mapped, with a frame that moves and closes only.
void askForFixedFrame(QWidget *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window->windowHandle())
        return;
    xcb_connection_t *connection = x11->connection();
    static constexpr char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (!reply)
        return;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);

    enum : quint32 {
        hintsFunctions = 1 << 0,
        hintsDecorations = 1 << 1,
        functionMove = 1 << 2,
        functionClose = 1 << 5,
        decorationBorder = 1 << 1,
        decorationTitle = 1 << 3,
        decorationMenu = 1 << 4,
    };
    const quint32 hints[5] = {hintsFunctions | hintsDecorations, functionMove | functionClose,
                              decorationBorder | decorationTitle | decorationMenu, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), atom, atom, 32,
                        std::size(hints), hints);
    xcb_flush(connection);
}

// Asks again at every show: Qt writes its own hints whenever it makes the native window.
class FixedFrame : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent())
            askForFixedFrame(static_cast<QWidget *>(watched));
        return QObject::eventFilter(watched, event);
    }
};
#endif

} // namespace

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(fromTwips(left), fromTwips(top), fromTwips(width), fromTwips(height));
}

QColor fromBgr(quint32 bgr)
{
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

bool drawsLetters(const QFont &font)
{
    // Without any font Qt draws every character as the same empty box glyph;
    // a real font gives these six characters six glyphs of their own.
    const QString sample = QStringLiteral("АаЯя09");
    QTextLayout layout(sample, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::set<std::pair<qsizetype, quint32>> glyphs; // the run, the glyph in its font
    const QList<QGlyphRun> runs = layout.glyphRuns();
    for (qsizetype run = 0; run < runs.size(); ++run)
        for (const quint32 glyph : runs[run].glyphIndexes())
            if (glyph != 0) // a font's sign for a character it lacks
                glyphs.emplace(run, glyph);
    return qsizetype(glyphs.size()) == sample.size();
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
    frame->setStyle(frameStyle());
}

QIcon programIcon()
{
    // Made once and shared by every window. Window icons need only the small
    // sizes (desktops take the large ones from the installed icon theme), laid
    // out for the screen by the build. A high-DPI screen gets their renditions
    // at twice the size as well.
    static const QIcon icon = [] {
        const bool highDpi = qGuiApp->devicePixelRatio() > 1;
        QIcon made;
        for (const int size : {32, 48, 64, 96}) {
            if (size > 48 && !highDpi)
                break;
            made.addPixmap(QPixmap::fromImage(screenpicture::read(QStringLiteral(":/kalyx/kalyx-%1.pixels").arg(size))));
        }
        return made;
    }();
    return icon;
}

QPalette lightPalette()
{
    QPalette palette;
    for (const RoleColours &colours : lightFace) {
        palette.setColor(QPalette::Active, colours.role, fromBgr(colours.enabled));
        palette.setColor(QPalette::Inactive, colours.role, fromBgr(colours.enabled));
        palette.setColor(QPalette::Disabled, colours.role, fromBgr(colours.disabled));
    }
    return palette;
}

void useLightPalette(QWidget *window)
{
    window->setPalette(lightPalette());
}

void useOwnStyle()
{
    QApplication::setStyle(new OwnStyle);
    QApplication::setPalette(lightPalette());
    // Once for the application, however often the style is set.
    static QPointer<AccessKeyCues> cues;
    if (!cues) {
        cues = new AccessKeyCues(qApp);
        qApp->installEventFilter(cues);
    }
}

void setTextColour(QWidget *control, quint32 bgr)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, fromBgr(bgr));
    control->setPalette(palette);
}

void setBackground(QWidget *control, quint32 bgr)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, fromBgr(bgr));
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

void makeFixedWindow(QWidget *window)
{
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint);
    window->setWindowIcon(programIcon());
#ifdef KALYX_X11
    window->installEventFilter(new FixedFrame(window));
#endif
}

void makeResizableWindow(QWidget *window)
{
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    window->setWindowIcon(programIcon());
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    // A window larger than the screen keeps its top-left corner, with the
    // title bar and the menu, on the screen.
    window->move(std::max(frame.left(), area.left()), std::max(frame.top(), area.top()));
}

} // namespace look
