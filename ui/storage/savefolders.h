#pragma once

// The user's folders, as far as offering a file goes: where the save dialog
// opens first, and where it keeps its state.

#include <QString>

namespace savetarget {

// A folder a new file can be made in: it exists, is a folder (or a link to
// one), and the user may write in it and enter it.
bool usableFolder(const QString &path);

// The user's home for offering a file: HOME (on Windows the profile folder)
// when it names a usable folder, else the home of the user's account, else
// the current folder; empty when none of them is usable.
QString homeFolder();

// Where a file is offered when no save has happened yet: the user's
// documents folder when it is usable, else the home above.
QString firstFolder();

// The file dialog keeps its state under the user's configuration folder.
// When HOME names no usable folder and XDG_CONFIG_HOME is unset, that folder
// would be made under the missing HOME (or at the root): point it at the
// configuration folder of the account's home instead. Windows keeps it in
// the user's part of the registry, and nothing is changed there.
void keepDialogStateAtHome();

} // namespace savetarget
