// The language file (language letter and logo) and the label files (captions and working values).
#pragma once

#include "files/status.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>

namespace labels {

inline constexpr int LabelLineCount = 28;
// The longest value a label line gives; a longer one is cut.
inline constexpr int MaxLabelValue = 200;

// Line numbers of the label file, counted from 1, for the values that are more than captions.
inline constexpr int LogbookNameLine = 1;
inline constexpr int CarriedTotalLine = 2;
inline constexpr int EraseCaptionLine = 14;
inline constexpr int DeleteCaptionLine = 15;
inline constexpr int TotalCaptionLine = 17;

struct LanguageSettings
{
    QString languageCode; // line 1 cut to its first character
    QString logoFile;     // line 2, a file name in the photo folder
};

// The language file: two lines taken whole. A missing second line gives no logo.
files::Status ReadLanguageFile(const QString& path, LanguageSettings& settings);
files::Status WriteLanguageFile(const QString& path, const LanguageSettings& settings);

// Whether a logbook name can name an entry file in the working folder: not
// empty, and the file name it makes is a plain one ("Vol No." makes "Vol No..DON").
bool IsUsableLogbookName(const QString& logbookName);

// The value of a label line: the text before the first ";", trailing spaces
// removed, leading spaces kept.
QString LabelValue(const QString& line);

// Hands out the values of a label file's lines in order; past the last line it
// gives the empty text.
class LabelReader
{
public:
    explicit LabelReader(QStringList lines) : m_lines(std::move(lines)) {}
    QString ReadLabelValue();

private:
    QStringList m_lines;
    qsizetype m_next = 0;
};

struct LabelSet
{
    std::array<QString, LabelLineCount> values; // values[n - 1] is line n
    int linesFound = 0;                         // lines the file had, up to 28
    int valuesCut = 0;                          // values longer than MaxLabelValue, cut
    // When the file was taken for UTF-8 by its content: line 1 as older
    // versions read it, as Windows-1252 ("PlongÃ©e" for "Plongée").
    QString olderLogbookName;

    const QString& Line(int n) const { return values[static_cast<std::size_t>(n - 1)]; }
};

// Writes values on lines of a label file (line number, value): in each, only
// the value changes (the text before the first ";", trailing spaces aside);
// what follows it (padding, a comment), every other line, the line ends and
// the file's encoding (Windows-1252, UTF-8, with or without a mark) stay byte
// for byte. Lines the file lacks are added. Refused, the file untouched, when
// the encoding cannot hold a value. The file is replaced whole.
files::Status WriteLabelValues(const QString& path, const QList<std::pair<int, QString>>& values);
// Whether WriteLabelValues may edit the label file at path (a missing one: yes).
files::Status CheckLabelFileEditable(const QString& path);
// Whether the label file's encoding can hold text (a missing file: Windows-1252).
bool LabelFileCanStore(const QString& path, const QString& text);

// Reads a label file; lines it lacks keep the values of fallback.
files::Status ReadLabelFile(const QString& path, const LabelSet& fallback, LabelSet& labels);

} // namespace labels
