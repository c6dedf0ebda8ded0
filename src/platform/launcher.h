// Other programs the logbook hands work to: the text editor and the help window.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace platform {

class Launcher
{
public:
    virtual ~Launcher() = default;

    // What went wrong with the editor, for the window to say in its own words
    // (never the system's text, which speaks the system's language).
    struct EditorProblem
    {
        enum class Kind
        {
            None,
            AlreadyOpen, // an editor started before is still open
            BadCommand,  // VANTORIX_EDITOR holds no command: program is its value
            NotStarted,  // the program is missing or cannot be run
            Crashed,
            ExitCode, // it ended with code
        };
        Kind kind = Kind::None;
        QString program;
        int code = 0;
    };
    struct EditorStart
    {
        bool started = false;
        // The program that was started hands the file to the editor and ends at
        // once (a desktop launcher): its end says nothing of the editing.
        bool returnsAtOnce = false;
        EditorProblem problem; // why it could not be started
    };
    // Starts the text editor on a file, as a program with the file's path as
    // its last argument, never through a shell; ended is called when the
    // started program ends, with its problem when it ended with an error.
    virtual EditorStart StartEditor(const QString& file,
                                    std::function<void(const EditorProblem& problem)> ended) = 0;

    // Shows a page of the built-in help in the help window; links to the web
    // open in the desktop's browser.
    virtual void ShowHelp(const QUrl& page) = 0;
};

} // namespace platform
