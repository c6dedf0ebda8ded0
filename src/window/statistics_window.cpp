// The statistics window.
#include "window/statistics_window.h"

#include "files/folder_files.h"

#include "chart/bar_chart.h"
#include "csv/csv_export.h"
#include "files/text_file.h"
#include "labels/folder_labels.h"
#include "labels/messages.h"
#include "platform/dialogs.h"
#include "store/entry.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace window {
namespace {

using M = labels::Message;

// More bars than this would be too thin to read: the chart shows the first ones.
constexpr int ChartedGroups = 40;

// The grouping combo's items: the year, the month, then each field.
constexpr int YearItem = 0;
// The field items follow at once, so field k sits at item k + 1 and the index minus MonthItem
// gives the field: item 2 is field 1. SetSource must add the items in this order, because Grouping
// reads only their positions.
constexpr int MonthItem = 1;

} // namespace

// The result is never longer than MostChartedCharacters, the ellipsis included, and lengths count
// UTF-16 units. If the limit were 10, a name of 12 would keep its first 9 and end in the ellipsis,
// while one of 10 would pass unchanged.
QString ShortGroupName(const QString& name)
{
    if (name.size() <= MostChartedCharacters)
        return name;
    qsizetype keep = MostChartedCharacters - 1;
    // A high surrogate in the last kept place has lost its other half to the cut, so it goes as
    // well. Reading that place needs a limit of at least 2.
    if (name.at(keep - 1).isHighSurrogate())
        --keep; // never half a character
    return name.left(keep) + QChar(0x2026);
}

// Builds the widgets without any texts, grouping or measure items: SetSource supplies those and
// runs the first computation. Widgets and layouts get this window as an ancestor, so Qt deletes
// them with it.
StatisticsWindow::StatisticsWindow(platform::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("Statistics"));
    // Escape and Ctrl+W close it, as any window of its kind.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    m_groupByLabel = new QLabel(this);
    m_grouping = new QComboBox(this);
    m_grouping->setObjectName(QStringLiteral("StatisticsGrouping"));
    m_groupByLabel->setBuddy(m_grouping);
    m_allLogbooks = new QCheckBox(this);
    m_allLogbooks->setObjectName(QStringLiteral("StatisticsAllLogbooks"));
    m_measure = new QComboBox(this);
    m_measure->setObjectName(QStringLiteral("StatisticsMeasure"));
    m_measureLabel = new QLabel(this);
    m_measureLabel->setBuddy(m_measure);
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("StatisticsProblem"));
    m_problem->setWordWrap(true);
    // The problems quote file names, and plain text keeps a name that looks like markup from being
    // rendered as such.
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->hide();

    m_view = new QTableWidget(this);
    m_view->setObjectName(QStringLiteral("StatisticsTable"));
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    // Columns as wide as their content: a stretched last column would pass the table's edge.
    m_view->horizontalHeader()->setStretchLastSection(false);

    m_chart = new chart::BarChart(this);
    m_chart->setObjectName(QStringLiteral("StatisticsChart"));
    m_chart->setMinimumSize(420, 300);

    m_copy = new QPushButton(this);
    m_copy->setObjectName(QStringLiteral("StatisticsCopy"));
    m_exportCsv = new QPushButton(this);
    m_exportCsv->setObjectName(QStringLiteral("StatisticsExportCsv"));
    m_saveChart = new QPushButton(this);
    m_saveChart->setObjectName(QStringLiteral("StatisticsSaveChart"));

    auto* const choices = new QHBoxLayout;
    choices->addWidget(m_groupByLabel);
    choices->addWidget(m_grouping, 1);
    choices->addWidget(m_allLogbooks);
    choices->addStretch();
    choices->addWidget(m_measureLabel);
    choices->addWidget(m_measure);
    auto* const splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("StatisticsSplitter"));
    splitter->addWidget(m_view);
    splitter->addWidget(m_chart);
    // When the window grows, the chart takes the extra width and the table keeps its own.
    splitter->setStretchFactor(1, 1);
    m_splitter = splitter;
    auto* const buttons = new QHBoxLayout;
    buttons->addWidget(m_copy);
    buttons->addWidget(m_exportCsv);
    buttons->addStretch();
    buttons->addWidget(m_saveChart);
    auto* const layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(m_problem);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(900, 480);

    // The combos are connected by activated, which only a user's choice emits, so SetSource can
    // clear and refill them without starting a computation at each step. The measure leads to
    // DrawChart alone, because the figures for each measure are already in m_table.
    connect(m_grouping, &QComboBox::activated, this, &StatisticsWindow::Recompute);
    connect(m_allLogbooks, &QCheckBox::toggled, this, &StatisticsWindow::Recompute);
    connect(m_measure, &QComboBox::activated, this, &StatisticsWindow::DrawChart);
    connect(m_copy, &QPushButton::clicked, this, &StatisticsWindow::Copy);
    connect(m_exportCsv, &QPushButton::clicked, this, &StatisticsWindow::ExportCsv);
    connect(m_saveChart, &QPushButton::clicked, this, &StatisticsWindow::SaveChart);
}

