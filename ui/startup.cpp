#include "startup.h"

#include "buildinfo.h"
#include "look.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace startup {

QtArguments::QtArguments(int argc, char **argv)
{
    static char fallbackName[] = "kalyx";
    m_values[0] = argc > 0 && argv[0] ? argv[0] : fallbackName;
}

bool installQtTranslation(QCoreApplication &app)
{
    auto *translation = new QTranslator(&app);
    if (!translation->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translation;
        return false;
    }
    return QCoreApplication::installTranslator(translation);
}

void prepare(QApplication &app)
{
    QGuiApplication::setDesktopFileName(QLatin1StringView(buildinfo::appId));
    look::substituteFonts();
    installQtTranslation(app);
}

} // namespace startup
