// Moving between entries, refreshing the displayed one, and the print check boxes.
#include "window/main_window.h"

#include "platform/dialogs.h"
#include "totals/time_text.h"
#include "totals/totals.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>

namespace window {

QString MainWindow::EntryNumberText(int position)
{
    return QString::number(position + 1) + QLatin1Char(' ');
}

void MainWindow::OnEntryScrolled(int value)
{
    if (m_revertingScroll)
        return;
    const Command command(*this);
    const bool browsing = HScroll2->isVisible();
    const int photoShown = HScroll2->value();
    HScroll2->hide();
    HScroll2->setValue(0);
    ComputeDuration();
    store::HeldAfterFailure held = store::HeldAfterFailure::OldEntry;
    if (const files::Status saved = TrySaveEntry(&held);
        !saved.Succeeded() &&
        m_dialogs.Choose(labels::MessageText(labels::Message::SaveFailedOnLeave,
                                             m_state.LanguageCode,
                                             {labels::DescribeFailure(saved, m_state.LanguageCode),
                                              HeldText(held)}),
                         labels::MessageText(labels::Message::KeepEditing, m_state.LanguageCode),
                         labels::MessageText(labels::Message::DiscardEdit, m_state.LanguageCode))) {
        // Kept: the entry being left stays on screen with its edits and its
        // photo browser; the scroll bar goes back to it without running this
        // action again. Discarded: the move goes on, and the entry reads back
        // as the file holds it.
        m_revertingScroll = true;
        HScroll1->setValue(m_state.CurrentEntry);
        m_revertingScroll = false;
        HScroll2->setVisible(browsing);
        HScroll2->setValue(photoShown);
        return;
    }
    m_state.CurrentEntry = value;
    Record->setText(EntryNumberText(value));
    LoadEntry();
    if (Check1->isChecked())
        ShowEntryPhoto();
    ComputeTotals();
}

void MainWindow::OnRefresh()
{
    const Command command(*this);
    ComputeDuration();
    // A save that fails has told the user; the totals show what the file holds.
    (void)SaveEntry();
    ComputeTotals();
    ShowEntryPhoto();
}

void MainWindow::OnPrintFlagToggled()
{
    // A save that fails has told the user; the box keeps its state on screen.
    (void)SaveEntry();
}

void MainWindow::OnPrintAllToggled(bool checked)
{
    const Command command(*this);
    ImpYN->setEnabled(!checked);
    ImpYN->setChecked(false);
    const files::Status status = m_store.ResetPrintFlags();
    if (!status.Succeeded())
        Tell(labels::Message::SettingNotSaved,
             {labels::DescribeFailure(status, m_state.LanguageCode)});
}

void MainWindow::ComputeDuration()
{
    // A logbook opened read-only shows its durations as stored.
    if (IsReadOnly())
        return;
    Text8->setText(totals::ComputeDuration(Text2->text(), Text3->text()));
}

void MainWindow::ComputeTotals()
{
    const totals::Totals sums = totals::ComputeTotals(m_store, m_state.CarriedTotal);
    Total->setText(sums.total);
    Text14->setText(sums.grandTotal);
}

} // namespace window
