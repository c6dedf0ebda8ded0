// Dialogs that answer from a script and remember what they were asked, so no test waits on a
// window.
#pragma once

#include "platform/dialogs.h"

#include <QStringList>

class FakeDialogs final : public platform::Dialogs
{
public:
    void ShowMessage(const QString& text) override { messages.append(text); }
    bool Confirm(const QString& question) override
    {
        questions.append(question);
        return confirmAnswer;
    }
    QString OpenFile(const QString& startFolder) override
    {
        openFileFolders.append(startFolder);
        return openFileAnswers.isEmpty() ? QString() : openFileAnswers.takeFirst();
    }
    void Beep() override { ++beeps; }

    QStringList messages;
    QStringList questions;
    bool confirmAnswer = false;
    QStringList openFileAnswers; // the paths "chosen", in turn; empty: cancelled
    QStringList openFileFolders;
    int beeps = 0;
};
