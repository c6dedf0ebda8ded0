// Reading and writing the language file and the label files.
#include "labels/label_files.h"

#include "files/file_names.h"
#include "files/text_file.h"

namespace labels {

files::Status ReadLanguageFile(const QString& path, LanguageSettings& settings)
{
    QStringList lines;
    const files::Status status = files::ReadTextLines(path, lines, files::TextReading::ByContent);
    if (!status.Succeeded())
        return status;
    settings.languageCode = lines.value(0).left(1);
    settings.logoFile = lines.value(1);
    return status;
}

files::Status WriteLanguageFile(const QString& path, const LanguageSettings& settings)
{
    return files::WriteTextLines(path, {settings.languageCode, settings.logoFile});
}

QString EntryFileName(const QString& logbookName)
{
    return logbookName + QStringLiteral(".DON");
}

bool IsUsableLogbookName(const QString& logbookName)
{
    return !logbookName.isEmpty() && files::IsPlainFileName(EntryFileName(logbookName));
}

QString LabelFileName(const QString& baseName, const QString& languageCode)
{
    return baseName + QLatin1Char('_') + languageCode + QStringLiteral(".CFG");
}

QString LabelValue(const QString& line)
{
    QString value = line.section(QLatin1Char(';'), 0, 0);
    qsizetype end = value.size();
    while (end > 0 && value.at(end - 1) == QLatin1Char(' '))
        --end;
    value.truncate(end);
    return value;
}

QString LabelReader::ReadLabelValue()
{
    if (m_next >= m_lines.size())
        return {};
    return LabelValue(m_lines.at(m_next++));
}

files::Status ReadLabelFile(const QString& path, const LabelSet& fallback, LabelSet& labels)
{
    labels = fallback;
    labels.linesFound = 0;
    labels.valuesCut = 0;
    labels.olderLogbookName.clear();
    QStringList lines;
    QStringList asWindows1252;
    const files::Status status =
        files::ReadTextLines(path, lines, files::TextReading::ByContent, &asWindows1252);
    if (!status.Succeeded())
        return status;
    if (!asWindows1252.isEmpty())
        labels.olderLogbookName = LabelValue(asWindows1252.first()).left(MaxLabelValue);
    labels.linesFound = static_cast<int>(std::min<qsizetype>(lines.size(), LabelLineCount));
    LabelReader reader(lines);
    for (int n = 1; n <= labels.linesFound; ++n) {
        QString value = reader.ReadLabelValue();
        if (value.size() > MaxLabelValue) {
            value.truncate(MaxLabelValue);
            ++labels.valuesCut;
        }
        labels.values[static_cast<std::size_t>(n - 1)] = value;
    }
    return status;
}

} // namespace labels
