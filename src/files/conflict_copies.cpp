// Recognising the conflict copies of sync programs by their names.
#include "files/conflict_copies.h"

#include <QRegularExpression>

namespace files {
namespace {

struct Pattern
{
    QRegularExpression name;
    const char* dateForm; // the form of the captured date and time, for QDateTime
};

const Pattern* Patterns()
{
    using R = QRegularExpression;
    static const Pattern patterns[] = {
        // Syncthing: NAME.sync-conflict-YYYYMMDD-HHMMSS-DEVICE.EXT
        {R(QStringLiteral("^(.+)\\.sync-conflict-(\\d{8}-\\d{6})-[A-Z0-9]{7}(\\.[^.]+)?$")),
         "yyyyMMdd-HHmmss"},
        // Nextcloud and ownCloud: NAME (conflicted copy [USER ]YYYY-MM-DD HHMMSS).EXT
        {R(QStringLiteral("^(.+) \\(conflicted copy (?:.* )?(\\d{4}-\\d{2}-\\d{2} \\d{6})\\)"
                          "(\\.[^.]+)?$")),
         "yyyy-MM-dd HHmmss"},
        // ownCloud: NAME_conflict-YYYYMMDD-HHMMSS.EXT
        {R(QStringLiteral("^(.+)_conflict-(\\d{8}-\\d{6})(\\.[^.]+)?$")), "yyyyMMdd-HHmmss"},
        // Dropbox: NAME (WHOSE conflicted copy YYYY-MM-DD[ (N)]).EXT
        {R(QStringLiteral("^(.+) \\([^()]*conflicted copy (\\d{4}-\\d{2}-\\d{2})(?: \\(\\d+\\))?\\)"
                          "(\\.[^.]+)?$")),
         "yyyy-MM-dd"},
    };
    return patterns;
}

} // namespace

std::optional<ConflictCopy> ReadConflictCopy(const QString& fileName)
{
    const Pattern* patterns = Patterns();
    for (int i = 0; i < 4; ++i) {
        const QRegularExpressionMatch match = patterns[i].name.match(fileName);
        if (!match.hasMatch())
            continue;
        const QDateTime made =
            QDateTime::fromString(match.captured(2), QLatin1String(patterns[i].dateForm));
        if (!made.isValid())
            continue; // a date that is none: a name of its own
        return ConflictCopy{match.captured(1) + match.captured(3), made};
    }
    return std::nullopt;
}

} // namespace files
