// Erasing the displayed entry into the scratch entry, restoring it, and deleting an entry.
#include "window/main_window.h"

#include "platform/dialogs.h"

#include <QCheckBox>

namespace window {

void MainWindow::OnErase()
{
    // An entry that could not be read is neither erased nor deleted unseen.
    if (!m_logbook.CanChangeDisplayedEntry()) {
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
    logbook::SaveOutcome kept;
    const files::Status blanked = m_logbook.Erase(DisplayedEntry(), &kept);
    if (!kept.Succeeded()) {
        Tell(m_session.SaveFailure(kept));
        return;
    }
    // The photo box shows the default photo; its name and the photo browser stay.
    ShowDefaultPhoto();
    if (!blanked.Succeeded())
        Tell(labels::Message::EraseFailed,
             {labels::DescribeFailure(blanked, m_state.LanguageCode)});
    else
        ShowNotice(labels::Message::EntryErased, m_logbook.CurrentEntry());
}

void MainWindow::DeleteDisplayedEntry()
{
    // Unsaved edits of the displayed entry go with it, and the scratch entry
    // is emptied: a restore after a delete gives a blank entry. The files as
    // they were are kept in BACKUP first, and without that copy nothing is deleted.
    const int displayed = m_logbook.CurrentEntry();
    const logbook::DeleteOutcome outcome = m_logbook.Delete(
        [this] { return store::MakeBackupBeforeDelete(m_session.LogbookFiles()); });
    if (!outcome.backup.Succeeded()) {
        Tell(labels::Message::DeleteNotBackedUp,
             {labels::DescribeFailure(outcome.backup, m_state.LanguageCode)});
        return;
    }
    if (!outcome.shown.Succeeded())
        TellUnread(displayed, outcome.shown);
    ShowEntryPhoto();
    // A failed delete is the last word.
    if (!outcome.deleted.Succeeded())
        Tell(labels::Message::DeleteFailed,
             {labels::DescribeFailure(outcome.deleted, m_state.LanguageCode)});
    else
        ShowNotice(labels::Message::EntryDeleted, displayed);
}

void MainWindow::OnRestore()
{
    if (!m_logbook.CanChangeDisplayedEntry()) {
        m_dialogs.Beep();
        return;
    }
    files::Status read;
    const logbook::SaveOutcome saved = m_logbook.Restore(&read);
    if (!read.Succeeded()) {
        // The erased entry could not be read: nothing is restored.
        TellUnread(store::ScratchEntry, read);
        return;
    }
    ShowEntryPhoto();
    // A save that fails is told; the restored entry stays on screen.
    if (!saved.Succeeded())
        Tell(m_session.SaveFailure(saved));
    else
        ShowNotice(labels::Message::EntryRestored, m_logbook.CurrentEntry());
}

} // namespace window
