/*
 * Two text helpers for saving: one completes a path with its suffix, the other words in Russian
 * why a target cannot be written, empty when nothing speaks against it.
 */
#include "storage/savelook.h"

namespace savetarget {

QString withSuffix(const QString &path, const QString &suffix)
{
    // Case is ignored, so «A.KALYX» does not become «A.KALYX.kalyx».
    if (path.endsWith(suffix, Qt::CaseInsensitive))
        return path;
    return path + suffix;
}

QString refusal(Target target)
{
    switch (target) {
    case Target::Missing:
    case Target::File:
        break;
    case Target::Folder:
        return QStringLiteral("это папка, а не файл");
    case Target::Special:
        return QStringLiteral("это не обычный файл, а устройство или канал");
    case Target::BrokenLink:
        return QStringLiteral("это ссылка, которая не ведёт к файлу");
    case Target::Unreadable:
        return QStringLiteral("имя одной из папок на этом пути записано не в UTF-8, и программа не может передать "
                              "его системе; переименуйте эту папку или выберите другую");
    }
    return {};
}

} // namespace savetarget
