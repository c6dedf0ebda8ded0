// The common dialogs and the beep, behind an interface so that tests can script them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QPrinter;

namespace platform {

// How far a long task is; shown only when the task lasts more than about half a second.
class Progress
{
public:
    virtual ~Progress() = default;
    // Reports done steps of the maximum; false once the user has cancelled.
    virtual bool Step(int done) = 0;
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Tells the user something went wrong, in one or two sentences.
    virtual void ShowMessage(const QString& text) = 0;
    // Asks a yes-or-no question; true for yes.
    virtual bool Confirm(const QString& question) = 0;
    // Asks the user to choose between two courses, each named by its button;
    // true for the first, which is also the answer to Escape.
    virtual bool Choose(const QString& question, const QString& first, const QString& second) = 0;
    // The same, where Escape or closing the question means neither: nothing.
    virtual std::optional<bool> ChooseOrLeave(const QString& question, const QString& first,
                                              const QString& second) = 0;
    // Lets the user choose a file, starting in startFolder; the full path, or
    // an empty text when the user cancelled. filter as QFileDialog takes it
    // (empty: every file).
    virtual QString OpenFile(const QString& startFolder, const QString& filter) = 0;
    // Lets the user choose where to save a file, suggesting a path; the full
    // path, or an empty text when the user cancelled. filter as QFileDialog takes it.
    virtual QString SaveFile(const QString& suggestedPath, const QString& filter) = 0;
    // Lets the user choose a folder, starting in startFolder; the full path,
    // or an empty text when the user cancelled.
    virtual QString ChooseFolder(const QString& title, const QString& startFolder) = 0;
    virtual void Beep() = 0;
    // The program's name, version and licence.
    virtual void ShowAbout(const QString& title, const QString& text) = 0;

    // A table of rows (the first row selected) under an explanation; the
    // index of the row chosen with the choose button or a double click, or
    // -1 when the user cancelled.
    struct Table
    {
        QString title;
        QString explanation;
        QStringList headers;
        QList<QStringList> rows;
        QString chooseText;
    };
    virtual int ChooseRow(const Table& table) = 0;

    // A few boxes to fill in, under an explanation, each with its caption and
    // the value proposed. refusal tells why the values cannot be taken (shown
    // in the dialog, which stays open), or nothing when they can. The values
    // taken, or nothing when the user cancelled.
    struct Form
    {
        QString title;
        QString explanation;
        QStringList captions;
        QStringList values;
        QString acceptText;
        std::function<QString(const QStringList& values)> refusal;
    };
    virtual std::optional<QStringList> AskValues(const Form& form) = 0;

    // The program's own choice in the printer dialog and the preview: the
    // pages with totals, under its caption.
    struct PrintOptions
    {
        bool pageTotals = false;
        QString caption;
        // A place to sign on every page, and each page's code at its foot.
        bool certify = false;
        QString certifyCaption;
        bool pageCodes = false;
        QString codesCaption;
        // One line per entry in columns, on landscape pages.
        bool columns = false;
        QString columnsCaption;
    };
    // The printer dialog: the printer is set as the user chose it (a printer,
    // or a PDF file), and so are the options where the dialog can show them
    // (a tab of Qt's dialog; native dialogs have none); false when the user cancelled.
    virtual bool ChoosePrinter(QPrinter& printer, PrintOptions& options) = 0;
    // A preview of the pages that paint paints on the printer it is handed,
    // from which the user may also print; the options can be changed there
    // and the pages are painted again.
    virtual void ShowPrintPreview(QPrinter& printer, PrintOptions& options,
                                  const std::function<void(QPrinter&)>& paint) = 0;
    // Shows a dialog of the program's own and waits for the user; true when accepted.
    virtual bool Run(QDialog& dialog) = 0;
    virtual std::unique_ptr<Progress> StartProgress(const QString& label, const QString& cancelText,
                                                    int maximum) = 0;
};

} // namespace platform
