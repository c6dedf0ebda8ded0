// Parsing the program's arguments with QCommandLineParser.
#include "app/arguments.h"

#include <QCommandLineParser>

namespace {

// The options Qt itself takes, with a value and without.
const char* const QtOptionsWithValue[] = {
    "session",
    "style",
    "stylesheet",
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "qwindowicon",
    "qwindowtitle",
    "display",
    "geometry",
    "name",
    "title",
    "qmljsdebugger",
};
const char* const QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

} // namespace

Arguments ParseArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    // "-session x" as Qt and X11 spell their own options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption exportCsv(QStringLiteral("export-csv"), QString(),
                                       QStringLiteral("FILE"));
    const QCommandLineOption printPdf(QStringLiteral("print-pdf"), QString(),
                                      QStringLiteral("FILE"));
    const QCommandLineOption printAll(QStringLiteral("all"));
    const QCommandLineOption printTotals(QStringLiteral("totals"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(exportCsv);
    parser.addOption(printPdf);
    parser.addOption(printAll);
    parser.addOption(printTotals);
    for (const char* name : QtOptionsWithValue)
        parser.addOption(
            QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("value")));
    for (const char* name : QtFlags)
        parser.addOption(QCommandLineOption(QLatin1String(name)));

    Arguments result;
    if (!parser.parse(arguments.isEmpty() ? QStringList{QString()} : arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString& name = unknown.first();
            result.mistake = Arguments::Mistake::UnknownOption;
            result.what = (name.size() > 1 ? QStringLiteral("--") : QStringLiteral("-")) + name;
        } else {
            result.mistake = Arguments::Mistake::MissingValue;
            result.what = parser.errorText().contains(QLatin1String("print-pdf"))
                              ? QStringLiteral("--print-pdf FILE")
                              : QStringLiteral("--export-csv FILE");
        }
        return result;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        result.mistake = Arguments::Mistake::ManyFolders;
        result.what = positional.join(QStringLiteral(", "));
        return result;
    }
    result.folder = positional.value(0);
    result.help = parser.isSet(help);
    result.version = parser.isSet(version);
    result.exportCsv = parser.isSet(exportCsv);
    result.exportTarget = parser.value(exportCsv);
    if (result.exportCsv && result.exportTarget.isEmpty() && !result.help && !result.version) {
        result.mistake = Arguments::Mistake::MissingValue;
        result.what = QStringLiteral("--export-csv FILE");
    }
    result.printPdf = parser.isSet(printPdf);
    result.printTarget = parser.value(printPdf);
    result.printAll = parser.isSet(printAll);
    result.printTotals = parser.isSet(printTotals);
    if (result.printPdf && result.printTarget.isEmpty() && !result.help && !result.version) {
        result.mistake = Arguments::Mistake::MissingValue;
        result.what = QStringLiteral("--print-pdf FILE");
    }
    return result;
}
