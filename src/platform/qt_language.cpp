// Loading and removing Qt's translation of its own texts.
#include "platform/qt_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <utility>

namespace platform {

bool UseQtLanguage(const QString& languageCode)
{
    // One translator for the program's life; installed while the language is French.
    // Installing or removing it sends every widget a language change: only
    // when the language changes, not each time the labels are read.
    static QTranslator* const french = new QTranslator(QCoreApplication::instance());
    static bool installed = false;
    if (languageCode != QLatin1String("F")) {
        if (std::exchange(installed, false))
            QCoreApplication::removeTranslator(french);
        return true;
    }
    if (installed)
        return true;
    if (french->isEmpty() && !french->load(QStringLiteral("qtbase_fr"),
                                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    installed = QCoreApplication::installTranslator(french);
    return true;
}

} // namespace platform
