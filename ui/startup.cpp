/*
 * Settles the environment before QApplication exists, then sets up the application itself. The
 * scale check and QtArguments belong to the first stage; prepare needs the finished object. A
 * failed translation load does not stop prepare.
 */
#include "startup.h"

#include "buildinfo.h"
#include "look.h"
#include "savetarget.h"

#include <QApplication>
#include <QByteArray>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtGlobal>

#include <cmath>

namespace startup {

QtArguments::QtArguments(int argc, char **argv)
{
    // Static because m_values keeps the pointer after the constructor returns.
    static char fallbackName[] = "kalyx";
    m_values[0] = argc > 0 && argv[0] ? argv[0] : fallbackName;
}

namespace {

constexpr char scaleFactorVariable[] = "QT_SCALE_FACTOR";

} // namespace

bool isSaneScaleFactor(const QByteArray &value)
{
    bool isNumber = false;
    const double factor = value.toDouble(&isNumber);
    return isNumber && std::isfinite(factor) && factor >= smallestScaleFactor && factor <= largestScaleFactor;
}

void ignoreInsaneScaleFactor()
{
    // An empty value counts as set, fails to parse and is removed.
    if (qEnvironmentVariableIsSet(scaleFactorVariable) && !isSaneScaleFactor(qgetenv(scaleFactorVariable)))
        qunsetenv(scaleFactorVariable);
}

bool installQtTranslation(QCoreApplication &app)
{
    auto *translation = new QTranslator(&app);
    if (!translation->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Without this the unused translator would stay until app is destroyed.
        delete translation;
        return false;
    }
    return QCoreApplication::installTranslator(translation);
}

void prepare(QApplication &app)
{
    QGuiApplication::setDesktopFileName(QLatin1StringView(buildinfo::appId));
    look::substituteFonts();
    look::useOwnStyle();
    installQtTranslation(app);
    savetarget::systemReasonsInUtf8();
}

} // namespace startup
