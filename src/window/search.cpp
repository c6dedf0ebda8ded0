// Finding the next entry that holds a text, or the first blank entry.
#include "window/main_window.h"

#include "labels/folder_settings.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>

namespace window {

void MainWindow::OnSearch()
{
    Search(false);
}

void MainWindow::Search(bool backward)
{
    // The displayed entry has been saved, as a move saves it, by the command.
    const QString text = Text12->text();
    if (!text.isEmpty())
        m_lastSearch = text;
    const store::Entry shown = DisplayedEntry();
    const logbook::SearchOutcome outcome =
        text.isEmpty() ? m_logbook.SearchBlank(shown) : m_logbook.SearchText(text, shown, backward);
    using Result = logbook::SearchOutcome::Result;
    switch (outcome.result) {
    case Result::NotSaved:
        Tell(m_session.SaveFailure(outcome.saved));
        return;
    case Result::NotRead:
        Tell(labels::Message::LogbookUnread,
             {labels::DescribeFailure(outcome.read, m_state.LanguageCode)});
        return;
    case Result::NotFound: {
        m_dialogs.Beep();
        Text12->clear();
        if (!outcome.read.Succeeded())
            TellUnread(m_logbook.CurrentEntry(), outcome.read);
        // Where the text does occur, if anywhere: a notice that goes there.
        session::Session::Elsewhere where;
        if (const session::Outcome found = m_session.FindElsewhere(text, backward, where);
            found.done)
            ShowNotice(m_session.Text(found.told.first()), where);
        return;
    }
    case Result::Full:
        // No blank entry is left: the window stays where it was.
        m_dialogs.Beep();
        AskNextLogbook(false);
        return;
    case Result::Found:
        break;
    }
    HScroll2->hide();
    HScroll2->setValue(0);
    if (!outcome.read.Succeeded())
        TellUnread(outcome.position, outcome.read);
    if (Check1->isChecked())
        ShowEntryPhoto();
    if (!outcome.saved.Succeeded())
        Tell(m_session.SaveFailure(outcome.saved));
}

void MainWindow::OnSearchAgain()
{
    SearchAgain(false);
}

void MainWindow::OnSearchBackAgain()
{
    SearchAgain(true);
}

void MainWindow::SearchAgain(bool backward)
{
    if (m_lastSearch.isEmpty()) {
        m_dialogs.Beep();
        return;
    }
    Text12->setText(m_lastSearch);
    Search(backward);
}

void MainWindow::OnGoToFound()
{
    const session::Session::Elsewhere target = m_foundTarget;
    if (target.position < 0)
        return;
    OpenLogbookAt(target.logbook, target.position);
}

void MainWindow::OpenLogbookAt(const QString& logbook, int position)
{
    if (!logbook.isEmpty() && logbook.compare(m_state.LogbookName, Qt::CaseInsensitive) != 0) {
        // As Open logbook opens it; the carried total kept for it stands.
        const QString carried = labels::KeptCarriedTotal(m_state.AppDir, logbook)
                                    .value_or(m_logbook.CarriedTotal())
                                    .trimmed();
        if (!SwitchLogbook(logbook, carried))
            return;
    }
    GoTo(position);
    HScroll1->setSliderPosition(m_logbook.CurrentEntry());
}

void MainWindow::OnFocusSearch()
{
    Text12->setFocus(Qt::ShortcutFocusReason);
    Text12->selectAll();
}

} // namespace window
