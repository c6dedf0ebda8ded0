// Loading and removing Qt's translation of its own texts.
#include "platform/qt_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

bool UseQtLanguage(const QString& languageCode)
{
    // One translator for the program's life; installed while the language is French.
    static QTranslator* const french = new QTranslator(QCoreApplication::instance());
    if (languageCode != QLatin1String("F")) {
        QCoreApplication::removeTranslator(french);
        return true;
    }
    if (french->isEmpty() && !french->load(QStringLiteral("qtbase_fr"),
                                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::removeTranslator(french); // installed once, not twice
    QCoreApplication::installTranslator(french);
    return true;
}

} // namespace platform
