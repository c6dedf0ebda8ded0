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

    struct EditorStart
    {
        bool started = false;
        // The program that was started hands the file to the editor and ends at
        // once (a desktop launcher): its end says nothing of the editing.
        bool returnsAtOnce = false;
        QString error; // why it could not be started
    };
    // Starts the text editor on a file, as a program with the file's path as
    // its last argument, never through a shell; ended is called when the
    // started program ends, with why when it ended with an error (empty otherwise).
    virtual EditorStart StartEditor(const QString& file,
                                    std::function<void(const QString& why)> ended) = 0;

    // Shows a page of the built-in help in the help window; links to the web
    // open in the desktop's browser.
    virtual void ShowHelp(const QUrl& page) = 0;
};

} // namespace platform
