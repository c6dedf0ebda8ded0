// Parsing the program's arguments with QCommandLineParser.
#include "app/arguments.h"

#include "csv/csv_import.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <utility>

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
// These are added to the parser without a value name, so the word after one stays an argument of
// its own: in "-sync logs" the folder is still "logs".
const char* const QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// "--by field 4" is one option with two words: they become the value "field 4".
QStringList JoinFieldNumber(QStringList arguments)
{
    // The bound is read afresh each round, as a join shortens the list. At least one word must
    // follow the option; an empty list or a single item passes through unchanged.
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        const QString& option = arguments[i];
        // "-by" counts as well, since the parser set up in ParseArguments takes a word after a
        // single dash as a long option. With "--by field" at the very end nothing is joined, and
        // ReadGrouping later refuses the bare "field".
        const bool spaced = (option == QLatin1String("--by") || option == QLatin1String("-by")) &&
                            i + 2 < arguments.size() && arguments[i + 1] == QLatin1String("field");
        if (spaced) {
            // "--by", "field", "4" becomes "--by", "field 4". Unjoined, the "4" would be left over
            // as a positional argument and be taken for the folder. The third word is not checked
            // here: ReadGrouping refuses it if it is no number from 1 to 15.
            arguments[i + 1] += QLatin1Char(' ') + arguments[i + 2];
            arguments.removeAt(i + 2);
        } else if (option == QLatin1String("--by=field") || option == QLatin1String("-by=field")) {
            // Here the value sits in the option's own word: "--by=field", "4" becomes "--by=field
            // 4".
            arguments[i] += QLatin1Char(' ') + arguments[i + 1];
            arguments.removeAt(i + 1);
        }
    }
    return arguments;
}

// Turns the value of --by into a grouping: "year", "month", or "field N" with N from 1 to 15,
// matched with case. Anything else gives nullopt, which ParseArguments reports as a bad value. For
// year and month the field is set to 1.
std::optional<StatisticsBy> ReadGrouping(const QString& value)
{
    using G = StatisticsBy::Grouping;
    if (value == QLatin1String("year"))
        return StatisticsBy{G::Year, 1};
    if (value == QLatin1String("month"))
        return StatisticsBy{G::Month, 1};
    // Splitting keeps empty parts, so "field  4" with two spaces gives three words and is refused.
    const QStringList words = value.split(QLatin1Char(' '));
    bool number = false;
    // value(1) gives an empty string when there is no second word; that fails to convert and
    // leaves number false, so a lone "field" needs no check of its own before this.
    const int field = words.value(1).toInt(&number);
    if (words.size() == 2 && words[0] == QLatin1String("field") && number && field >= 1 &&
        field <= 15)
        return StatisticsBy{G::Field, field};
    return std::nullopt;
}

} // namespace

