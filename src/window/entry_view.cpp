// The boxes of the displayed entry: filled from the model, handed back to it.
#include "window/main_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>

namespace window {

store::Entry MainWindow::DisplayedEntry() const
{
    store::Entry entry;
    for (int k = 1; k <= store::FieldsPerEntry; ++k)
        entry.Field(k) = FieldBoxes[static_cast<std::size_t>(k - 1)]->text();
    entry.printFlag = ImpYN->isChecked() ? 1 : 0;
    return entry;
}

void MainWindow::FillBoxes(const store::Entry& entry)
{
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
    MarkTimeBox(Text2, {});
    MarkTimeBox(Text3, {});
    // The box shows the flag; setting it runs nothing.
    ImpYN->setChecked(entry.printFlag != 0);
    const int p = m_logbook.CurrentEntry();
    if (HScroll1->value() != p || HScroll1->sliderPosition() != p)
        HScroll1->setValue(p);
    Record->setText(EntryNumberText(p));
    Record->setAccessibleName(
        labels::MessageText(labels::Message::NameEntryOf, m_state.LanguageCode,
                            {QString::number(p + 1), QString::number(store::EntryCapacity)}));
    UpdateControls();
}

logbook::SaveOutcome MainWindow::SaveDisplayedEntry(logbook::Leave how)
{
    const logbook::SaveOutcome saved = m_logbook.SaveDisplayed(DisplayedEntry(), how);
    if (!saved.Succeeded())
        Tell(m_session.SaveFailure(saved));
    return saved;
}

void MainWindow::ShowEntry(int p)
{
    (void)Tell(m_session.Arrive(p));
    if (Check1->isChecked())
        ShowEntryPhoto();
}

void MainWindow::TellUnread(int p, const files::Status& read)
{
    Tell(labels::Message::EntryUnread,
         {EntryNumberText(p).trimmed(), labels::DescribeFailure(read, m_state.LanguageCode)});
}

} // namespace window
