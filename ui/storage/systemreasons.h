#pragma once

// The system's reasons for a failed call, as the user reads them, and the
// characters the C library writes them in.

#include <QString>

namespace savetarget {

// The system's reason for the code of a failed call in Russian, under
// whatever settings: errno on Linux, GetLastError on Windows. The system's
// own words for one the program does not know.
QString systemReason(int error);

// Qt reads every text of the system as UTF-8; the C library writes its
// reasons («Это не каталог») in the charset of the settings, say KOI8-R.
// From this call on it writes them in UTF-8. Safe to call more than once.
// Windows hands out its texts in UTF-16, and nothing is changed there.
void systemReasonsInUtf8();

// Qt 6 hands every text to the system as UTF-8, but the X11 library reads
// the window titles it is given in the charset of the settings: under the
// POSIX settings a minimal machine starts with, «Расчёт трансформатора»
// reached the window manager as Latin-1 garbage, and a search for the title
// found nothing. Characters are therefore read as UTF-8 (the settings'
// language with UTF-8, else C.UTF-8), the rest of the settings kept. Windows
// is handed every text in UTF-16, and nothing is changed there.
void useUtf8Characters();

} // namespace savetarget
