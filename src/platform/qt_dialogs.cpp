// Qt's message box, file dialog, printer dialog, print preview, progress dialog and beep.
#include "platform/qt_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <tuple>

namespace platform {
namespace {

// Puts the program's messages, questions, file choices, printing dialogs and progress on screen
// with Qt widgets. Typically a method builds its dialog on the stack over m_parent, blocks in
// exec() and turns the outcome into a plain value, so no widget outlives the call. Leaving without
// a choice gives an empty path, -1, nullopt or false, except in Choose, where it counts as the
// first answer. StartProgress works differently: it returns at once with a ProgressDialog that the
// caller owns, advances with Step and destroys when the work is over.
class ProgressDialog final : public Progress
{
public:
    ProgressDialog(QWidget* parent, const QString& label, const QString& cancelText, int maximum)
        : m_dialog(label, cancelText, 0, maximum, parent)
    {
        m_dialog.setWindowTitle(QStringLiteral("Vantorix"));
        m_dialog.setWindowModality(Qt::WindowModal);
        // Qt shows the dialog only when the work is expected to last longer than half a second, so
        // a short job does not flash a window.
        m_dialog.setMinimumDuration(500);
        // Reaching maximum would otherwise hide the dialog at once; this way it stays until the
        // object is destroyed.
        m_dialog.setAutoClose(false);
        // The first value starts the clock from which Qt estimates the duration, so it is set
        // before the work begins.
        m_dialog.setValue(0);
    }
    bool Step(int done) override
    {
        // For a window-modal dialog setValue also processes pending events. That is how a click on
        // the cancel button arrives during the work, but it also means that other event handlers
        // can run inside Step.
        m_dialog.setValue(done);
        return !m_dialog.wasCanceled();
    }

private:
    QProgressDialog m_dialog;
};

} // namespace

void QtDialogs::ShowMessage(const QString& text)
{
    // Messages hold names from the working folder's files: never markup.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Vantorix"), text, QMessageBox::Ok,
                    m_parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Only a click on Yes gives true. Escape and the close button count as No, the one button with a
// refusing role, and No is also the default, so a hasty Enter confirms nothing.
bool QtDialogs::Confirm(const QString& question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Vantorix"), question,
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// True for the first answer, false for the second. The first is both the default and the escape
// button, so Enter, Escape and closing the window all give true: callers must pass the harmless
// answer first.
bool QtDialogs::Choose(const QString& question, const QString& first, const QString& second)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Vantorix"), question,
                    QMessageBox::NoButton, m_parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* const firstButton = box.addButton(first, QMessageBox::AcceptRole);
    box.addButton(second, QMessageBox::DestructiveRole);
    box.setDefaultButton(firstButton);
    box.setEscapeButton(firstButton);
    box.exec();
    // With buttons of custom text the number returned by exec() has no fixed meaning, so the
    // clicked button itself is compared.
    return box.clickedButton() == firstButton;
}

// Three outcomes: true for first, false for second, nullopt when the question is left open. A
// caller must test has_value() before the answer, since nullopt and false both fail a plain
// value_or(false).
std::optional<bool> QtDialogs::ChooseOrLeave(const QString& question, const QString& first,
                                             const QString& second)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Vantorix"), question,
                    QMessageBox::NoButton, m_parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* const firstButton = box.addButton(first, QMessageBox::AcceptRole);
    QPushButton* const secondButton = box.addButton(second, QMessageBox::ActionRole);
    // Escape and the window's close button: a button of its own that is not shown.
    QPushButton* const leave = box.addButton(QMessageBox::Cancel);
    leave->hide();
    box.setDefaultButton(firstButton);
    // Neither visible button has a rejecting role, so without this one Qt would find no escape
    // button and Escape would do nothing.
    box.setEscapeButton(leave);
    box.exec();
    if (box.clickedButton() == firstButton)
        return true;
    if (box.clickedButton() == secondButton)
        return false;
    return std::nullopt;
}

QString QtDialogs::OpenFile(const QString& startFolder, const QString& filter)
{
    return QFileDialog::getOpenFileName(m_parent, QString(), startFolder, filter);
}

// The suggested path gives both the starting folder and the file name. Qt's dialog asks before an
// existing file is chosen, so the caller need not ask again.
QString QtDialogs::SaveFile(const QString& suggestedPath, const QString& filter)
{
    return QFileDialog::getSaveFileName(m_parent, QString(), suggestedPath, filter);
}

void QtDialogs::Beep()
{
    QApplication::beep();
}

void QtDialogs::ShowAbout(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText);
    // Takes the place of the Information icon given to the constructor.
    box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    box.exec();
}

