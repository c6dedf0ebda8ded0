// Moving between entries, refreshing the displayed one, and the print check boxes.
#include "window/main_window.h"

#include "platform/dialogs.h"
#include "totals/time_text.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>

namespace window {

QString MainWindow::EntryNumberText(int position)
{
    return QString::number(position + 1) + QLatin1Char(' ');
}

void MainWindow::OnEntryScrollAction(int action)
{
    // While the thumb is dragged nothing moves: the entry changes where it is
    // let go (the bar then raises one more move, with the thumb up).
    if (action == QAbstractSlider::SliderMove && HScroll1->isSliderDown())
        return;
    const int target = HScroll1->sliderPosition();
    MoveTo(target);
    // Refused (the label file in the editor): the bar shows the entry shown.
    HScroll1->setSliderPosition(m_logbook.CurrentEntry());
}

void MainWindow::GoTo(int p)
{
    if (p == m_logbook.CurrentEntry())
        return;
    const bool browsing = HScroll2->isVisible();
    const int photoShown = HScroll2->value();
    HScroll2->hide();
    HScroll2->setValue(0);
    ComputeDuration();
    const logbook::SaveOutcome saved =
        m_logbook.SaveDisplayed(DisplayedEntry(), logbook::Leave::WithDuration);
    if (!saved.Succeeded()) {
        const bool keep = m_dialogs.Choose(
            labels::MessageText(labels::Message::SaveFailedOnLeave, m_state.LanguageCode,
                                {labels::DescribeFailure(saved.status, m_state.LanguageCode),
                                 m_session.HeldText(saved.held)}),
            labels::MessageText(labels::Message::KeepEditing, m_state.LanguageCode),
            labels::MessageText(labels::Message::DiscardEdit, m_state.LanguageCode));
        if (keep || m_ended) {
            // The entry being left stays on screen with its edits and its photo browser.
            HScroll1->setValue(m_logbook.CurrentEntry());
            HScroll2->setVisible(browsing);
            HScroll2->setValue(photoShown);
            return;
        }
        // Discarded: the move goes on, and the entry reads back as the file holds it.
    }
    ShowEntry(p);
}

void MainWindow::OnEntryNumberTyped()
{
    bool number = false;
    const int typed = Record->text().trimmed().toInt(&number);
    if (!number || typed < 1 || typed > store::EntryCapacity) {
        m_dialogs.Beep();
        Record->setText(EntryNumberText(m_logbook.CurrentEntry()));
        Record->selectAll();
        return;
    }
    GoTo(typed - 1);
    Record->setText(EntryNumberText(m_logbook.CurrentEntry()));
}

void MainWindow::OnFocusEntryNumber()
{
    Record->setFocus(Qt::ShortcutFocusReason);
    Record->selectAll();
}

void MainWindow::OnRefresh()
{
    // A save that fails is told; the totals show what the file holds.
    ComputeDuration();
    const session::Outcome refreshed = m_session.Refresh(DisplayedEntry());
    ShowEntryPhoto();
    (void)Tell(refreshed);
}

void MainWindow::OnPrintFlag()
{
    // The flag is saved with the entry's texts; a save that fails is told and
    // the box keeps its state on screen.
    const logbook::SaveOutcome saved = m_logbook.SetPrintFlag(DisplayedEntry(), ImpYN->isChecked());
    if (!saved.Succeeded())
        Tell(m_session.SaveFailure(saved));
}

void MainWindow::OnPrintAll()
{
    // Either way, every single selection for printing is cleared.
    logbook::SaveOutcome flagSaved;
    store::Entry shown = DisplayedEntry();
    ImpYN->setChecked(false);
    const files::Status reset = m_logbook.ClearPrintFlags(shown, &flagSaved);
    if (!flagSaved.Succeeded())
        Tell(m_session.SaveFailure(flagSaved));
    if (!reset.Succeeded())
        Tell(labels::Message::SettingNotSaved,
             {labels::DescribeFailure(reset, m_state.LanguageCode)});
}

void MainWindow::OnLivePhotos()
{
    ShowEntryPhoto();
}

void MainWindow::OnEraseMode()
{
    ApplyEraseMode();
}

void MainWindow::ComputeDuration()
{
    const store::Entry read = m_logbook.WithDuration(DisplayedEntry());
    ShowTypedTimes(read);
    Text8->setText(read.Field(store::DurationField));
}

void MainWindow::ShowTypedTimes(const store::Entry& read)
{
    const logbook::TypedTimes typed = m_logbook.ChangedTimes(DisplayedEntry());
    for (auto [box, field, wasTyped] :
         {std::tuple{Text2, 2, typed.start}, std::tuple{Text3, 3, typed.end}}) {
        if (!wasTyped || m_logbook.IsReadOnly())
            continue;
        const QString& text = read.Field(field);
        if (box->text() != text)
            box->setText(text);
        const bool time = text.trimmed().isEmpty() || totals::ReadTypedTime(text).has_value();
        MarkTimeBox(box, time ? QString()
                              : labels::MessageText(labels::Message::NotATime, m_state.LanguageCode,
                                                    {text.trimmed()}));
    }
}

void MainWindow::MarkTimeBox(QLineEdit* box, const QString& why)
{
    if (box->property("notATime").toBool() == !why.isEmpty())
        return;
    box->setProperty("notATime", !why.isEmpty());
    box->setToolTip(why);
    // The frame turns red; the box keeps its colours.
    const QString style = box->property("baseStyle").toString();
    box->setStyleSheet(why.isEmpty() ? style
                                     : style + QStringLiteral(" QLineEdit { border: 2px solid "
                                                              "#c00000; }"));
}

void MainWindow::ShowTotals()
{
    Total->setText(m_logbook.Totals().total);
    Text14->setText(m_logbook.Totals().grandTotal);
}

} // namespace window
