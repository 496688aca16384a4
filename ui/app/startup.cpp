#include "app/startup.h"

#include "buildinfo.h"
#include "app/look.h"
#include "storage/systemreasons.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QList>
#include <QLocale>
#include <QTranslator>
#include <QtGlobal>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>


#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace startup {

QtArguments::QtArguments(int argc, char **argv)
{
    static char fallbackName[] = "kalyx";
    m_values[0] = argc > 0 && argv[0] ? argv[0] : fallbackName;
}

namespace {

constexpr char scaleFactorVariable[] = "QT_SCALE_FACTOR";
constexpr char screenScaleFactorsVariable[] = "QT_SCREEN_SCALE_FACTORS";
constexpr char fontDpiVariable[] = "QT_FONT_DPI";
constexpr char platformVariable[] = "QT_QPA_PLATFORM";

void ignoreUnless(const char *variable, bool (*sane)(const QByteArray &))
{
    if (qEnvironmentVariableIsSet(variable) && !sane(qgetenv(variable)))
        qunsetenv(variable);
}

QtMessageHandler qtHandler = nullptr;

// A message of Qt's held until the screen is found, with its own copies of
// the context's texts.
struct HeldMessage
{
    QtMsgType type = QtDebugMsg;
    QByteArray file;
    int line = 0;
    QByteArray function;
    QByteArray category;
    QString text;
};

// Qt warns on its way to the end where it finds no screen ("could not
// connect to display", "Could not load the Qt platform plugin"): held back,
// so that the Russian line is all that is said there.
QList<HeldMessage> &heldMessages()
{
    static QList<HeldMessage> messages;
    return messages;
}

void reportNoScreen(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        heldMessages().append({type, context.file, context.line, context.function, context.category, message});
        return;
    }
    std::fputs(noScreenText, stderr);
    std::fflush(stderr);
    // Nothing of the half-made application object is run down.
    std::_Exit(noScreenStatus);
}

} // namespace

const char noScreenText[] = "kalyx: не найден экран, на котором можно открыть окно программы. Запустите её в "
                            "графическом сеансе X11 или Wayland.\n";

bool isSaneScaleFactor(const QByteArray &value)
{
    bool isNumber = false;
    const double factor = value.toDouble(&isNumber);
    return isNumber && std::isfinite(factor) && factor >= smallestScaleFactor && factor <= largestScaleFactor;
}

bool isSaneScreenScaleFactors(const QByteArray &value)
{
    const QList<QByteArray> entries = value.split(';');
    for (const QByteArray &entry : entries) {
        // A factor alone, or after a screen's name and "=".
        const qsizetype equals = entry.lastIndexOf('=');
        if (!isSaneScaleFactor(equals < 0 ? entry : entry.mid(equals + 1)))
            return false;
    }
    return true;
}

bool isSaneFontDpi(const QByteArray &value)
{
    bool isNumber = false;
    const int dpi = value.toInt(&isNumber);
    return isNumber && dpi >= smallestFontDpi && dpi <= largestFontDpi;
}

void ignoreInsaneScaling()
{
    ignoreUnless(scaleFactorVariable, isSaneScaleFactor);
    ignoreUnless(screenScaleFactorsVariable, isSaneScreenScaleFactors);
    ignoreUnless(fontDpiVariable, isSaneFontDpi);
}

void reportMissingScreen()
{
    const QString x11Plugin = QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath)).filePath(QStringLiteral("platforms/libqxcb.so"));
    if (qgetenv(platformVariable) == "wayland" && QFileInfo::exists(x11Plugin))
        qputenv(platformVariable, "wayland;xcb");
    qtHandler = qInstallMessageHandler(reportNoScreen);
}

void screenFound()
{
    qInstallMessageHandler(qtHandler);
    // What Qt said on the way to a screen it found goes out as it would have.
    for (const HeldMessage &held : std::as_const(heldMessages())) {
        const QMessageLogContext context(held.file.isNull() ? nullptr : held.file.constData(), held.line,
                                         held.function.isNull() ? nullptr : held.function.constData(),
                                         held.category.isNull() ? nullptr : held.category.constData());
        qt_message_output(held.type, context, held.text);
    }
    heldMessages().clear();
}

void useLatinDigits()
{
    const QLocale settings;
    if (settings.zeroDigit() == u"0")
        return;
    const QString point = QString::fromLocal8Bit(std::localeconv()->decimal_point);
    QList<QLocale> candidates = QLocale::matchingLocales(settings.language(), QLocale::AnyScript, QLocale::AnyTerritory);
    candidates << QLocale::c()
               << QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale &candidate : candidates) {
        if (candidate.zeroDigit() == u"0" && candidate.decimalPoint() == point) {
            QLocale::setDefault(candidate);
            return;
        }
    }
    QLocale::setDefault(QLocale::c());
}

namespace {

// Qt 6 asks for the kinds of files its file dialog lists («Folder», «Drive»,
// «File») in a context of their own, which Qt's Russian translation of 6.4
// does not carry yet; it has the same words in the file dialog's context.
// Asked after Qt's own translation, so that one that carries them wins.
class FileKindTranslation : public QTranslator
{
public:
    FileKindTranslation(const QTranslator &qt, QObject *parent) : QTranslator(parent), m_qt(qt) {}

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *source, const char *, int n) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        return m_qt.translate("QFileDialog", source, nullptr, n);
    }

private:
    const QTranslator &m_qt;
};

} // namespace

bool installQtTranslation(QCoreApplication &app)
{
    auto *translation = new QTranslator(&app);
    if (!translation->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translation;
        return false;
    }
    // The translator installed last is asked first.
    QCoreApplication::installTranslator(new FileKindTranslation(*translation, translation));
    return QCoreApplication::installTranslator(translation);
}

void prepareSplash()
{
    QGuiApplication::setDesktopFileName(QLatin1StringView(buildinfo::appId));
    savetarget::useUtf8Characters();
    useLatinDigits();
    look::substituteFonts();
    look::useOwnStyle();
}

void prepareWindows(QApplication &app)
{
    installQtTranslation(app);
    savetarget::systemReasonsInUtf8();
}

void prepare(QApplication &app)
{
    prepareSplash();
    prepareWindows(app);
}

void shareHeaps()
{
#if defined(__GLIBC__)
    ::mallopt(M_ARENA_MAX, 2);
#endif
}

} // namespace startup