QString QtDialogs::ChooseFolder(const QString& title, const QString& startFolder)
{
    return QFileDialog::getExistingDirectory(m_parent, title, startFolder);
}

// Returns an index into table.rows, or -1 when the dialog is cancelled or has no row to choose.
// Sorting is not switched on, so a row's place on screen stays its place in the list.
int QtDialogs::ChooseRow(const Table& table)
{
    QDialog dialog(m_parent);
    dialog.setWindowTitle(table.title);
    auto* const explanation = new QLabel(table.explanation, &dialog);
    explanation->setTextFormat(Qt::PlainText);
    explanation->setWordWrap(true);
    auto* const rows = new QTableWidget(static_cast<int>(table.rows.size()),
                                        static_cast<int>(table.headers.size()), &dialog);
    rows->setObjectName(QStringLiteral("ChoiceTable"));
    rows->setHorizontalHeaderLabels(table.headers);
    rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    rows->setSelectionMode(QAbstractItemView::SingleSelection);
    rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows->verticalHeader()->hide();
    for (int r = 0; r < rows->rowCount(); ++r) {
        const QStringList& cells = table.rows[r];
        // A row shorter than the headers leaves its last cells empty, and cells beyond the headers
        // are dropped: with 3 headers, a row of 5 texts shows the first 3.
        for (int c = 0; c < rows->columnCount() && c < cells.size(); ++c)
            rows->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    rows->resizeColumnsToContents();
    rows->horizontalHeader()->setStretchLastSection(true);
    // A row is current from the start, so accepting at once returns 0.
    if (rows->rowCount() > 0)
        rows->selectRow(0);
    auto* const buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
    buttons->addButton(table.chooseText, QDialogButtonBox::AcceptRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The first press of the double click has already made that row current, so currentRow() below
    // gives the row that was clicked.
    QObject::connect(rows, &QTableWidget::cellDoubleClicked, &dialog, &QDialog::accept);
    auto* const layout = new QVBoxLayout(&dialog);
    layout->addWidget(explanation);
    layout->addWidget(rows);
    layout->addWidget(buttons);
    dialog.resize(640, 360);
    if (dialog.exec() != QDialog::Accepted || rows->currentRow() < 0)
        return -1;
    return rows->currentRow();
}

bool QtDialogs::Run(QDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

// Returns one text for each caption, in the captions' order, or nullopt when cancelled. The texts
// are untrimmed, as typed.
std::optional<QStringList> QtDialogs::AskValues(const Form& form)
{
    QDialog dialog(m_parent);
    dialog.setWindowTitle(form.title);
    auto* const explanation = new QLabel(form.explanation, &dialog);
    explanation->setTextFormat(Qt::PlainText);
    explanation->setWordWrap(true);
    auto* const fields = new QFormLayout;
    QList<QLineEdit*> boxes;
    for (qsizetype i = 0; i < form.captions.size(); ++i) {
        // value(i) gives an empty text when there are fewer values than captions.
        auto* const box = new QLineEdit(form.values.value(i), &dialog);
        box->setObjectName(QStringLiteral("Value%1").arg(i + 1));
        box->setAccessibleName(form.captions[i]);
        fields->addRow(form.captions[i], box);
        boxes.append(box);
    }
    auto* const refused = new QLabel(&dialog);
    refused->setObjectName(QStringLiteral("Refusal"));
    refused->setTextFormat(Qt::PlainText);
    refused->setWordWrap(true);
    refused->setStyleSheet(QStringLiteral("color: #c00000;"));
    auto* const buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
    buttons->addButton(form.acceptText, QDialogButtonBox::AcceptRole);
    // Used for the check and again for the result. It holds boxes by reference and reads the
    // widgets, so it must run while the dialog exists.
    const auto values = [&boxes] {
        QStringList texts;
        for (const QLineEdit* box : boxes)
            texts.append(box->text());
        return texts;
    };
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        // The dialog stays open while a value is refused, saying why.
        const QString why = form.refusal ? form.refusal(values()) : QString();
        refused->setText(why);
        if (why.isEmpty())
            dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* const layout = new QVBoxLayout(&dialog);
    layout->addWidget(explanation);
    layout->addLayout(fields);
    layout->addWidget(refused);
    layout->addWidget(buttons);
    dialog.resize(520, dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return values();
}

bool QtDialogs::ChoosePrinter(QPrinter& printer, PrintOptions& options)
{
    QPrintDialog dialog(&printer, m_parent);
    // A tab of the program's own, where the dialog shows such tabs.
    auto* const tab = new QWidget;
    tab->setWindowTitle(QStringLiteral("Vantorix"));
    auto* const layout = new QVBoxLayout(tab);
    const auto box = [&](const QString& caption, const char* name, bool checked) {
        auto* const check = new QCheckBox(caption, tab);
        check->setObjectName(QLatin1String(name));
        check->setChecked(checked);
        layout->addWidget(check);
        return check;
    };
    QCheckBox* const totals = box(options.caption, "PageTotals", options.pageTotals);
    QCheckBox* const certify = box(options.certifyCaption, "Certify", options.certify);
    QCheckBox* const codes = box(options.codesCaption, "PageCodes", options.pageCodes);
    QCheckBox* const columns = box(options.columnsCaption, "Columns", options.columns);
    layout->addStretch();
    dialog.setOptionTabs({tab});
    if (dialog.exec() != QDialog::Accepted)
        return false;
    options.pageTotals = totals->isChecked();
    options.certify = certify->isChecked();
    options.pageCodes = codes->isChecked();
    options.columns = columns->isChecked();
    return true;
}

void QtDialogs::ShowPrintPreview(QPrinter& printer, PrintOptions& options,
                                 const std::function<void(QPrinter&)>& paint)
{
    QPrintPreviewDialog dialog(&printer, m_parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&paint](QPrinter* target) { paint(*target); });
    // The option on the preview's tool bar: the pages are painted again.
    if (auto* const bar = dialog.findChild<QToolBar*>()) {
        bar->addSeparator();
        auto* const preview = dialog.findChild<QPrintPreviewWidget*>();
        for (const auto& [caption, name, value] :
             {std::tuple{options.caption, "PageTotals", &options.pageTotals},
              std::tuple{options.certifyCaption, "Certify", &options.certify},
              std::tuple{options.codesCaption, "PageCodes", &options.pageCodes},
              std::tuple{options.columnsCaption, "Columns", &options.columns}}) {
            QAction* const action = bar->addAction(caption);
            action->setObjectName(QLatin1String(name));
            action->setCheckable(true);
            action->setChecked(*value);
            const bool layout = value == &options.columns;
            QObject::connect(action, &QAction::toggled, &dialog,
                             [value = value, preview, layout, &printer](bool on) {
                                 *value = on;
                                 // The columns go on landscape pages.
                                 if (layout)
                                     printer.setPageOrientation(on ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait);
                                 if (preview)
                                     preview->updatePreview();
                             });
        }
    }
    dialog.exec();
}

std::unique_ptr<Progress> QtDialogs::StartProgress(const QString& label, const QString& cancelText,
                                                   int maximum)
{
    return std::make_unique<ProgressDialog>(m_parent, label, cancelText, maximum);
}

} // namespace platform
