// The program's arguments, parsed: no file is read, nothing runs.
#pragma once

#include <QString>
#include <QStringList>

#include <utility>

// How --statistics groups the entries: "--by year", "--by month", "--by field N".
struct StatisticsBy
{
    enum class Grouping
    {
        Year,
        Month,
        Field,
    };
    Grouping grouping = Grouping::Year;
    int field = 1; // 1 to 15
};

struct Arguments
{
    enum class Mistake
    {
        None,
        UnknownOption,       // what: the option as typed
        MissingValue,        // what: the option that lacks its value
        ManyFolders,         // what: the folders given
        BadValue,            // what: the option and the value that it cannot take
        ManyTasks,           // what: the tasks given
        WithoutTask,         // what: the option, and the task it belongs to
        NotToStandardOutput, // what: the task given "-", which writes only to a file
        LogbookWithAll,      // --logbook names one logbook, --all-logbooks every one
    };
    Mistake mistake = Mistake::None;
    QString what;
    bool help = false;
    bool version = false;
    bool exportCsv = false;
    QString exportTarget; // "-": standard output
    bool printPdf = false;
    QString printTarget;
    bool printAll = false;         // every entry that is not blank, with the total line
    bool printTotals = false;      // the pages with totals
    bool certify = false;          // a place to sign on every page
    bool pageCodesInPrint = false; // --codes: each page's code at its foot
    bool pageCodes = false;        // --page-codes: a line a page with its code, no PDF
    QString printLayout;           // --layout boxes|columns (none: boxes)
    bool exportXlsx = false;
    QString xlsxTarget;
    bool statistics = false;
    StatisticsBy statisticsBy;
    QList<int> statisticsValues; // --value N: fields (1 to 15) summed up in each group
    bool allLogbooks = false;    // the statistics, list or search over every logbook of the folder
    bool list = false;           // every entry that is not blank, a line each
    bool search = false;         // the entries that hold searchText
    QString searchText;
    bool logbooks = false;        // --logbooks: the chain of the folder's logbooks
    bool importCsv = false;       // an import: --import-csv (a CSV file) or --import
    bool importAny = false;       // --import: a CSV file or a dive log, told apart by their content
    bool skipProblemRows = false; // the rows without a problem go in, the others are listed
    bool noHeader = false;        // the file's first row is a row: its columns are #1, #2 …
    QString importSource;
    // How the import reads the file: columns placed by their header ("HEADER=N",
    // N a field from 1 to 15; "#K" names the K-th column), columns left out,
    // the dates' order ("dmy", "mdy", "ymd"), the durations' unit ("hm", "ms",
    // "min", "h") and which duration wins where it disagrees with the times
    // ("times", "file"); empty: as the file shows.
    QList<std::pair<QString, int>> importColumns;
    QStringList leaveOut;
    QString dateOrder;
    QString durationUnit;
    QString keepDuration;
    bool conflicts = false; // another computer's versions of the folder's files, listed
    QString logbook;        // --logbook: the task's logbook instead of the one in use
    QString folder;         // as given; empty: none
};

// arguments[0] is the program. One task at a time: two tasks, an option
// without its task, or "-" for a task other than --export-csv are mistakes. Qt's own options
// ("-session x", "-style y",
// "-platform z"...) are accepted and left to the application object.
Arguments ParseArguments(const QStringList& arguments);
