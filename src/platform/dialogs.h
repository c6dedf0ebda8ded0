// The common dialogs and the beep, behind an interface so that tests can script them.
#pragma once

#include <QString>

namespace platform {

class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Tells the user something went wrong, in one or two sentences.
    virtual void ShowMessage(const QString& text) = 0;
    // Asks a yes-or-no question; true for yes.
    virtual bool Confirm(const QString& question) = 0;
    // Lets the user choose a file, starting in startFolder; the full path, or
    // an empty text when the user cancelled.
    virtual QString OpenFile(const QString& startFolder) = 0;
    virtual void Beep() = 0;
};

} // namespace platform
