// Erasing the displayed entry into the scratch entry, restoring it, and deleting an entry.
#include "window/main_window.h"

#include "platform/dialogs.h"

#include <QCheckBox>

namespace window {

void MainWindow::OnErase()
{
    const Command command(*this);
    // An entry that could not be read is neither erased nor deleted unseen.
    if (IsDisplayedEntryUnread()) {
        m_dialogs.Beep();
        return;
    }
    if (Efface1->isChecked())
        EraseIntoScratch();
    else
        DeleteDisplayedEntry();
}

void MainWindow::EraseIntoScratch()
{
    // The boxes as displayed, unsaved edits and print flag included, are what
    // can be restored; when they cannot be kept, nothing is erased.
    const int displayed = m_state.CurrentEntry;
    m_state.CurrentEntry = store::ScratchEntry;
    const bool kept = SaveEntry();
    m_state.CurrentEntry = displayed;
    if (!kept)
        return;
    if (const files::Status blanked = BlankEntry(); !blanked.Succeeded()) {
        Tell(labels::Message::EraseFailed,
             {labels::DescribeFailure(blanked, m_state.LanguageCode)});
        LoadEntry();
    }
    ComputeTotals();
    // The photo box shows the default photo; its name and the photo browser stay.
    ShowDefaultPhoto();
}

void MainWindow::DeleteDisplayedEntry()
{
    // A delete cannot be undone in the window: the files as they were are
    // kept in BACKUP first, and without that copy nothing is deleted.
    if (const files::Status backup = store::MakeBackupBeforeDelete(LogbookFiles());
        !backup.Succeeded()) {
        Tell(labels::Message::DeleteNotBackedUp,
             {labels::DescribeFailure(backup, m_state.LanguageCode)});
        return;
    }
    // Unsaved edits of the displayed entry go with it, and the scratch entry
    // is emptied: a restore after a delete gives a blank entry. A delete that
    // fails stops there, the last erased entry kept; the window then shows
    // what the file holds, and the failure is the last word.
    const int displayed = m_state.CurrentEntry;
    files::Status status = m_store.DeleteEntry(displayed);
    if (status.Succeeded()) {
        m_state.CurrentEntry = store::ScratchEntry;
        status = BlankEntry();
        m_state.CurrentEntry = displayed;
    }
    LoadEntry();
    ShowEntryPhoto();
    ComputeTotals();
    if (!status.Succeeded())
        Tell(labels::Message::DeleteFailed,
             {labels::DescribeFailure(status, m_state.LanguageCode)});
}

void MainWindow::OnRestore()
{
    const Command command(*this);
    if (IsDisplayedEntryUnread()) {
        m_dialogs.Beep();
        return;
    }
    const int displayed = m_state.CurrentEntry;
    m_state.CurrentEntry = store::ScratchEntry;
    LoadEntry();
    m_state.CurrentEntry = displayed;
    if (m_unreadEntry == store::ScratchEntry) {
        // The erased entry could not be read (told): nothing is restored.
        LoadEntry();
        return;
    }
    // A save that fails has told the user; the restored entry stays on screen.
    (void)SaveEntry();
    ComputeTotals();
    ShowEntryPhoto();
}

} // namespace window
