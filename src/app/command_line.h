// What the program does when started with arguments: the CSV export and the help, without a window.
#pragma once

#include <optional>

// When the arguments ask for a task without a window, runs it in the current
// folder and gives the exit code; nothing when the window is to open.
std::optional<int> RunCommandLine(int argc, char* argv[]);
