/*
 * Moves an entry between the logbook model, held here as const, and the window's boxes. Fill shows
 * an entry and remembers, for each field, the stored text and what the box made of it; Displayed
 * reads the boxes back against that memory. The edit check and the time and duration steps start
 * from Displayed, so they rely on Fill having run for the entry the model shows. A typed time that
 * cannot be read marks its box until a readable one, an empty one or the next Fill clears it.
 */
#include "window/entry_boxes.h"
#include "labels/messages.h"

#include "logbook/logbook.h"
#include "session/session.h"
#include "totals/time_text.h"
#include "window/controls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>

#include <tuple>

namespace window {

EntryBoxes::EntryBoxes(const Controls& ui, const logbook::Logbook& book,
                       const session::Session& session)
    : m_ui(ui), m_book(book), m_session(session)
{
}

QString EntryBoxes::NumberText(int position)
{
    // Positions count from 0 and the shown numbers from 1: position 0 gives "1 ".
    return QString::number(position + 1) + QLatin1Char(' ');
}

store::Entry EntryBoxes::Displayed() const
{
    store::Entry entry;
    for (int k = 1; k <= store::FieldsPerEntry; ++k) {
        const auto at = static_cast<std::size_t>(k - 1);
        // Only texts are compared, so a box edited and then typed back to what it showed counts as
        // untouched.
        const QString text = m_ui.FieldBoxes[at]->text();
        // Untouched, the field is handed back as it was, whatever its box could show.
        entry.Field(k) = text == m_boxTexts[at] ? m_shownFields[at] : text;
    }
    entry.printFlag = m_ui.ImpYN->isChecked() ? 1 : 0;
    return entry;
}

void EntryBoxes::Fill(const store::Entry& entry)
{
    for (int k = 1; k <= store::FieldsPerEntry; ++k) {
        QLineEdit* const box = m_ui.FieldBoxes[static_cast<std::size_t>(k - 1)];
        const QString& text = entry.Field(k);
        // A box never cuts what the file holds: a field longer than the box's
        // edit limit (a file written elsewhere) widens the limit while it is shown.
        if (const int limit = box->property("editLimit").toInt(); limit > 0)
            box->setMaxLength(std::max(limit, static_cast<int>(text.size())));
        // Set after the limit, since a QLineEdit cuts text at its maximum length. With an edit
        // limit of 10, a field of 14 characters raises it to 14, and a later one of 6 brings it
        // back to 10.
        box->setText(text);
        box->setCursorPosition(0);
        m_shownFields[static_cast<std::size_t>(k - 1)] = text;
        // Read back from the box, not copied from the field: the two can differ, and Displayed
        // compares with what the box really holds.
        m_boxTexts[static_cast<std::size_t>(k - 1)] = box->text();
    }
    MarkTimeBox(m_ui.Text2, {});
    MarkTimeBox(m_ui.Text3, {});
    // The box shows the flag; setting it runs nothing.
    m_ui.ImpYN->setChecked(entry.printFlag != 0);
    const int p = m_book.CurrentEntry();
    if (m_ui.HScroll1->value() != p || m_ui.HScroll1->sliderPosition() != p)
        m_ui.HScroll1->setValue(p);
    m_ui.Record->setText(NumberText(p));
    ShowNumber();
}

void EntryBoxes::ShowNumber()
{
    const int p = m_book.CurrentEntry();
    // Its number in the whole history, when it has one (an entry that is not blank).
    m_historyNumber = m_session.HistoryNumber(p);
    const QString name =
        m_historyNumber
            ? m_session.Text(labels::Message::NameEntryInHistory,
                             {QString::number(p + 1), QString::number(store::EntryCapacity),
                              QString::number(*m_historyNumber)})
            : m_session.Text(labels::Message::NameEntryOf,
                             {QString::number(p + 1), QString::number(store::EntryCapacity)});
    m_ui.Record->setAccessibleName(name);
    m_ui.Record->setToolTip(m_historyNumber ? name : QString());
}

bool EntryBoxes::HoldEdits() const
{
    // The order matters: the boxes are compared only when a logbook is open and its entry may
    // change, so an entry that cannot change holds no edits.
    return m_book.IsOpen() && m_book.CanChangeDisplayedEntry() &&
           Displayed() != m_book.LoadedEntry();
}

void EntryBoxes::ComputeDuration(bool recompute)
{
    const store::Entry read = m_book.WithDuration(Displayed(), recompute);
    ShowTypedTimes(read);
    // Only the box changes; what Fill remembered stays, so a duration unlike the stored one counts
    // as an edit.
    m_ui.Text8->setText(read.Field(store::DurationField));
}

void EntryBoxes::ShowTypedTimes(const store::Entry& read)
{
    // Both answers are taken before the loop rewrites a box, so showing the start time cannot
    // alter what is decided for the end time.
    const logbook::TypedTimes typed = m_book.ChangedTimes(Displayed());
    for (auto [box, field, wasTyped] :
         {std::tuple{m_ui.Text2, 2, typed.start}, std::tuple{m_ui.Text3, 3, typed.end}}) {
        if (!wasTyped || m_book.IsReadOnly())
            continue;
        const QString& text = read.Field(field);
        // Setting the same text again would still move the cursor to the end and drop the box's
        // undo history.
        if (box->text() != text)
            box->setText(text);
        const bool time = text.trimmed().isEmpty() || totals::ReadTypedTime(text).has_value();
        MarkTimeBox(box,
                    time ? QString() : m_session.Text(labels::Message::NotATime, {text.trimmed()}));
    }
}

void EntryBoxes::MarkTimeBox(QLineEdit* box, const QString& why)
{
    if (box->property("notATime").toBool() == !why.isEmpty())
        return;
    box->setProperty("notATime", !why.isEmpty());
    box->setToolTip(why);
    // The frame turns red; the box keeps its colours.
    const QString style = box->property("baseStyle").toString();
    // Built from the base style each time, not from the current sheet, so repeated marks do not
    // pile up.
    box->setStyleSheet(why.isEmpty() ? style
                                     : style + QStringLiteral(" QLineEdit { border: 2px solid "
                                                              "#c00000; }"));
}

void EntryBoxes::ShowTotals()
{
    m_ui.Total->setText(m_book.Totals().total);
    m_ui.Text14->setText(m_book.Totals().grandTotal);
}

void EntryBoxes::ShowFieldKinds(const labels::FieldKinds& kinds)
{
    for (int k = 1; k <= store::FieldsPerEntry; ++k) {
        if (labels::CanHaveKind(k))
            m_ui.FieldBoxes[static_cast<std::size_t>(k - 1)]->setPlaceholderText(
                kinds[static_cast<std::size_t>(k - 1)].Placeholder(m_session.Language()));
    }
}

} // namespace window