QString StatisticsWindow::Text(labels::Message message, const QStringList& args) const
{
    return labels::MessageText(message, m_source.languageCode, args);
}

// Takes a new folder, language or set of labels: retranslates the window, refills both combos and
// recomputes. The user's choices survive as positions in the lists.
void StatisticsWindow::SetSource(const Source& source)
{
    // This comes first because Text reads its language from m_source; the captions set below would
    // otherwise be in the former language.
    m_source = source;
    setWindowTitle(Text(M::StatsTitle, {source.logbookName}));
    m_groupByLabel->setText(Text(M::StatsGroupBy));
    m_measureLabel->setText(Text(M::StatsChartValue) + (m_source.languageCode == QLatin1String("F")
                                                            ? QStringLiteral(" :")
                                                            : QStringLiteral(":")));
    m_allLogbooks->setText(Text(M::StatsAllLogbooks));
    m_copy->setText(Text(M::StatsCopy));
    m_exportCsv->setText(Text(M::MenuExportCsv));
    m_saveChart->setText(Text(M::StatsSaveChart));
    // An empty combo has index -1, as on the first call, and this turns it into 0, the year. The
    // number of items is the same at each refill, so the kept index still fits.
    const int grouping = std::max(m_grouping->currentIndex(), 0);
    m_grouping->clear();
    m_grouping->addItem(Text(M::StatsYear));
    m_grouping->addItem(Text(M::StatsMonth));
    const QStringList header = csv::Header(source.labels);
    for (int k = 1; k <= store::FieldsPerEntry; ++k)
        m_grouping->addItem(header.value(k));
    m_grouping->setCurrentIndex(grouping);
    const int measure = std::max(m_measure->currentIndex(), 0);
    m_measure->clear();
    // DrawChart compares the data with these two constants before decoding it, so neither may
    // equal a number that the loop below can produce.
    m_measure->addItem(Text(M::StatsChartHours), HoursMeasure);
    m_measure->addItem(Text(M::StatsChartEntries), EntriesMeasure);
    // Each field that counts: its total where it means something, its
    // largest and its average value; data: the field's place among the
    // values, times four, plus the figure (0 total, 1 largest, 3 average).
    int v = 0;
    // v counts only the counted fields, in the order in which Grouping lists them, so it is also
    // the index into a group's values. If fields 3 and 8 are the counted ones, field 8 has v = 1
    // and its items carry 4, 5 and 7; DrawChart reads 7 as place 7 / 4 = 1, figure 7 % 4 = 3, the
    // average.
    for (int k = 1; k <= store::FieldsPerEntry; ++k) {
        const labels::FieldKind& kind = source.kinds[static_cast<std::size_t>(k - 1)];
        if (!kind.IsCounted())
            continue;
        const QString name = kind.Name(source.languageCode).isEmpty()
                                 ? header.value(k)
                                 : kind.Name(source.languageCode);
        // A kind that is not summed just lacks the total; its other two figures keep their
        // numbers.
        if (kind.summed)
            m_measure->addItem(Text(M::StatsValueSum, {name}), v * 4);
        m_measure->addItem(Text(M::StatsValueLargest, {name}), v * 4 + 1);
        m_measure->addItem(Text(M::StatsValueAverage, {name}), v * 4 + 3);
        ++v;
    }
    // The list may be shorter than before when fewer fields are counted; a position past its end
    // falls back to the first item.
    m_measure->setCurrentIndex(measure < m_measure->count() ? measure : 0);
    // The choices are said by their labels, not by the value they show.
    m_grouping->setAccessibleName(Text(M::StatsGroupBy)
                                      .remove(QLatin1Char('&'))
                                      .remove(QRegularExpression(QStringLiteral("\\s*:\\s*$"))));
    m_measure->setAccessibleName(Text(M::StatsChartValue));
    m_splitter->setAccessibleName(Text(M::NameStatisticsSplitter));
    // The table is the chart's equivalent for whoever cannot see it.
    m_chart->setAccessibleDescription(Text(M::DescribeStatisticsChart));
    m_view->setAccessibleName(windowTitle());
    Recompute();
}

