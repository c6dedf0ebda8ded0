// Finding the next entry that holds a text, or the first blank entry.
#include "window/main_window.h"

#include "files/windows1252.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>

namespace window {
namespace {

// Fields 1 to 12 are searched: not the duration, field 14 or the photo list.
constexpr int SearchedFields = 12;

// Whether a searched field of position p, turned to capitals, holds capitals.
bool Holds(const store::EntrySpan& span, int p, const QString& capitals, QString& buffer)
{
    for (int k = 1; k <= SearchedFields; ++k) {
        buffer.clear();
        files::AppendCapitals(span.FieldBytes(p, k), buffer);
        if (buffer.contains(capitals))
            return true;
    }
    return false;
}

} // namespace

void MainWindow::OnSearch()
{
    const Command command(*this);
    // The entry being left is saved as a move saves it, its duration first.
    ComputeDuration();
    if (!SaveEntry())
        return;
    const int start = HScroll1->value();
    const QString text = Text12->text();
    if (!text.isEmpty())
        m_lastSearch = text;

    // The scan reads the entries from the store with one read, not one by one
    // through the boxes; the entries it passes over are neither shown nor written.
    const int first = text.isEmpty() ? 1 : start + 1;
    const int end = store::EntryCapacity;
    store::EntrySpan span;
    if (first < end) {
        const files::Status read = m_store.ReadSpan(first, end - first, span);
        if (!read.Succeeded()) {
            Tell(labels::Message::LogbookUnread,
                 {labels::DescribeFailure(read, m_state.LanguageCode)});
            return;
        }
    }

    int found = -1;
    if (text.isEmpty()) {
        // The first blank entry from entry 2 on; entry 400 when none is blank.
        found = end - 1;
        for (int p = first; p < end; ++p) {
            if (span.IsBlank(p)) {
                found = p;
                break;
            }
        }
    } else {
        const QString capitals = text.toUpper();
        QString buffer;
        for (int p = first; p < end && found < 0; ++p) {
            if (Holds(span, p, capitals, buffer))
                found = p;
        }
    }

    if (found < 0) {
        m_dialogs.Beep();
        Text12->clear();
        LoadEntry();
        return;
    }
    m_state.CurrentEntry = found;
    LoadEntry();
    // A move raises the navigation action: the found entry's duration is
    // computed and saved, and the totals follow.
    HScroll1->setValue(found);
    Record->setText(EntryNumberText(found));
    if (Check1->isChecked())
        ShowEntryPhoto();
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
