// Reading and writing the folder settings file.
#include "labels/folder_settings.h"

#include "files/file_names.h"
#include "files/folder_files.h"
#include "files/text_file.h"
#include "labels/folder_labels.h"

#include <QFileInfo>

namespace labels {
namespace {

// The prefix keeps logbooks apart from the other sections: a logbook called "Import" is kept under
// "[Logbook Import]", never under "[Import]".
QString LogbookSection(const QString& logbookName)
{
    return QStringLiteral("Logbook ") + logbookName;
}

QString SectionOf(const QString& name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// One opening bracket is enough to end the section before it, even when the closing one is absent.
bool IsSection(const QString& line)
{
    return line.trimmed().startsWith(QLatin1Char('['));
}

// The key of a "key=value" line, trimmed; empty for other lines.
QString KeyOf(const QString& line)
{
    // The first "=" splits the line, so "Note=a=b" has the key "Note" and its value may itself
    // contain "=".
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0 || line.trimmed().startsWith(QLatin1Char(';')))
        return {};
    return line.left(equals).trimmed();
}

// The lines of the file: none when it does not exist yet. toWrite: the file
// is about to be written, which a link to another of the program's files refuses.
files::Status ReadSettings(const QString& appDir, QString& path, QStringList& lines,
                           bool toWrite = false)
{
    // The path is set before anything can fail. The file found is used under the name it has;
    // otherwise the name is joined directly to appDir, which must therefore end with a separator.
    path = files::FindInFolder(appDir, files::names::SettingsFile());
    if (path.isEmpty())
        path = appDir + files::names::SettingsFile();
    // This comes before the test for existence: a link to nothing does not exist yet, but writing
    // through it would create the file it names.
    if (toWrite)
        if (files::Status own = CheckOwnFile(path); !own.Succeeded())
            return own;
    if (!QFileInfo::exists(path))
        return files::Status::Success();
    return files::ReadTextLines(path, lines, files::TextReading::ByContent);
}

// The lines of a section: [first, end); first is -1 when there is none.
std::pair<qsizetype, qsizetype> SectionLines(const QStringList& lines, const QString& name)
{
    // Only the first section of that name counts. With "[Logbook A]", "K=1", "[Logbook B]", asking
    // for A gives {1, 2}. A section without lines gives first equal to end, which differs from -1
    // for no section.
    const QString section = SectionOf(name);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().compare(section, Qt::CaseInsensitive) != 0)
            continue;
        qsizetype end = i + 1;
        while (end < lines.size() && !IsSection(lines[end]))
            ++end;
        return {i + 1, end};
    }
    return {-1, -1};
}

} // namespace

std::optional<QString> LogbookSetting(const QString& appDir, const QString& logbookName,
                                      const QString& key)
{
    return FolderSetting(appDir, LogbookSection(logbookName), key);
}

files::Status KeepLogbookSetting(const QString& appDir, const QString& logbookName,
                                 const QString& key, const QString& value)
{
    return KeepFolderSetting(appDir, LogbookSection(logbookName), key, value);
}

std::vector<std::pair<QString, QString>> LogbookSettings(const QString& appDir,
                                                         const QString& logbookName)
{
    std::vector<std::pair<QString, QString>> settings;
    QString path;
    QStringList lines;
    if (!ReadSettings(appDir, path, lines).Succeeded())
        return settings;
    const auto [first, end] = SectionLines(lines, LogbookSection(logbookName));
    for (qsizetype i = first; first >= 0 && i < end; ++i) {
        const QString key = KeyOf(lines[i]);
        // A key present twice is returned twice, whereas FolderSetting stops at the first.
        if (!key.isEmpty())
            settings.emplace_back(key, lines[i].section(QLatin1Char('='), 1).trimmed());
    }
    return settings;
}

std::optional<QString> FolderSetting(const QString& appDir, const QString& section,
                                     const QString& key)
{
    // A failed read and an absent key both give nothing, but "Follows=" gives an empty string, so
    // callers can tell an empty value from none.
    QString path;
    QStringList lines;
    if (!ReadSettings(appDir, path, lines).Succeeded())
        return std::nullopt;
    const auto [first, end] = SectionLines(lines, section);
    for (qsizetype i = first; first >= 0 && i < end; ++i) {
        if (KeyOf(lines[i]).compare(key, Qt::CaseInsensitive) == 0)
            return lines[i].section(QLatin1Char('='), 1).trimmed();
    }
    return std::nullopt;
}

files::Status KeepFolderSetting(const QString& appDir, const QString& section, const QString& key,
                                const QString& value)
{
    QString path;
    QStringList lines;
    // A file that cannot be read is never written over: what it holds stays.
    if (files::Status read = ReadSettings(appDir, path, lines, true); !read.Succeeded())
        return read;
    const QString line = key + QLatin1Char('=') + value;
    auto [first, end] = SectionLines(lines, section);
    if (first < 0) {
        // A blank line sets the new section apart, unless the file is empty or already ends with
        // one.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(SectionOf(section));
        lines.append(line);
        return files::WriteTextLines(path, lines);
    }
    for (qsizetype i = first; i < end; ++i) {
        // Only the first matching line is replaced, the same one FolderSetting reads; a later
        // duplicate stays as it is.
        if (KeyOf(lines[i]).compare(key, Qt::CaseInsensitive) == 0) {
            // The whole line is compared, not just the value: "carriedtotal = 5" is rewritten as
            // "CarriedTotal=5".
            if (lines[i] == line)
                return files::Status::Success(); // already kept: nothing written
            lines[i] = line;
            return files::WriteTextLines(path, lines);
        }
    }
    // Placed right under the header, the line is inside its section even when that section is
    // empty or ends with blank lines.
    lines.insert(first, line);
    return files::WriteTextLines(path, lines);
}

} // namespace labels
