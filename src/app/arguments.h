// The program's arguments, parsed: no file is read, nothing runs.
#pragma once

#include <QString>
#include <QStringList>

struct Arguments
{
    enum class Mistake
    {
        None,
        UnknownOption, // what: the option as typed
        MissingValue,  // what: the option that lacks its value
        ManyFolders,   // what: the folders given
    };
    Mistake mistake = Mistake::None;
    QString what;
    bool help = false;
    bool version = false;
    bool exportCsv = false;
    QString exportTarget; // "-": standard output
    bool printPdf = false;
    QString printTarget;
    bool printAll = false;    // every entry that is not blank, with the total line
    bool printTotals = false; // the pages with totals
    QString folder;           // as given; empty: none
};

// arguments[0] is the program. Qt's own options ("-session x", "-style y",
// "-platform z"...) are accepted and left to the application object.
Arguments ParseArguments(const QStringList& arguments);