// Changes the source and the title only. The table and the chart keep their figures until the next
// Recompute.
void StatisticsWindow::SetLogbook(const QString& logbookName, const QString& entryFile)
{
    m_source.logbookName = logbookName;
    m_source.entryFile = entryFile;
    setWindowTitle(Text(M::StatsTitle, {logbookName}));
}

// Turns the combo's position into what Tabulate groups by, along with the fields to total. The
// counted fields must be picked by the same test and in the same order as in SetSource, or the
// measures would point at other fields' values.
stats::By StatisticsWindow::Grouping() const
{
    std::vector<stats::ValueField> values;
    for (int k = 1; k <= store::FieldsPerEntry; ++k) {
        if (m_source.kinds[static_cast<std::size_t>(k - 1)].IsCounted())
            values.push_back({k, m_source.kinds[static_cast<std::size_t>(k - 1)]});
    }
    switch (m_grouping->currentIndex()) {
    case YearItem:
        return {stats::Grouping::Year, 1, values};
    case MonthItem:
        return {stats::Grouping::Month, 1, values};
    default:
        return {stats::Grouping::Field, m_grouping->currentIndex() - MonthItem, values};
    }
}

// Reads the entry files again and renews everything derived from them, in order: m_table from the
// files, m_cells from m_table, then the view and the chart. DrawChart, Copy and ExportCsv work
// from these stored results and read no file.
void StatisticsWindow::Recompute()
{
    QStringList entryFiles{m_source.entryFile};
    if (m_allLogbooks->isChecked()) {
        // Those that cannot be read too: each is named, the others counted.
        entryFiles.clear();
        for (const QFileInfo& info : files::FolderFiles(m_source.folder).EntryFiles(true))
            entryFiles.append(info.filePath());
    }
    std::vector<stats::LeftOut> leftOut;
    (void)stats::Tabulate(entryFiles, Grouping(), m_table, m_source.languageCode, &leftOut);
    QStringList problems;
    for (const stats::LeftOut& left : leftOut) {
        const QString name = labels::Shortened(QFileInfo(left.entryFile).completeBaseName());
        // A status that succeeded still stands for a problem here: an entry was cut short.
        // cutEntry counts from 0, so 41 is told as entry 42.
        problems.append(
            left.status.Succeeded()
                ? Text(M::EntryCutShort, {name, QString::number(left.cutEntry + 1)})
                : Text(M::LogbookNotCounted,
                       {name, labels::DescribeFailure(left.status, m_source.languageCode)}));
    }
    m_problem->setVisible(!problems.isEmpty());
    m_problem->setText(problems.join(QLatin1Char('\n')));
    m_cells = stats::Cells(m_table, m_source.labels, m_source.languageCode);
    // Clearing removes the items and headings but keeps the dimensions, so both counts are set
    // anew. Row 0 of m_cells holds the headings, hence one row fewer in the view; m_cells must
    // have at least that row, since first() may not be called on an empty list.
    m_view->clear();
    m_view->setColumnCount(static_cast<int>(m_cells.first().size()));
    m_view->setRowCount(static_cast<int>(m_cells.size()) - 1);
    m_view->setHorizontalHeaderLabels(m_cells.first());
    for (int row = 1; row < m_cells.size(); ++row) {
        for (int column = 0; column < m_view->columnCount(); ++column) {
            auto* const item = new QTableWidgetItem(m_cells[row].value(column));
            if (column > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (row == m_cells.size() - 1) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            // The table takes ownership of the item. Row 1 of m_cells lands in row 0 of the view.
            m_view->setItem(row - 1, column, item);
        }
    }
    // Before the first show the layout has no final sizes to measure, so the first sizing is left
    // to showEvent.
    if (isVisible()) {
        if (m_columnsSized)
            WidenToContents();
        else
            SizeColumnsOnce();
    }
    DrawChart();
}

// Runs each time the window is shown; the flag in SizeColumnsOnce limits the sizing to the first
// time.
void StatisticsWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    SizeColumnsOnce();
}

