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
    store::Entry entry;
    const files::Status read = m_store.ReadEntry(m_state.CurrentEntry, entry);
    // An entry that cannot be read is shown empty and cannot be changed:
    // saving the empty boxes would put blanks over what the file holds.
    m_unreadEntry = read.Succeeded() ? -1 : m_state.CurrentEntry;
    if (!read.Succeeded())
        Tell(labels::Message::EntryUnread, {EntryNumberText(m_state.CurrentEntry).trimmed(),
                                            labels::DescribeFailure(read, m_state.LanguageCode)});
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
    // Checking ImpYN raises its action, which saves what was just read: the
    // store finds nothing changed and writes nothing.
    ImpYN->setChecked(entry.printFlag != 0);
    if (!m_labelEdit.active)
        ApplyReadOnly();
}

bool MainWindow::SaveEntry()
{
    store::HeldAfterFailure held = store::HeldAfterFailure::OldEntry;
    const files::Status status = TrySaveEntry(&held);
    if (!status.Succeeded())
        Tell(labels::Message::SaveFailed,
             {labels::DescribeFailure(status, m_state.LanguageCode), HeldText(held)});
    return status.Succeeded();
}

files::Status MainWindow::TrySaveEntry(store::HeldAfterFailure* held)
{
    // A logbook opened for reading only is never written: its boxes cannot
    // change. Nor is an entry that could not be read.
    if (IsReadOnly() || IsDisplayedEntryUnread())
        return files::Status::Success();
    return m_store.WriteEntry(m_state.CurrentEntry, DisplayedEntry(), held);
}

QString MainWindow::HeldText(store::HeldAfterFailure held) const
{
    const auto message = [held] {
        switch (held) {
        case store::HeldAfterFailure::OldEntry:
            return labels::Message::HeldOldEntry;
        case store::HeldAfterFailure::NewEntry:
            return labels::Message::HeldNewEntry;
        case store::HeldAfterFailure::SomeOfEach:
            return labels::Message::HeldSomeOfEach;
        case store::HeldAfterFailure::Unknown:
            break;
        }
        return labels::Message::HeldUnknown;
    }();
    return labels::MessageText(message, m_state.LanguageCode);
}

files::Status MainWindow::BlankEntry()
{
    for (QLineEdit* box : FieldBoxes)
        box->clear();
    const files::Status status = m_store.WriteBlankEntry(m_state.CurrentEntry);
    ImpYN->setChecked(false);
    return status;
}

bool MainWindow::IsDisplayedEntryUnread() const
{
    return m_unreadEntry >= 0 && m_unreadEntry == m_state.CurrentEntry;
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
