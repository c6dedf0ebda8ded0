// Finding the next entry that holds a text, or the first blank entry.
#include "window/main_window.h"

#include "platform/dialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>

namespace window {

void MainWindow::OnSearch()
{
    // The displayed entry has been saved, as a move saves it, by the command.
    const QString text = Text12->text();
    if (!text.isEmpty())
        m_lastSearch = text;
    const store::Entry shown = DisplayedEntry();
    const logbook::SearchOutcome outcome =
        text.isEmpty() ? m_logbook.SearchBlank(shown) : m_logbook.SearchText(text, shown);
    using Result = logbook::SearchOutcome::Result;
    switch (outcome.result) {
    case Result::NotSaved:
        Tell(m_session.SaveFailure(outcome.saved));
        return;
    case Result::NotRead:
        Tell(labels::Message::LogbookUnread,
             {labels::DescribeFailure(outcome.read, m_state.LanguageCode)});
        return;
    case Result::NotFound:
        m_dialogs.Beep();
        Text12->clear();
        if (!outcome.read.Succeeded())
            TellUnread(m_logbook.CurrentEntry(), outcome.read);
        return;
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
    if (m_lastSearch.isEmpty()) {
        m_dialogs.Beep();
        return;
    }
    Text12->setText(m_lastSearch);
    OnSearch();
}

void MainWindow::OnFocusSearch()
{
    Text12->setFocus(Qt::ShortcutFocusReason);
    Text12->selectAll();
}

} // namespace window
