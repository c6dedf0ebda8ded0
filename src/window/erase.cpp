// Erasing the displayed entry into the scratch entry, restoring it, and deleting an entry.
#include "window/main_window.h"

#include <QCheckBox>

namespace window {

void MainWindow::OnErase()
{
    const Command command(*this);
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
    const int displayed = m_state.CurrentEntry;
    m_state.CurrentEntry = store::ScratchEntry;
    files::Status status = BlankEntry();
    m_state.CurrentEntry = displayed;
    // Unsaved edits of the displayed entry go with it. A delete that fails
    // part way stops there; the window then shows what the file holds.
    if (status.Succeeded())
        status = m_store.DeleteEntry(displayed);
    if (!status.Succeeded())
        Tell(labels::Message::DeleteFailed,
             {labels::DescribeFailure(status, m_state.LanguageCode)});
    LoadEntry();
    ShowEntryPhoto();
    ComputeTotals();
}

void MainWindow::OnRestore()
{
    const Command command(*this);
    const int displayed = m_state.CurrentEntry;
    m_state.CurrentEntry = store::ScratchEntry;
    LoadEntry();
    m_state.CurrentEntry = displayed;
    // A save that fails has told the user; the restored entry stays on screen.
    (void)SaveEntry();
    ComputeTotals();
    ShowEntryPhoto();
}

} // namespace window
