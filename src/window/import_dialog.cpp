// The import dialog.
#include "window/import_dialog.h"

#include "csv/csv_export.h"
#include "labels/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace window {
namespace {

using M = labels::Message;

// The combo boxes' items, in this order, each with its value as data.
constexpr csv::DateOrder DateOrders[] = {csv::DateOrder::DayFirst, csv::DateOrder::MonthFirst,
                                         csv::DateOrder::YearFirst};
constexpr csv::DurationUnit DurationUnits[] = {
    csv::DurationUnit::HoursMinutes, csv::DurationUnit::MinutesSeconds, csv::DurationUnit::Minutes,
    csv::DurationUnit::DecimalHours};

} // namespace

// The caller runs planned itself once the dialog is accepted, so the choices are written into it
// as they are made. Cancel takes none of them back; the caller then drops the plan.
ImportDialog::ImportDialog(const session::Session& session, session::PlannedImport& planned,
                           QWidget* parent)
    : QDialog(parent), m_session(session), m_planned(planned)
{
    setObjectName(QStringLiteral("ImportDialog"));
    setWindowTitle(session.Text({M::ImportDialogTitle, {QFileInfo(planned.source).fileName()}}));
    auto* const explanation = new QLabel(session.Text(M::ImportDialogExplanation), this);
    // By default a QLabel guesses its format and would show a text holding tags as markup.
    explanation->setTextFormat(Qt::PlainText);
    explanation->setWordWrap(true);

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("ImportColumns"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The combo and check boxes below do not exist yet, so filling the table must not set off
    // Replan, which reads them.
    FillTable();

    m_dateOrder = new QComboBox(this);
    m_dateOrder->setObjectName(QStringLiteral("ImportDateOrder"));
    // Each item carries its enum value as data, so ShowPlan finds it with findData and the
    // handlers read it back whatever its position.
    for (const auto& [order, text] : {std::pair{DateOrders[0], M::ImportDayFirst},
                                      std::pair{DateOrders[1], M::ImportMonthFirst},
                                      std::pair{DateOrders[2], M::ImportYearFirst}})
        m_dateOrder->addItem(session.Text(text), static_cast<int>(order));
    m_dateExample = new QLabel(this);
    m_dateExample->setObjectName(QStringLiteral("ImportDateExample"));
    m_dateExample->setTextFormat(Qt::PlainText);
    m_unitExample = new QLabel(this);
    m_unitExample->setObjectName(QStringLiteral("ImportUnitExample"));
    m_unitExample->setTextFormat(Qt::PlainText);
    m_unitExample->setWordWrap(true);
    m_durationUnit = new QComboBox(this);
    m_durationUnit->setObjectName(QStringLiteral("ImportDurationUnit"));
    for (const auto& [unit, text] : {std::pair{DurationUnits[0], M::ImportUnitHoursMinutes},
                                     std::pair{DurationUnits[1], M::ImportUnitMinutesSeconds},
                                     std::pair{DurationUnits[2], M::ImportUnitMinutes},
                                     std::pair{DurationUnits[3], M::ImportUnitDecimalHours}})
        m_durationUnit->addItem(session.Text(text), static_cast<int>(unit));
    m_keepFileDurations = new QCheckBox(session.Text(M::ImportKeepFileDurations), this);
    m_keepFileDurations->setObjectName(QStringLiteral("ImportKeepFileDurations"));
    m_keepDuplicates = new QCheckBox(session.Text(M::ImportKeepDuplicates), this);
    m_keepDuplicates->setObjectName(QStringLiteral("ImportKeepDuplicates"));
    m_timesIntoNotes = new QCheckBox(session.Text(M::ImportTimesIntoNotes), this);
    m_timesIntoNotes->setObjectName(QStringLiteral("ImportTimesIntoNotes"));
    // The number of blank entries in the caption is read once, as the dialog opens.
    m_onlyWhatFits = new QCheckBox(
        session.Text(M::ImportWhatFits, {QString::number(planned.plan.blankCount)}), this);
    m_onlyWhatFits->setObjectName(QStringLiteral("ImportWhatFits"));
    m_onlyWhatFits->setChecked(planned.choices.onlyWhatFits);
    m_noHeader = new QCheckBox(session.Text(M::ImportNoHeaderBox), this);
    m_noHeader->setObjectName(QStringLiteral("ImportNoHeader"));
    m_noHeader->setChecked(planned.choices.headerAdded);
    m_noHeader->setEnabled(!planned.diveLog);
    // This box does not go through Replan like the others: with or without a header of its own,
    // the file gives other rows and column names, so the table is built anew. ShowPlan comes after
    // FillTable, because it greys the cells and walks the columns that FillTable has just made.
    connect(m_noHeader, &QCheckBox::toggled, this, [this](bool checked) {
        m_session.SetNoHeader(m_planned, checked, ListedLines);
        FillTable();
        ShowPlan();
    });
    // The boxes get their state before they are connected: toggled also fires for setChecked, and
    // Replan would then copy boxes not yet set into the choices.
    m_keepFileDurations->setChecked(planned.choices.durationFromFile);
    m_keepDuplicates->setChecked(planned.choices.keepDuplicates);
    m_timesIntoNotes->setChecked(planned.choices.unreadTimesIntoNotes);
    // A date order or a unit the user picks is the user's; until then, the file's.
    connect(m_dateOrder, &QComboBox::activated, this, [this] {
        // The activated signal comes from the user's picks alone, so the index ShowPlan sets never
        // lands here as a choice.
        m_planned.choices.dateOrder =
            static_cast<csv::DateOrder>(m_dateOrder->currentData().toInt());
        Replan();
    });
    connect(m_durationUnit, &QComboBox::activated, this, [this] {
        m_planned.choices.durationUnit =
            static_cast<csv::DurationUnit>(m_durationUnit->currentData().toInt());
        Replan();
    });
    for (QCheckBox* box : {m_keepFileDurations, m_keepDuplicates, m_timesIntoNotes, m_onlyWhatFits})
        connect(box, &QCheckBox::toggled, this, &ImportDialog::Replan);

    auto* const reading = new QFormLayout;
    auto* const dateRow = new QHBoxLayout;
    dateRow->addWidget(m_dateOrder);
    dateRow->addWidget(m_dateExample, 1);
    reading->addRow(session.Text(M::ImportDateOrderCaption), dateRow);
    auto* const unitRow = new QHBoxLayout;
    unitRow->addWidget(m_durationUnit);
    unitRow->addWidget(m_unitExample, 1);
    reading->addRow(session.Text(M::ImportDurationUnitCaption), unitRow);
    reading->addRow(m_noHeader);
    reading->addRow(m_keepFileDurations);
    reading->addRow(m_keepDuplicates);
    reading->addRow(m_timesIntoNotes);
    reading->addRow(m_onlyWhatFits);

    m_report = new QPlainTextEdit(this);
    m_report->setObjectName(QStringLiteral("ImportReport"));
    m_report->setReadOnly(true);
    auto* const buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    // The accept role is what makes a click on this button emit accepted, and so close the dialog
    // as accepted.
    m_import = buttons->addButton(session.Text(M::ImportButton), QDialogButtonBox::AcceptRole);
    m_import->setObjectName(QStringLiteral("ImportButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* const layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(m_table, 3);
    layout->addLayout(reading);
    layout->addWidget(m_report, 2);
    layout->addWidget(buttons);
    resize(900, 640);
    // Last, since it sets widgets created all through the constructor.
    ShowPlan();
}

// Builds the table from the plan's header and rows, with one combo box a column in row 0. It
// deletes the previous combo boxes, so it must not run from a signal of one of them; Replan, which
// they trigger, only calls ShowPlan.
void ImportDialog::FillTable()
{
    // The first row holds the choices; the file's first rows follow.
    const QList<QStringList>& rows = m_planned.rows.rows;
    const QStringList header = m_planned.plan.fileHeader;
    // The first of rows is the header, so a file of 5 rows shows at most 4. An empty list gives
    // -1: the row count below is held at 1 and the loops over the rows do not run.
    const int shown = std::min<int>(PreviewRows, static_cast<int>(rows.size()) - 1);
    // The choices of the columns as they were go at once, not at the next event loop.
    for (QComboBox* choice : m_columns)
        delete choice;
    // The pointers are dead by now, and Replan and ShowPlan walk this list.
    m_columns.clear();
    m_table->clear();
    m_table->setRowCount(1 + std::max(shown, 0));
    m_table->setColumnCount(static_cast<int>(header.size()));
    m_table->setHorizontalHeaderLabels(header);
    m_table->setVerticalHeaderItem(0, new QTableWidgetItem(QStringLiteral("→")));
    const QStringList fields = csv::Header(m_session.Labels().values);
    for (int c = 0; c < header.size(); ++c) {
        auto* const choice = new QComboBox(m_table);
        choice->setObjectName(QStringLiteral("ImportColumn%1").arg(c + 1));
        choice->setAccessibleName(header[c]);
        // Leaving out has to stay the first item: Replan gives up a column by setting index 0.
        choice->addItem(m_session.Text(M::ImportLeaveOut), csv::LeftOut);
        // A role is also the index of its field's name in the CSV header, which is why the same
        // number picks the text and is kept as data.
        for (int role = csv::NumberRole; role <= csv::FlagRole; ++role)
            choice->addItem(fields.value(role), role);
        choice->addItem(m_session.Text(M::ImportDateAndStart, {fields.value(1), fields.value(2)}),
                        csv::DateAndStartRole);
        // The plan must hold a role for each column of the header, as at() throws past the end.
        choice->setCurrentIndex(
            choice->findData(m_planned.plan.roles.at(static_cast<std::size_t>(c))));
        // Connected only after the index is set; otherwise filling the table would call Replan for
        // each column, with m_columns still incomplete.
        connect(choice, &QComboBox::currentIndexChanged, this, &ImportDialog::Replan);
        m_table->setCellWidget(0, c, choice);
        m_columns.push_back(choice);
        for (int r = 1; r <= shown; ++r) {
            // A row shorter than the header gives empty cells, as value() returns an empty string
            // past the end. The tooltip shows the whole text where the column is too narrow for
            // it.
            auto* const cell = new QTableWidgetItem(rows[r].value(c));
            cell->setToolTip(rows[r].value(c));
            m_table->setItem(r, c, cell);
        }
    }
    // The file's own row numbers (a header added above the rows is none of
    // them); a dive log's dives by their place in the file.
    const int first = m_planned.choices.headerAdded || m_planned.diveLog ? 1 : 2;
    // Table row 1 is the file's row 2 when the file has its own header, and row 1 when the header
    // was added: the third row shown is numbered 4 or 3.
    for (int r = 1; r <= shown; ++r)
        m_table->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(r - 1 + first)));
    m_table->resizeColumnsToContents();
    // One long text would otherwise push the other columns out of view, and a very short one leave
    // no room for the combo box.
    for (int c = 0; c < m_table->columnCount(); ++c)
        m_table->setColumnWidth(c, std::clamp(m_table->columnWidth(c), 110, 260));
}

// Collects the choices from the widgets, has the session plan again and shows the result. It is
// the slot of the column choices and of four check boxes, and the date order and unit handlers
// call it after storing their own choice.
void ImportDialog::Replan()
{
    std::vector<int> roles;
    for (QComboBox* choice : m_columns)
        roles.push_back(choice->currentData().toInt());
    // A field chosen for a second column leaves the first.
    const auto changed = std::find(m_columns.begin(), m_columns.end(), sender());
    // When the signal came from something other than a column choice, the sender is not in the
    // list and the roles stand as read.
    if (changed != m_columns.end()) {
        const int role = (*changed)->currentData().toInt();
        for (std::size_t c = 0; c < m_columns.size(); ++c) {
            // Overlap is tested rather than equality because the date and start role covers two
            // fields. If the first column holds the date and the user picks the date for the
            // third, the first goes back to left out.
            if (m_columns[c] != *changed && csv::RolesOverlap(roles[c], role)) {
                // Without the blocker, setting the index would enter Replan again from inside this
                // loop, with the other column as sender.
                const QSignalBlocker quiet(m_columns[c]);
                m_columns[c]->setCurrentIndex(0);
                // The roles were read before the combo box changed, so the copy is corrected by
                // hand.
                roles[c] = csv::LeftOut;
            }
        }
    }
    // The date order and the duration unit are not copied here: their boxes also show what the
    // plan found in the file, and copying that would turn it into the user's choice.
    m_planned.choices.roles = roles;
    m_planned.choices.durationFromFile = m_keepFileDurations->isChecked();
    m_planned.choices.keepDuplicates = m_keepDuplicates->isChecked();
    m_planned.choices.unreadTimesIntoNotes = m_timesIntoNotes->isChecked();
    m_planned.choices.onlyWhatFits = m_onlyWhatFits->isChecked();
    m_session.Replan(m_planned, ListedLines);
    ShowPlan();
}

// Brings the widgets in line with the current plan. It writes nothing into the choices, so it can
// run after each new plan without causing another.
void ImportDialog::ShowPlan()
{
    const csv::ImportPlan& plan = m_planned.plan;
    {
        const QSignalBlocker quiet(m_dateOrder);
        m_dateOrder->setCurrentIndex(m_dateOrder->findData(static_cast<int>(plan.dateOrder)));
        const QSignalBlocker quietUnit(m_durationUnit);
        m_durationUnit->setCurrentIndex(
            m_durationUnit->findData(static_cast<int>(plan.durationUnit)));
    }
    // Without a date to show as an example, there is no order to pick.
    m_dateOrder->setEnabled(!plan.dateExample.isEmpty());
    m_durationUnit->setEnabled(plan.hasDuration);
    // A ticked box stays enabled even when its count is 0, or the user could not untick it. The
    // same holds for the duplicates.
    m_keepFileDurations->setEnabled(plan.disagreements > 0 || m_keepFileDurations->isChecked());
    m_keepDuplicates->setEnabled(plan.duplicates > 0 || m_keepDuplicates->isChecked());
    // Offered only when the rows do not fit the blank entries, or while ticked, since ticking it
    // may be what lifted that refusal. Unlike the other boxes it is hidden, not greyed, when it
    // does not apply.
    m_onlyWhatFits->setEnabled(plan.refusal == csv::ImportPlan::Refusal::DoesNotFit ||
                               m_onlyWhatFits->isChecked());
    m_onlyWhatFits->setVisible(m_onlyWhatFits->isEnabled());
    // The reading of the dates, and whether the order is the user's to say.
    const QStringList reading = csv::DescribeReading(plan, m_session.Language()).split(u'\n');
    // The first line of the reading is enough when the order is certain and nothing contradicts
    // it; otherwise the second line is added, and the text turns bold below.
    m_dateExample->setText(
        plan.dateExample.isEmpty()
            ? QString()
            : reading.mid(0, plan.dateOrderCertain && !plan.dateOrderConflict ? 1 : 2)
                  .join(QLatin1Char(' ')));
    m_dateExample->setWordWrap(true);
    QFont font = m_dateExample->font();
    font.setBold(!plan.dateOrderCertain || plan.dateOrderConflict);
    m_dateExample->setFont(font);
    // The durations' unit and an example of it, in bold when it is a guess to confirm.
    const std::optional<int> example = csv::ReadDuration(plan.durationExample, plan.durationUnit);
    // An example that cannot be read in the current unit shows a question mark after the arrow, so
    // a wrong unit is seen before importing.
    m_unitExample->setText(!plan.hasDuration || plan.durationExample.isEmpty()
                               ? QString()
                               : plan.durationExample + QStringLiteral(" → ") +
                                     (example ? csv::WriteMinutes(*example) : QStringLiteral("?")));
    QFont unitFont = m_unitExample->font();
    unitFont.setBold(plan.hasDuration && (!plan.durationUnitCertain || plan.durationUnitConflict));
    m_unitExample->setFont(unitFont);
    // A conflict is told first, even when the unit counts as certain. The uncertain text quotes
    // the label, so the label's text has to be set before this.
    m_unitExample->setToolTip(
        plan.durationUnitConflict
            ? m_session.Text(M::ImportDurationUnitConflict, {plan.durationExample})
        : plan.durationUnitCertain ? QString()
                                   : m_session.Text(M::ImportDurationUnitUncertain,
                                                    {plan.durationExample, m_unitExample->text()}));
    // Columns that go nowhere are shown as left out, greyed.
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        const bool leftOut = plan.roles.at(c) == csv::LeftOut;
        // Row 0 holds the combo boxes, not items. The colour is set both ways, so a column taken
        // in again loses its grey.
        for (int r = 1; r < m_table->rowCount(); ++r) {
            if (QTableWidgetItem* cell = m_table->item(r, static_cast<int>(c)))
                cell->setForeground(leftOut ? palette().color(QPalette::Disabled, QPalette::Text)
                                            : palette().color(QPalette::Text));
        }
    }
    m_report->setPlainText(m_planned.report.text);
    // A plan may come here refused, for want of a header or of room; the button stays off until a
    // new choice gives a report that is not refused. The caller checks the same flag again before
    // running the import.
    m_import->setEnabled(!m_planned.report.refused);
}

} // namespace window
