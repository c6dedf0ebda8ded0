// The displayed entry's boxes, bound to the logbook model: filled with the
// entry the model shows, read back as the entry the user typed; the typed
// times read as times, the duration the model computes, the totals, and the
// placeholders of the fields that count.
#pragma once

#include <array>

#include "labels/field_kinds.h"
#include "store/entry.h"

#include <QString>

class QLineEdit;

namespace logbook {
class Logbook;
}
namespace session {
class Session;
}

namespace window {

struct Controls;

class EntryBoxes
{
public:
    EntryBoxes(const Controls& ui, const logbook::Logbook& book, const session::Session& session);

    // The entry as the boxes hold it, print flag included.
    store::Entry Displayed() const;
    // Shows entry as the model's displayed entry: its fields, flag and number.
    void Fill(const store::Entry& entry);
    // The boxes hold typing the model has not saved.
    bool HoldEdits() const;
    // The duration the displayed times give, into its box (as stored in a
    // read-only logbook), the typed times shown as read.
    // recompute: as Calculate/Refresh asks it (logbook::Leave::Recompute).
    void ComputeDuration(bool recompute = false);
    // The typed times as read (HH:MM) into their boxes; one that is not a
    // time keeps its text and is marked, its tooltip saying why.
    void ShowTypedTimes(const store::Entry& read);
    void ShowTotals();
    // Each box of a field of a kind shows its name and unit while empty.
    void ShowFieldKinds(const labels::FieldKinds& kinds);

    // The text of the entry number box for a position: its number and a space.
    static QString NumberText(int position);
    // Shows the displayed entry's number in the whole history again (the
    // chain's order changed), in Record's tooltip and accessible name.
    void ShowNumber();
    // The displayed entry's number in the whole history, as last shown.
    const std::optional<int>& HistoryNumber() const { return m_historyNumber; }

private:
    // Marks a time box that holds no time (why: the tooltip), or clears the mark.
    static void MarkTimeBox(QLineEdit* box, const QString& why);

    const Controls& m_ui;
    const logbook::Logbook& m_book;
    const session::Session& m_session;
    std::optional<int> m_historyNumber;
    // Each field as the entry shown held it, and the text its box showed of
    // it: a box still showing that text hands back the field's own bytes (a
    // line break or a byte no box can show stays as the file holds it).
    std::array<QString, store::FieldsPerEntry> m_shownFields;
    std::array<QString, store::FieldsPerEntry> m_boxTexts;
};

} // namespace window