// The exchange sets the flag and returns its old value in one step, so only the first call gets
// past the test.
void StatisticsWindow::SizeColumnsOnce()
{
    // Sized to their content once shown, the table given the room its columns
    // take; afterwards the widths the user sets stay.
    if (std::exchange(m_columnsSized, true))
        return;
    m_view->resizeColumnsToContents();
    GiveTableItsColumns(true);
}

void StatisticsWindow::WidenToContents()
{
    // Another grouping puts longer texts in the columns (a month after a
    // year): each column grows to show them, and a width the user set wider
    // stays.
    for (int column = 0; column < m_view->columnCount(); ++column) {
        // Fitting to the contents can also shrink a column, so the old width is put back when it
        // was larger: 120 with contents of 90 returns to 120, while contents of 150 leave it at
        // 150.
        const int before = m_view->columnWidth(column);
        m_view->resizeColumnToContents(column);
        if (m_view->columnWidth(column) < before)
            m_view->setColumnWidth(column, before);
    }
    GiveTableItsColumns(false);
}

// Moves the splitter so that the table's columns fit. With first set it does so in any case;
// otherwise only when the table has less room than they need. The minimum width stops at half the
// window: in a window 900 wide, columns needing 600 give a minimum of 450, and the user can still
// drag the table narrower than its columns.
void StatisticsWindow::GiveTableItsColumns(bool first)
{
    int tableWidth = m_view->frameWidth() * 2 + 4;
    for (int column = 0; column < m_view->columnCount(); ++column)
        tableWidth += m_view->columnWidth(column);
    // The rows' scroll bar, when they will need one (its visibility follows
    // only once the table is laid out again).
    const int rowsHeight = m_view->rowCount() * m_view->verticalHeader()->defaultSectionSize() +
                           m_view->horizontalHeader()->height();
    // The height is worked out from the row count and compared with the room inside the frame.
    if (rowsHeight > m_view->height() - m_view->frameWidth() * 2)
        tableWidth += m_view->verticalScrollBar()->sizeHint().width();
    // Never narrower than its columns, whatever room the chart asks for.
    m_view->setMinimumWidth(std::min(tableWidth, width() / 2));
    const QList<int> sizes = m_splitter->sizes();
    if (!first && !sizes.isEmpty() && sizes.first() >= tableWidth)
        return; // the room the user gave the table is enough
    // The sum may exceed the splitter's real width, and QSplitter then shares out what there is in
    // proportion. With 880 available, a table of 500 and the chart's minimum of 420, the sizes
    // asked for are 500 and 420.
    const int total = std::max(m_splitter->width(), tableWidth + m_chart->minimumWidth());
    m_splitter->setSizes({tableWidth, std::max(total - tableWidth, 0)});
}

// Merges a burst of requests into one computation, run when control is back in the event loop: ten
// calls from one handler read the files once. The timer is bound to this window, so it does not
// fire after the window is destroyed.
void StatisticsWindow::RecomputeSoon()
{
    if (m_recomputing)
        return;
    m_recomputing = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the work, so that a request made during Recompute queues another run
        // instead of being lost.
        m_recomputing = false;
        Recompute();
    });
}

// Draws the chosen measure from m_table and takes the names from m_cells, so the two must come
// from the same Recompute.
void StatisticsWindow::DrawChart()
{
    const int measure =
        m_measure->currentData().isValid() ? m_measure->currentData().toInt() : HoursMeasure;
    // A field's figure: a time in hours, a number as it is.
    const auto fieldValue = [&](const std::vector<stats::ValueSummary>& values) {
        const std::size_t v = static_cast<std::size_t>(measure / 4);
        // A group without a value for this field gets a bar of zero, and so does a measure whose
        // place is not among the tabulated values.
        if (v >= values.size() || v >= m_table.by.values.size() || values[v].count == 0)
            return 0.0;
        const stats::ValueSummary& summary = values[v];
        const double value = measure % 4 == 0   ? summary.sum
                             : measure % 4 == 1 ? summary.largest
                                                : summary.Average();
        // Times are held in minutes: 90 is drawn as 1.5 hours.
        return m_table.by.values[v].kind.kind == labels::ValueKind::Time ? value / 60 : value;
    };
    chart::Bars bars;
    // Any value but a count may have decimals.
    bars.wholeSteps = measure == EntriesMeasure;
    const int shown = std::min(static_cast<int>(m_table.groups.size()), ChartedGroups);
    for (int i = 0; i < shown; ++i) {
        const stats::Group& group = m_table.groups[static_cast<std::size_t>(i)];
        bars.values.append(measure == HoursMeasure     ? group.duration.InHours()
                           : measure == EntriesMeasure ? group.entries
                                                       : fieldValue(group.values));
        // A long group name is shortened at its end, said whole when its bar is hovered.
        const QString whole = m_cells.value(i + 1).value(0);
        // Group i has its name in row i + 1 of m_cells, after the headings.
        bars.names.append(ShortGroupName(whole));
        bars.wholeNames.append(whole);
    }
    bars.title = m_measure->currentText();
    // The title admits to a partial chart only when groups were left out: with 52 groups it names
    // 40 and 52.
    if (shown < static_cast<int>(m_table.groups.size()))
        bars.title += QStringLiteral(" (") +
                      Text(M::StatsChartPart,
                           {QString::number(shown), QString::number(m_table.groups.size())}) +
                      QLatin1Char(')');
    // Said as what it shows: "Hours, Year".
    m_chart->setAccessibleName(bars.title + QStringLiteral(", ") + m_grouping->currentText());
    m_chart->Draw(bars);
}

