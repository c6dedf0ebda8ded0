// Reading the language file and the label files: any bytes, as a user's
// editor or a damaged disk may leave them.
#include "files/folder_files.h"
#include "labels/defaults.h"
#include "labels/label_files.h"
#include "totals/totals.h"

#include <QByteArrayView>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Vantorix_F.CFG"));
    {
        // The inner block ends the QFile's life before the readers open the same path: its
        // destructor flushes and closes, and without that they could find buffered bytes still
        // missing.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
                static_cast<qint64>(size))
            return 0;
    }
    labels::LanguageSettings language;
    if (labels::ReadLanguageFile(path, language).Succeeded())
        (void)files::names::LabelFile(language.languageCode);

    // The same bytes are tried again as a label file, whether or not they passed as a language
    // file.
    labels::LabelSet values;
    if (labels::ReadLabelFile(path, labels::BuiltInLabels(QStringLiteral("F")), values)
            .Succeeded()) {
        // The name comes straight from the input, so it is turned into a file name only after
        // IsUsableLogbookName accepts it.
        const QString name = values.Line(labels::LogbookNameLine);
        if (labels::IsUsableLogbookName(name))
            (void)files::names::EntryFile(name);
        (void)totals::IsReadableCarriedTotal(values.Line(labels::CarriedTotalLine));
    }
    return 0;
}