// Works in stages: parse, fill in the flags and file names, check which options go together, then
// check the single values. A mistake ends the work at the latest with its stage, so a result with
// a mistake may be half filled and mistake must be looked at first. The checks on tasks and empty
// file names are skipped with --help or --version; parse errors, a second folder and bad values
// are reported even then.
Arguments ParseArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    // "-session x" as Qt and X11 spell their own options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    // The value name in the third place is what makes an option take a value; the options without
    // one are plain flags. The same name is shown after the option when its value turns out empty.
    const QCommandLineOption exportCsv(QStringLiteral("export-csv"), QString(),
                                       QStringLiteral("FILE"));
    const QCommandLineOption printPdf(QStringLiteral("print-pdf"), QString(),
                                      QStringLiteral("FILE"));
    const QCommandLineOption exportXlsx(QStringLiteral("export-xlsx"), QString(),
                                        QStringLiteral("FILE"));
    const QCommandLineOption importCsv(QStringLiteral("import-csv"), QString(),
                                       QStringLiteral("FILE"));
    const QCommandLineOption importAny(QStringLiteral("import"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption statistics(QStringLiteral("statistics"));
    const QCommandLineOption by(QStringLiteral("by"), QString(), QStringLiteral("GROUP"));
    const QCommandLineOption allLogbooks(QStringLiteral("all-logbooks"));
    const QCommandLineOption list(QStringLiteral("list"));
    const QCommandLineOption search(QStringLiteral("search"), QString(), QStringLiteral("TEXT"));
    const QCommandLineOption printAll(QStringLiteral("all"));
    const QCommandLineOption printTotals(QStringLiteral("totals"));
    const QCommandLineOption certify(QStringLiteral("certify"));
    const QCommandLineOption codes(QStringLiteral("codes"));
    const QCommandLineOption pageCodes(QStringLiteral("page-codes"));
    const QCommandLineOption layout(QStringLiteral("layout"), QString(), QStringLiteral("LAYOUT"));
    const QCommandLineOption value(QStringLiteral("value"), QString(), QStringLiteral("N"));
    const QCommandLineOption columns(QStringLiteral("columns"), QString(), QStringLiteral("LIST"));
    const QCommandLineOption leaveOut(QStringLiteral("leave-out"), QString(),
                                      QStringLiteral("LIST"));
    const QCommandLineOption dateOrder(QStringLiteral("date-order"), QString(),
                                       QStringLiteral("ORDER"));
    const QCommandLineOption durationUnit(QStringLiteral("duration-unit"), QString(),
                                          QStringLiteral("UNIT"));
    const QCommandLineOption keepDuration(QStringLiteral("keep-duration"), QString(),
                                          QStringLiteral("WHICH"));
    const QCommandLineOption conflicts(QStringLiteral("conflicts"));
    const QCommandLineOption logbooks(QStringLiteral("logbooks"));
    const QCommandLineOption skipProblemRows(QStringLiteral("skip-problem-rows"));
    const QCommandLineOption noHeader(QStringLiteral("no-header"));
    const QCommandLineOption logbook(QStringLiteral("logbook"), QString(), QStringLiteral("NAME"));
    // An option declared above but not added to the parser would come back as an unknown option.
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(exportCsv);
    parser.addOption(printPdf);
    parser.addOption(exportXlsx);
    parser.addOption(importCsv);
    parser.addOption(importAny);
    parser.addOption(statistics);
    parser.addOption(by);
    parser.addOption(allLogbooks);
    parser.addOption(list);
    parser.addOption(search);
    parser.addOption(printAll);
    parser.addOption(printTotals);
    parser.addOption(certify);
    parser.addOption(codes);
    parser.addOption(pageCodes);
    parser.addOption(layout);
    parser.addOption(conflicts);
    parser.addOption(logbooks);
    parser.addOption(skipProblemRows);
    parser.addOption(noHeader);
    for (const QCommandLineOption* option :
         {&value, &columns, &leaveOut, &dateOrder, &durationUnit, &keepDuration, &logbook})
        parser.addOption(*option);
    // Qt's own options are added so that they do not count as unknown; their values are not read
    // here. They need a value name too: otherwise the "fusion" of "-style fusion" would be taken
    // for the folder.
    for (const char* name : QtOptionsWithValue)
        parser.addOption(
            QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("value")));
    for (const char* name : QtFlags)
        parser.addOption(QCommandLineOption(QLatin1String(name)));

    Arguments result;
    // parse() reports failure by its return value, where process() would print a message and end
    // the program. It takes the first item as the program's name, so an empty list is given one
    // empty string in its place.
    if (!parser.parse(arguments.isEmpty() ? QStringList{QString()} : JoinFieldNumber(arguments))) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString& name = unknown.first();
            result.mistake = Arguments::Mistake::UnknownOption;
            // Qt gives the name without dashes: one letter gets one dash, a longer name two.
            // "-foo" is therefore reported as "--foo".
            result.what = (name.size() > 1 ? QStringLiteral("--") : QStringLiteral("-")) + name;
        } else {
            // Qt names the option between quotes ("Missing value after '--by'.", in
            // any language): that option, with the name of its value.
            result.mistake = Arguments::Mistake::MissingValue;
            static const QRegularExpression quoted(QStringLiteral("'-{1,2}([^']+)'"));
            const QString name = quoted.match(parser.errorText()).captured(1);
            result.what = QStringLiteral("--") + name;
            // Keep this list in step with the options above that take a value. A name not found
            // here, such as Qt's "style", is still reported, but as "--style" without the name of
            // its value.
            for (const char* option :
                 {"export-csv FILE", "print-pdf FILE", "export-xlsx FILE", "import-csv FILE",
                  "import FILE", "layout LAYOUT", "by GROUP", "search TEXT", "value N",
                  "columns LIST", "leave-out LIST", "date-order ORDER", "duration-unit UNIT",
                  "keep-duration WHICH", "logbook NAME"}) {
                const QString text = QLatin1String(option);
                // The whole word before the space is compared, so "import" does not match
                // "import-csv FILE".
                if (text.section(QLatin1Char(' '), 0, 0) == name)
                    result.what = QStringLiteral("--") + text;
            }
        }
        return result;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        result.mistake = Arguments::Mistake::ManyFolders;
        result.what = positional.join(QStringLiteral(", "));
        return result;
    }
    // Without a folder among the arguments this is an empty string.
    result.folder = positional.value(0);
    result.help = parser.isSet(help);
    result.version = parser.isSet(version);
    // An option that takes a file: set, its value, and a mistake when the value is empty.
    const auto fileOption = [&](const QCommandLineOption& option, bool& set, QString& value) {
        set = parser.isSet(option);
        value = parser.value(option);
        // The parser itself notices a value that is absent, but lets an empty one through, as in
        // --search "". If several of these options have an empty value, the last one checked is
        // reported.
        if (set && value.isEmpty() && !result.help && !result.version) {
            result.mistake = Arguments::Mistake::MissingValue;
            result.what = QStringLiteral("--") + option.names().constFirst() + QLatin1Char(' ') +
                          option.valueName();
        }
    };
    fileOption(exportCsv, result.exportCsv, result.exportTarget);
    fileOption(printPdf, result.printPdf, result.printTarget);
    result.printAll = parser.isSet(printAll);
    result.printTotals = parser.isSet(printTotals);
    result.certify = parser.isSet(certify);
    // Two separate options: --codes goes with --print-pdf and is refused without it, while
    // --page-codes counts as a task of its own.
    result.pageCodesInPrint = parser.isSet(codes);
    result.pageCodes = parser.isSet(pageCodes);
    fileOption(exportXlsx, result.exportXlsx, result.xlsxTarget);
    fileOption(importCsv, result.importCsv, result.importSource);
    // --import shares its source with --import-csv, and fileOption writes the value even when the
    // option is absent. Without this test, a missing --import would wipe the file just read from
    // --import-csv. importCsv is set for both; importAny tells them apart.
    if (parser.isSet(importAny)) {
        fileOption(importAny, result.importAny, result.importSource);
        result.importCsv = true;
    }
    result.skipProblemRows = parser.isSet(skipProblemRows);
    result.noHeader = parser.isSet(noHeader);
    result.statistics = parser.isSet(statistics);
    result.allLogbooks = parser.isSet(allLogbooks);
    result.list = parser.isSet(list);
    fileOption(search, result.search, result.searchText);
    // An empty value is reported before any clash of tasks.
    if (result.mistake != Arguments::Mistake::None)
        return result;
    // One task at a time, each option with its own task.
    QStringList tasks;
    // The names come out in the order of this list, not as typed, and a repeated option counts
    // once. --import and --import-csv count as two tasks although both set importCsv.
    for (const QCommandLineOption* task :
         {&exportCsv, &exportXlsx, &printPdf, &statistics, &importCsv, &importAny, &list, &search,
          &conflicts, &pageCodes}) {
        if (parser.isSet(*task))
            tasks.append(QStringLiteral("--") + task->names().constFirst());
    }
    if (tasks.size() > 1 && !result.help && !result.version) {
        result.mistake = Arguments::Mistake::ManyTasks;
        result.what = tasks.join(QStringLiteral(", "));
        return result;
    }
    // --logbook names one logbook: with a task of one, never with every one.
    result.conflicts = parser.isSet(conflicts);
    // Both this and conflicts must be set before the check of --logbook below, which reads them.
    result.logbooks = parser.isSet(logbooks);
    if (parser.isSet(logbook) && !result.help && !result.version) {
        result.logbook = parser.value(logbook);
        // Tested before the missing task, so --logbook with --all-logbooks is reported as that
        // pair even when no task is given.
        if (parser.isSet(allLogbooks)) {
            result.mistake = Arguments::Mistake::LogbookWithAll;
            result.what = QStringLiteral("--logbook, --all-logbooks");
            return result;
        }
        // --conflicts is in the list of tasks, so it has to be ruled out by name here.
        if (tasks.isEmpty() || result.conflicts || result.logbooks) {
            result.mistake = Arguments::Mistake::WithoutTask;
            result.what = QStringLiteral("--logbook (--export-csv, --export-xlsx, --print-pdf, "
                                         "--page-codes, --statistics, --list, --search, "
                                         "--import, --import-csv)");
            return result;
        }
    }
    // --all-logbooks goes with the statistics, the list or the search.
    if (parser.isSet(allLogbooks) && !parser.isSet(statistics) && !parser.isSet(list) &&
        !parser.isSet(search) && !result.help && !result.version) {
        result.mistake = Arguments::Mistake::WithoutTask;
        result.what = QStringLiteral("--all-logbooks (--statistics, --list, --search)");
        return result;
    }
    // The printout's options go with the printout or with its page codes.
    for (const QCommandLineOption* option : {&printAll, &printTotals, &certify, &layout}) {
        if (parser.isSet(*option) && !parser.isSet(printPdf) && !parser.isSet(pageCodes) &&
            !result.help && !result.version) {
            result.mistake = Arguments::Mistake::WithoutTask;
            result.what = QStringLiteral("--%1 (--print-pdf, --page-codes)")
                              .arg(option->names().constFirst());
            return result;
        }
    }
    // Each pair is an option and the task it needs; the first pair that fails is reported. "--list
    // --by year" gives "--by (--statistics)".
    for (auto [option, task] :
         {std::pair{&codes, &printPdf}, std::pair{&by, &statistics}, std::pair{&value, &statistics},
          std::pair{&columns, &importCsv}, std::pair{&leaveOut, &importCsv},
          std::pair{&dateOrder, &importCsv}, std::pair{&durationUnit, &importCsv},
          std::pair{&keepDuration, &importCsv}, std::pair{&skipProblemRows, &importCsv},
          std::pair{&noHeader, &importCsv}}) {
        // The import's options go with either import.
        const bool withTask =
            parser.isSet(*task) || (task == &importCsv && parser.isSet(importAny));
        if (parser.isSet(*option) && !withTask && !result.help && !result.version) {
            result.mistake = Arguments::Mistake::WithoutTask;
            result.what = QStringLiteral("--%1 (--%2)")
                              .arg(option->names().constFirst(), task->names().constFirst());
            return result;
        }
    }
    // Only the CSV export writes to standard output; "-" is no file name for the others.
    for (const QCommandLineOption* task : {&exportXlsx, &printPdf, &importCsv, &importAny}) {
        if (parser.isSet(*task) && parser.value(*task) == QLatin1String("-") && !result.help &&
            !result.version) {
            result.mistake = Arguments::Mistake::NotToStandardOutput;
            result.what = QStringLiteral("--") + task->names().constFirst() + QStringLiteral(" -");
            return result;
        }
    }
    // The import's choices, each value checked here.
    const auto oneOf = [&](const QCommandLineOption& option, QString& value,
                           std::initializer_list<const char*> allowed) {
        // The second test keeps the first bad value from being replaced by that of a later call.
        // An option that is not given leaves its field untouched.
        if (!parser.isSet(option) || result.mistake != Arguments::Mistake::None)
            return;
        value = parser.value(option);
        if (std::none_of(allowed.begin(), allowed.end(),
                         [&](const char* word) { return value == QLatin1String(word); })) {
            result.mistake = Arguments::Mistake::BadValue;
            result.what =
                QStringLiteral("--") + option.names().constFirst() + QLatin1Char(' ') + value;
        }
    };
    oneOf(dateOrder, result.dateOrder, {"dmy", "mdy", "ymd"});
    oneOf(durationUnit, result.durationUnit, {"hm", "ms", "min", "h"});
    oneOf(keepDuration, result.keepDuration, {"times", "file"});
    oneOf(layout, result.printLayout, {"boxes", "columns"});
    // The option may be repeated, and each value may be a list: "--leave-out 1,2 --leave-out 5"
    // adds "1", "2" and "5". The items are kept as text, without a check here.
    if (parser.isSet(leaveOut)) {
        for (const QString& value : parser.values(leaveOut))
            result.leaveOut += value.split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    for (const QString& value : parser.values(columns)) {
        for (const QString& item : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // The last equals sign divides the item, so a column's name may hold one itself:
            // "a=b=4" is column "a=b" into field 4. An item without the sign, or with nothing
            // before it, gets an empty target and is refused below.
            const qsizetype equals = item.lastIndexOf(QLatin1Char('='));
            bool number = false;
            const QString target = equals > 0 ? item.sliced(equals + 1).trimmed() : QString();
            // "1+2": a date and a time in one column, into the first field and the start.
            const bool dateAndStart = target == QLatin1String("1+2");
            const int field = dateAndStart ? csv::DateAndStartRole : target.toInt(&number);
            // For "1+2" toInt() was not called and number is still false. The role stands for no
            // single field, so the range from 1 to 15 is not applied to it either.
            number = number || dateAndStart;
            if (!number || (!dateAndStart && (field < 1 || field > 15))) {
                result.mistake = Arguments::Mistake::BadValue;
                result.what = QStringLiteral("--columns ") + item;
                return result;
            }
            // equals is above zero here, since any other item has already returned as a bad value.
            result.importColumns.append({item.first(equals).trimmed(), field});
        }
    }
    // One number for each --value, kept in the order given and with repeats; "3,4" is no number
    // and is refused.
    for (const QString& field : parser.values(value)) {
        bool number = false;
        const int k = field.toInt(&number);
        if (!number || k < 1 || k > 15) {
            result.mistake = Arguments::Mistake::BadValue;
            result.what = QStringLiteral("--value ") + field;
            return result;
        }
        result.statisticsValues.append(k);
    }
    // A bad value found by oneOf is returned only now, so a mistake in --columns or --value
    // replaces it: "--date-order x --columns y" reports "--columns y".
    if (result.mistake != Arguments::Mistake::None)
        return result;
    // Without --by, statisticsBy keeps the value it was constructed with.
    if (parser.isSet(by)) {
        const std::optional<StatisticsBy> grouping = ReadGrouping(parser.value(by));
        if (!grouping) {
            result.mistake = Arguments::Mistake::BadValue;
            result.what = QStringLiteral("--by ") + parser.value(by);
        } else {
            result.statisticsBy = *grouping;
        }
    }
    return result;
}
