// The chain's table: its rows reordered in place, the numbers counted again.
#include "window/chain_dialog.h"

#include "labels/messages.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace window {
namespace {

using M = labels::Message;

} // namespace

// The dialog works on its own copy of the rows. Moving a logbook changes that copy alone, and the
// caller fetches the result with Order() and Moved().
ChainDialog::ChainDialog(session::Session& session, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("ChainDialog"));
    setWindowTitle(session.Text(M::ChainTitle));
    QStringList problems;
    // ChainRows also collects what went wrong while reading. Those texts are shown above the
    // table, and their label is hidden when there are none.
    m_rows = session.ChainRows(&problems);
    for (const session::Session::ChainRow& row : m_rows)
        m_opened.append(row.name);
    auto* const explanation = new QLabel(session.Text(M::ChainExplanation), this);
    explanation->setWordWrap(true);
    explanation->setTextFormat(Qt::PlainText);
    auto* const said = new QLabel(problems.join(QLatin1Char('\n')), this);
    said->setObjectName(QStringLiteral("ChainProblems"));
    said->setWordWrap(true);
    said->setTextFormat(Qt::PlainText);
    said->setVisible(!problems.isEmpty());

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("ChainTable"));
    m_table->setColumnCount(8);
    // The message holds the eight headings in one text, separated by "|", in the order of the
    // cells built in Fill. The column count has to be set first, because labels beyond it are
    // dropped.
    m_table->setHorizontalHeaderLabels(session.Text(M::ChainColumns).split(QLatin1Char('|')));
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);

    m_up = new QPushButton(session.Text(M::ChainUp), this);
    m_up->setObjectName(QStringLiteral("ChainUp"));
    m_down = new QPushButton(session.Text(M::ChainDown), this);
    m_down->setObjectName(QStringLiteral("ChainDown"));
    connect(m_up, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { Move(1); });
    auto* const moves = new QHBoxLayout;
    moves->addWidget(m_up);
    moves->addWidget(m_down);
    moves->addStretch();

    auto* const buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* const keep =
        buttons->addButton(session.Text(M::ChainKeep), QDialogButtonBox::AcceptRole);
    keep->setObjectName(QStringLiteral("ChainKeep"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* const layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(said);
    layout->addWidget(m_table, 1);
    layout->addLayout(moves);
    layout->addWidget(buttons);
    // Filled before the columns are measured, as their widths come from the cells. Selecting the
    // first row gives Move a current row from the start.
    Fill();
    m_table->selectRow(0);
    m_table->resizeColumnsToContents();
    m_table->horizontalHeader()->setStretchLastSection(true);
    resize(std::max(sizeHint().width(), fontMetrics().averageCharWidth() * 110),
           fontMetrics().height() * 24);
}

void ChainDialog::Fill()
{
    // The numbers in the history as the order shown gives them; after a
    // logbook that cannot be read, unknown.
    m_table->setRowCount(static_cast<int>(m_rows.size()));
    // A logbook's numbers depend on those before it, so the whole chain is counted again at each
    // move. The loop relies on one result per row, in the order of the rows.
    const std::vector<session::Session::ChainNumbers> numbers = m_session.NumberChain(m_rows);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const session::Session::ChainRow& row = m_rows[i];
        const logbook::Summary& summary = row.summary;
        // An unread logbook keeps its row, so that it can still be moved: the entry count gives
        // way to a text, and dates and total stay blank. The carried total comes from the row
        // itself and is shown either way.
        const bool read = summary.status.Succeeded();
        const QStringList cells{
            QString::number(i + 1),
            row.name,
            read ? QString::number(summary.entriesUsed) : m_session.Text(M::CopyUnread),
            numbers[i].first,
            numbers[i].last,
            read ? summary.firstOfFirst + QStringLiteral(" – ") + summary.firstOfLast : QString(),
            row.carried.trimmed(),
            read ? summary.total : QString()};
        for (int c = 0; c < cells.size(); ++c)
            m_table->setItem(static_cast<int>(i), c, new QTableWidgetItem(cells[c]));
    }
}

// Swaps the current row with its neighbour, -1 for up and 1 for down. No current row gives -1 and
// nothing happens; nor does it at the ends: with three rows, row 2 moved down would be 3, which is
// out of range.
void ChainDialog::Move(int by)
{
    const int row = m_table->currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= static_cast<int>(m_rows.size()))
        return;
    std::swap(m_rows[static_cast<std::size_t>(row)], m_rows[static_cast<std::size_t>(to)]);
    Fill();
    // The selection follows the logbook moved, so pressing the same button again carries it
    // further.
    m_table->selectRow(to);
}

// Gives the order shown even after a cancel, so the caller must look at the dialog's result before
// using it.
QStringList ChainDialog::Order() const
{
    QStringList order;
    for (const session::Session::ChainRow& row : m_rows)
        order.append(row.name);
    return order;
}

// Compares names, not moves made: a logbook moved down and up again leaves the order unchanged and
// gives false.
bool ChainDialog::Moved() const
{
    return Order() != m_opened;
}

} // namespace window