QString StatisticsWindow::TableText() const
{
    return stats::TabSeparated(m_cells);
}

// Copies the whole table with its headings, whatever rows are selected.
void StatisticsWindow::Copy()
{
    QGuiApplication::clipboard()->setText(TableText());
}

// Shared by both exports. The folder and the name are simply joined, so m_source.folder must end
// in a separator. make runs only once a target is chosen and accepted, and receives its path so
// that it can choose a format. Cancelling writes nothing and says nothing; a refused target and a
// failed write end in the same message.
void StatisticsWindow::SaveAs(const QString& suggestedName, const QString& filter,
                              const std::function<QByteArray(const QString& target)>& make)
{
    const QString target = m_dialogs.SaveFile(m_source.folder + suggestedName, filter);
    if (target.isEmpty())
        return;
    // Never onto the program's own files; made whole in memory, then written
    // under a temporary name and renamed.
    files::Status status = labels::CheckOutputTarget(m_source.folder, target);
    if (status.Succeeded())
        status = files::WriteWholeFile(target, make(target));
    if (!status.Succeeded())
        m_dialogs.ShowMessage(
            Text(M::ExportFailed, {labels::DescribeFailure(status, m_source.languageCode)}));
}

void StatisticsWindow::ExportCsv()
{
    SaveAs(m_source.logbookName + QStringLiteral("-statistics.csv"), QStringLiteral("CSV (*.csv)"),
           [this](const QString&) { return stats::CsvText(m_cells); });
}

// The format follows the extension of the chosen name, not the filter picked in the dialog:
// "chart.PDF" gives a PDF, while "chart" or any other extension gives PNG data.
void StatisticsWindow::SaveChart()
{
    SaveAs(m_source.logbookName + QStringLiteral("-statistics.png"),
           QStringLiteral("PNG (*.png);;PDF (*.pdf)"), [this](const QString& target) {
               QByteArray bytes;
               QBuffer buffer(&bytes);
               buffer.open(QIODevice::WriteOnly);
               if (QFileInfo(target).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) !=
                   0) {
                   // This is a picture of the widget at its present size, so a larger window gives
                   // a larger image.
                   m_chart->grab().save(&buffer, "PNG");
                   return bytes;
               }
               QPdfWriter pdf(&buffer);
               // The page and the resolution are set before a painter opens, since opening it
               // begins the first page with the settings then in force.
               pdf.setPageSize(QPageSize(QPageSize::A4));
               pdf.setPageOrientation(QPageLayout::Landscape);
               pdf.setTitle(windowTitle());
               pdf.setCreator(QStringLiteral("Vantorix"));
               pdf.setResolution(96);
               {
                   // The inner block ends the painter before the bytes are returned; the PDF is
                   // completed only when painting ends.
                   QPainter painter(&pdf);
                   // The chart as the window shows it, scaled to the page.
                   const QSizeF shown = m_chart->size();
                   const QSizeF page = painter.viewport().size();
                   // The smaller ratio fits the chart in both directions without distorting it:
                   // 500 by 400 on a page of 1000 by 600 gives min(2, 1.5) = 1.5, so it is drawn
                   // 750 by 600.
                   const double scale =
                       std::min(page.width() / shown.width(), page.height() / shown.height());
                   painter.scale(scale, scale);
                   m_chart->Paint(painter, QRectF(QPointF(0, 0), shown));
               }
               return bytes;
           });
}

} // namespace window
