// Qt's own texts (the printer, file and question dialogs) in the program's language.
#pragma once

#include <QString>

namespace platform {

// Installs Qt's French translation (qtbase_fr.qm, from Qt's translations
// folder) for the language letter F, and removes it for any other letter.
// False when the French translation is not installed (Debian's
// qt6-translations-l10n): Qt's texts then stay English.
bool UseQtLanguage(const QString& languageCode);

} // namespace platform
