// What the program does when started with arguments: the options, the folder
// to work on, and the tasks without a window (the CSV export, the help, the version).
#pragma once

#include <QString>

#include <optional>

struct CommandLine
{
    // Set when the program ends here: a task ran, or the arguments were wrong
    // (2, the usage told on standard error). Empty: the window is to open.
    std::optional<int> exitCode;
    // The folder given on the command line, absolute; empty: the current directory.
    QString folder;
};

// Reads the arguments (Qt's own, such as -session or -style, are let through)
// and runs a task that needs no window, in the given folder or the current one.
CommandLine ParseCommandLine(int argc, char* argv[]);
