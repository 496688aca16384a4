/*
 * Sorts a command line into one design file and a list of refused arguments, and words the message
 * about the refused ones. Each argument is checked in order: Qt's own options are passed over
 * together with their values, the first plain argument becomes the design file, and the rest are
 * refused. Nothing is reported here; the caller gets both results and can hand the refused list to
 * refusedText.
 */
#include "app/arguments.h"

#include <QStringView>

#include <array>
#include <string_view>

namespace arguments {
namespace {

// Qt's own options, written with one dash or two, and whether each takes a
// value: in the next argument, or after "=" in the same one.
struct QtOption {
    std::u16string_view name;
    bool takesValue = false;
};

constexpr std::array<QtOption, 21> qtOptions{{
    {u"platform", true},     {u"platformpluginpath", true}, {u"platformtheme", true}, {u"plugin", true},
    {u"qwindowgeometry", true}, {u"qwindowicon", true},     {u"qwindowtitle", true},  {u"session", true},
    {u"display", true},      {u"geometry", true},           {u"style", true},         {u"stylesheet", true},
    {u"qmljsdebugger", true}, {u"dialogs", true},           {u"fontengine", true},    {u"reverse", false},
    {u"widgetcount", false}, {u"nograb", false},            {u"dograb", false},       {u"sync", false},
    {u"testability", false},
}};

// The Qt option the argument is, if it is one.
const QtOption *qtOption(QStringView argument)
{
    if (!argument.startsWith(u'-'))
        return nullptr;
    // Both spellings reduce to the bare name: "--style=fusion" becomes "style=fusion", then
    // "style".
    QStringView name = argument.sliced(argument.startsWith(u"--") ? 2 : 1);
    if (const qsizetype equals = name.indexOf(u'='); equals >= 0)
        name = name.first(equals);
    for (const QtOption &option : qtOptions)
        if (name == QStringView(option.name.data(), qsizetype(option.name.size())))
            return &option;
    return nullptr;
}

} // namespace

// Reading starts at index 0, so the list must come without the program's path, which would
// otherwise be taken as the design file.
CommandLine readCommandLine(const QStringList &arguments)
{
    CommandLine line;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Refused even after "--", so an empty designFile below can only mean that none has been
        // taken yet.
        if (argument.isEmpty()) {
            line.refused << argument;
            continue;
        }
        if (!optionsEnded && argument == u"--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && argument.startsWith(u'-') && argument != u"-") {
            if (const QtOption *option = qtOption(argument)) {
                // "-style fusion" uses up two arguments, "-style=fusion" one. With the value
                // missing at the end, the index just passes the size and the loop stops.
                if (option->takesValue && !argument.contains(u'='))
                    ++i; // its value
            } else {
                line.refused << argument;
            }
            continue;
        }
        if (line.designFile.isEmpty())
            line.designFile = argument;
        else
            line.refused << argument;
    }
    return line;
}

QString refusedText(const QStringList &refused)
{
    QStringList quoted;
    for (const QString &argument : refused)
        quoted << QStringLiteral("«%1»").arg(argument);
    // Both texts go into one arg() call, so a "%1" typed by the user is not replaced in turn.
    return QStringLiteral("%1 %2: программе можно указать только один файл расчёта, "
                          "например «kalyx трансформатор.kalyx».")
        .arg(refused.size() == 1 ? QStringLiteral("Не понят параметр") : QStringLiteral("Не поняты параметры"),
             quoted.join(QStringLiteral(", ")));
}

} // namespace arguments
