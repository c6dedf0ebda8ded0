// Moving the displayed entry between the store and the boxes.
#include "window/main_window.h"

#include <QCheckBox>
#include <QLineEdit>

namespace window {

store::Entry MainWindow::DisplayedEntry() const
{
    store::Entry entry;
    for (int k = 1; k <= store::FieldsPerEntry; ++k)
        entry.Field(k) = FieldBoxes[static_cast<std::size_t>(k - 1)]->text();
    entry.printFlag = ImpYN->isChecked() ? 1 : 0;
    return entry;
}

void MainWindow::LoadEntry()
{
    const store::Entry entry = m_store.ReadEntry(m_state.CurrentEntry);
    for (int k = 1; k <= store::FieldsPerEntry; ++k) {
        QLineEdit* const box = FieldBoxes[static_cast<std::size_t>(k - 1)];
        const QString& text = entry.Field(k);
        // A box never cuts what the file holds: a field longer than the box's
        // edit limit (a file written elsewhere) widens the limit while it is shown.
        if (const int limit = box->property("editLimit").toInt(); limit > 0)
            box->setMaxLength(std::max(limit, static_cast<int>(text.size())));
        box->setText(text);
        box->setCursorPosition(0);
    }
    // Checking ImpYN raises its action, which saves what was just read.
    ImpYN->setChecked(entry.printFlag != 0);
}

bool MainWindow::SaveEntry()
{
    // A logbook opened for reading only is never written: its boxes cannot change.
    if (IsReadOnly())
        return true;
    const files::Status status = m_store.WriteEntry(m_state.CurrentEntry, DisplayedEntry());
    if (!status.Succeeded())
        ShowFailure(status);
    return status.Succeeded();
}

files::Status MainWindow::BlankEntry()
{
    for (QLineEdit* box : FieldBoxes)
        box->clear();
    const files::Status status = m_store.WriteBlankEntry(m_state.CurrentEntry);
    ImpYN->setChecked(false);
    return status;
}

bool MainWindow::IsReadOnly() const
{
    return m_store.IsEntryFileReadOnly() || m_store.IsPrintFlagFileReadOnly();
}

bool MainWindow::IsEntryEmpty() const
{
    return std::all_of(FieldBoxes.begin(), FieldBoxes.end(),
                       [](const QLineEdit* box) { return box->text().isEmpty(); });
}

} // namespace window
