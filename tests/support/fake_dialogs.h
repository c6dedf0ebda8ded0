// Dialogs that answer from a script and remember what they were asked, so no test waits on a
// window.
#pragma once

#include "platform/dialogs.h"

#include <QDialog>
#include <QPrinter>
#include <QStringList>

#include <functional>

class FakeDialogs final : public platform::Dialogs
{
public:
    void ShowMessage(const QString& text) override { messages.append(text); }
    bool Confirm(const QString& question) override
    {
        questions.append(question);
        return confirmAnswer;
    }
    bool Choose(const QString& question, const QString& first, const QString& second) override
    {
        questions.append(question);
        choices.append({first, second});
        if (duringQuestion)
            duringQuestion();
        return chooseFirst;
    }
    std::optional<bool> ChooseOrLeave(const QString& question, const QString& first,
                                      const QString& second) override
    {
        questions.append(question);
        choices.append({first, second});
        if (leaveQuestion)
            return std::nullopt;
        return chooseFirst;
    }
    QString OpenFile(const QString& startFolder, const QString&) override
    {
        openFileFolders.append(startFolder);
        return openFileAnswers.isEmpty() ? QString() : openFileAnswers.takeFirst();
    }
    QString SaveFile(const QString& suggestedPath, const QString&) override
    {
        saveFileSuggestions.append(suggestedPath);
        return saveFileAnswers.isEmpty() ? QString() : saveFileAnswers.takeFirst();
    }
    QString ChooseFolder(const QString&, const QString& startFolder) override
    {
        folderDialogs.append(startFolder);
        return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
    }
    void Beep() override { ++beeps; }
    void ShowAbout(const QString& title, const QString& text) override
    {
        abouts.append(title + QLatin1Char('\n') + text);
    }

    int ChooseRow(const Table& table) override
    {
        tables.append(table);
        return rowAnswers.isEmpty() ? -1 : rowAnswers.takeFirst();
    }

    // Each answer in turn, as if typed and accepted: one refused is recorded
    // and the next one is tried; none left cancels.
    std::optional<QStringList> AskValues(const Form& form) override
    {
        forms.append(form);
        while (!valueAnswers.isEmpty()) {
            const QStringList answer = valueAnswers.takeFirst();
            const QString why = form.refusal ? form.refusal(answer) : QString();
            if (why.isEmpty())
                return answer;
            refusals.append(why);
        }
        return std::nullopt;
    }

    // The printer "chosen" is a PDF file at the next path of printerAnswers; an
    // empty path, or none left, cancels the dialog.
    bool ChoosePrinter(QPrinter& printer, PrintOptions& options) override
    {
        ++printerDialogs;
        printOptions.append(options);
        if (pageTotalsAnswer)
            options.pageTotals = *pageTotalsAnswer;
        if (certifyAnswer)
            options.certify = *certifyAnswer;
        if (pageCodesAnswer)
            options.pageCodes = *pageCodesAnswer;
        if (columnsAnswer)
            options.columns = *columnsAnswer;
        const QString path = printerAnswers.isEmpty() ? QString() : printerAnswers.takeFirst();
        if (path.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    }
    // The preview paints its pages into a PDF file at previewPath.
    void ShowPrintPreview(QPrinter& printer, PrintOptions& options,
                          const std::function<void(QPrinter&)>& paint) override
    {
        printOptions.append(options);
        if (pageTotalsAnswer)
            options.pageTotals = *pageTotalsAnswer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(previewPath);
        paint(printer);
    }

    // A dialog of the program's own: duringDialog acts on it as the user
    // would, then it is accepted as a question is answered (confirmAnswer).
    bool Run(QDialog& dialog) override
    {
        dialogsRun.append(dialog.objectName());
        if (duringDialog)
            duringDialog(dialog);
        return confirmAnswer;
    }

    class ScriptedProgress final : public platform::Progress
    {
    public:
        ScriptedProgress(FakeDialogs& dialogs) : m_dialogs(dialogs) {}
        bool Step(int done) override
        {
            m_dialogs.progressSteps.append(done);
            return done != m_dialogs.cancelProgressAt;
        }

    private:
        FakeDialogs& m_dialogs;
    };
    std::unique_ptr<platform::Progress> StartProgress(const QString& label, const QString&,
                                                      int maximum) override
    {
        progressLabels.append(label);
        progressMaximum = maximum;
        return std::make_unique<ScriptedProgress>(*this);
    }

    // The first and the last message or question shown, or an empty text when
    // none was: a test whose behaviour broke fails on it instead of crashing.
    QString FirstMessage() const { return messages.value(0); }
    QString LastMessage() const { return messages.isEmpty() ? QString() : messages.last(); }
    QString FirstQuestion() const { return questions.value(0); }
    QString LastQuestion() const { return questions.isEmpty() ? QString() : questions.last(); }

    QStringList messages;
    QStringList questions;
    bool confirmAnswer = false;
    QList<QStringList> choices; // the two buttons of each Choose
    bool chooseFirst = true;
    std::function<void()> duringQuestion; // runs while Choose waits for its answer
    QStringList openFileAnswers;          // the paths "chosen", in turn; empty: cancelled
    QStringList openFileFolders;
    int beeps = 0;
    bool leaveQuestion = false;      // ChooseOrLeave answered with Escape
    QStringList folderAnswers;       // the folders "chosen", in turn; none left: cancelled
    QStringList folderDialogs;       // where each folder dialog started
    QStringList abouts;              // title and text of each About box
    QList<Table> tables;             // each table a row was chosen from
    QList<int> rowAnswers;           // the rows "chosen", in turn; none left: cancelled
    QList<Form> forms;               // each form asked
    QList<QStringList> valueAnswers; // the values "typed", in turn
    QStringList refusals;            // why the refused ones were refused
    QStringList saveFileAnswers;     // the paths "chosen", in turn; empty: cancelled
    QStringList saveFileSuggestions;
    QStringList printerAnswers;
    int printerDialogs = 0;
    QList<PrintOptions> printOptions;     // as each printer dialog or preview showed them
    std::optional<bool> pageTotalsAnswer; // the option as the user leaves it; none: untouched
    std::optional<bool> certifyAnswer;    // likewise the line to sign
    std::optional<bool> pageCodesAnswer;  // and the page codes
    std::optional<bool> columnsAnswer;    // and the layout in columns
    QString previewPath;
    QStringList dialogsRun;                     // the objectName of each dialog shown
    std::function<void(QDialog&)> duringDialog; // what the user does in it
    QStringList progressLabels;
    int progressMaximum = 0;
    QList<int> progressSteps;
    int cancelProgressAt = -1; // the step at which the user cancels
};
