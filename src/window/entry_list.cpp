// The list of entries: its table model, its sorting and filter, its window.
#include "window/entry_list.h"

#include "window/folders.h"

#include "labels/messages.h"

#include "files/windows1252.h"
#include "store/entry_store.h"
#include "totals/date_text.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSettings>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace window {
namespace {

// The label-file line whose caption heads each column.
constexpr int CaptionLines[EntryTableModel::ColumnCount] = {16, 4, 5, 6, 8, 7, 9, 10, 12, 24};
constexpr int NotesFirst = 5, NotesLast = 11;

// Minutes since midnight of an H:MM or HH:MM text; -1 when it is not a time.
int MinutesOf(const QString& text)
{
    const QString time = text.trimmed();
    const qsizetype colon = time.indexOf(QLatin1Char(':'));
    if (colon < 1 || colon > 2 || time.size() != colon + 3)
        return -1;
    int minutes = 0;
    for (qsizetype i = 0; i < time.size(); ++i) {
        if (i == colon)
            continue;
        const char16_t c = time.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        minutes = minutes * 10 + (c - u'0');
    }
    // H:MM and HH:MM read as hours and two-digit minutes.
    return (minutes / 100) * 60 + minutes % 100;
}

QString JoinedNotes(const store::Entry& entry)
{
    QStringList notes;
    for (int k = NotesFirst; k <= NotesLast; ++k) {
        if (!entry.Field(k).isEmpty())
            notes.append(entry.Field(k));
    }
    return notes.join(QStringLiteral(" / "));
}

} // namespace

EntryTableModel::EntryTableModel(store::EntryStore& store, QObject* parent)
    : QAbstractTableModel(parent), m_store(store)
{
}

void EntryTableModel::SetCaptions(const labels::LabelSet& labels, const QString& unreadText)
{
    m_captions.clear();
    for (const int line : CaptionLines)
        m_captions.append(labels.Line(line));
    m_unreadText = unreadText;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

EntryTableModel::Row EntryTableModel::MakeRow(int position, const store::Entry& entry)
{
    Row row;
    row.position = position;
    row.entry = entry;
    QStringList shown;
    for (int k = 1; k < store::FieldsPerEntry; ++k) // every field but the photo list
        shown.append(entry.Field(k));
    row.folded = files::Folded(shown.join(QChar(0x1F)));
    row.date = totals::ReadDate(entry.Field(1));
    row.minutes = {MinutesOf(entry.Field(2)), MinutesOf(entry.Field(3)),
                   MinutesOf(entry.Field(store::DurationField))};
    return row;
}

void EntryTableModel::Reload()
{
    beginResetModel();
    m_rows.clear();
    std::vector<store::Entry> entries;
    if (m_store.ReadEntries(0, store::EntryCapacity, entries).Succeeded()) {
        for (int p = 0; p < static_cast<int>(entries.size()); ++p) {
            const store::Entry& entry = entries[static_cast<std::size_t>(p)];
            if (entry.fields != store::Entry().fields)
                m_rows.push_back(MakeRow(p, entry));
        }
    } else {
        // Read one by one: an entry that cannot be read shows as a row saying so.
        for (int p = 0; p < store::EntryCapacity; ++p) {
            store::Entry entry;
            if (!m_store.ReadEntry(p, entry).Succeeded()) {
                Row row;
                row.position = p;
                row.unread = true;
                m_rows.push_back(row);
            } else if (entry.fields != store::Entry().fields) {
                m_rows.push_back(MakeRow(p, entry));
            }
        }
    }
    endResetModel();
}

void EntryTableModel::Update(int first, int last)
{
    if (first != last) {
        Reload();
        return;
    }
    // One entry: read again alone, its row changed, added or removed.
    store::Entry entry;
    const bool read = m_store.ReadEntry(first, entry).Succeeded();
    const bool blank = read && entry.fields == store::Entry().fields;
    const auto at = std::lower_bound(m_rows.begin(), m_rows.end(), first,
                                     [](const Row& row, int p) { return row.position < p; });
    const int row = static_cast<int>(at - m_rows.begin());
    const bool present = at != m_rows.end() && at->position == first;
    Row made = read ? MakeRow(first, entry) : Row{first, true, {}, {}, {}, {-1, -1, -1}};
    if (present && blank) {
        beginRemoveRows({}, row, row);
        m_rows.erase(at);
        endRemoveRows();
    } else if (present) {
        *at = std::move(made);
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    } else if (!blank) {
        beginInsertRows({}, row, row);
        m_rows.insert(at, std::move(made));
        endInsertRows();
    }
}

int EntryTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int EntryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString EntryTableModel::Text(const Row& row, int column) const
{
    if (column == Number)
        return QString::number(row.position + 1);
    if (row.unread)
        return column == Date ? m_unreadText : QString();
    const store::Entry& entry = row.entry;
    switch (column) {
    case Date:
        return entry.Field(1);
    case Start:
        return entry.Field(2);
    case End:
        return entry.Field(3);
    case Duration:
        return entry.Field(store::DurationField);
    case Place:
        return entry.Field(4);
    case Notes:
        return JoinedNotes(entry);
    case Remarks:
        return entry.Field(12);
    case Others:
        return entry.Field(14);
    case Printed:
        return entry.printFlag != 0 ? QStringLiteral("✓") : QString();
    default:
        return {};
    }
}

QVariant EntryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row& row = RowAt(index.row());
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return Text(row, index.column());
    if (role == FoldedRole)
        return row.folded;
    if (role == Qt::TextAlignmentRole && index.column() == Number)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant EntryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_captions.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_captions.at(section);
}

EntryListProxy::EntryListProxy(QObject* parent)
    : QSortFilterProxyModel(parent), m_collator(labels::TextOrder(QStringLiteral("E")))
{
}

void EntryListProxy::SetFilterText(const QString& text)
{
    // A text the files cannot hold is in no entry.
    m_nothing = !files::EncodeWindows1252(text).has_value();
    m_folded = files::Folded(text);
    invalidateRowsFilter();
}

void EntryListProxy::SetLanguage(const QString& languageCode)
{
    m_collator = labels::TextOrder(languageCode);
    invalidate();
}

bool EntryListProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    if (m_nothing)
        return false;
    if (m_folded.isEmpty())
        return true;
    const auto* model = static_cast<const EntryTableModel*>(sourceModel());
    return model->RowAt(sourceRow).folded.contains(m_folded);
}

bool EntryListProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* model = static_cast<const EntryTableModel*>(sourceModel());
    const EntryTableModel::Row& a = model->RowAt(left.row());
    const EntryTableModel::Row& b = model->RowAt(right.row());
    const int column = left.column();
    const auto byText = [&] {
        const int order = m_collator.compare(model->data(left, Qt::DisplayRole).toString(),
                                             model->data(right, Qt::DisplayRole).toString());
        return order != 0 ? order < 0 : a.position < b.position;
    };
    // Values first, in their order; what reads as none comes after, in text order.
    const auto byValue = [&](auto valueA, auto valueB, bool hasA, bool hasB) {
        if (hasA != hasB)
            return hasA;
        if (!hasA)
            return byText();
        return valueA != valueB ? valueA < valueB : a.position < b.position;
    };
    switch (column) {
    case EntryTableModel::Number:
        return a.position < b.position;
    case EntryTableModel::Date:
        return byValue(a.date.value_or(QDate()), b.date.value_or(QDate()), a.date.has_value(),
                       b.date.has_value());
    case EntryTableModel::Start:
    case EntryTableModel::End:
    case EntryTableModel::Duration: {
        const std::size_t i = column == EntryTableModel::Start ? 0
                              : column == EntryTableModel::End ? 1
                                                               : 2;
        return byValue(a.minutes[i], b.minutes[i], a.minutes[i] >= 0, b.minutes[i] >= 0);
    }
    case EntryTableModel::Printed:
        return byValue(a.entry.printFlag, b.entry.printFlag, true, true);
    default:
        return byText();
    }
}

EntryList::EntryList(store::EntryStore& store, std::function<void(int)> show, QWidget* parent)
    : QWidget(parent, Qt::Window), m_model(new EntryTableModel(store, this)),
      m_proxy(new EntryListProxy(this)), m_filter(new QLineEdit(this)),
      m_table(new QTableView(this)), m_count(new QLabel(this)), m_show(std::move(show))
{
    setObjectName(QStringLiteral("EntryList"));
    // Closing it never ends the program; it closes with the logbook window.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_filter->setObjectName(QStringLiteral("EntryFilter"));
    m_filter->setClearButtonEnabled(true);
    m_table->setObjectName(QStringLiteral("EntryTable"));
    m_proxy->setSourceModel(m_model);
    m_table->setModel(m_proxy);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(EntryTableModel::Number, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->installEventFilter(this);
    auto* const layout = new QVBoxLayout(this);
    layout->addWidget(m_filter);
    layout->addWidget(m_table);
    m_count->setObjectName(QStringLiteral("EntryCount"));
    layout->addWidget(m_count);
    connect(m_filter, &QLineEdit::textChanged, m_proxy, &EntryListProxy::SetFilterText);
    // The count follows the filter and every change the rows follow.
    for (QAbstractItemModel* model :
         {static_cast<QAbstractItemModel*>(m_proxy), static_cast<QAbstractItemModel*>(m_model)}) {
        connect(model, &QAbstractItemModel::rowsInserted, this, &EntryList::ShowCount);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &EntryList::ShowCount);
        connect(model, &QAbstractItemModel::modelReset, this, &EntryList::ShowCount);
        connect(model, &QAbstractItemModel::layoutChanged, this, &EntryList::ShowCount);
    }
    connect(m_table, &QTableView::doubleClicked, this, &EntryList::ShowRow);

    resize(900, 480);
    QSettings settings = ProgramSettings();
    restoreGeometry(settings.value(QStringLiteral("EntryList/geometry")).toByteArray());
    m_columnsSized = m_table->horizontalHeader()->restoreState(
        settings.value(QStringLiteral("EntryList/columns")).toByteArray());
}

void EntryList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first time, each column as wide as its content (the notes take what
    // is left); afterwards the widths the user left.
    if (std::exchange(m_columnsSized, true))
        return;
    QHeaderView* const header = m_table->horizontalHeader();
    constexpr int Widest = 320;
    for (int c = 0; c < EntryTableModel::ColumnCount; ++c) {
        if (c == EntryTableModel::Notes)
            continue;
        m_table->resizeColumnToContents(c);
        header->resizeSection(c, std::min(header->sectionSize(c), Widest));
    }
    int others = 0;
    for (int c = 0; c < EntryTableModel::ColumnCount; ++c)
        others += c == EntryTableModel::Notes ? 0 : header->sectionSize(c);
    header->resizeSection(EntryTableModel::Notes,
                          std::max(m_table->viewport()->width() - others, Widest / 2));
}

EntryList::~EntryList() = default;

void EntryList::ShowCount()
{
    const QLocale figures(m_languageCode == QLatin1String("F") ? QLocale::French
                                                               : QLocale::English);
    m_count->setText(labels::MessageText(
        labels::Message::ListCount, m_languageCode,
        {figures.toString(m_proxy->rowCount()), figures.toString(m_model->rowCount())}));
}

void EntryList::SetLanguage(const labels::LabelSet& labels, const QString& languageCode,
                            const QString& unreadText, const QString& title,
                            const QString& filterHint)
{
    setWindowTitle(title);
    m_languageCode = languageCode;
    ShowCount();
    m_filter->setPlaceholderText(filterHint);
    m_filter->setAccessibleName(filterHint);
    // The filter's clear button, a button of Qt's own inside the box.
    const QString clear = labels::MessageText(labels::Message::NameClearFilter, languageCode);
    for (QAction* action : m_filter->actions()) {
        action->setText(clear);
        action->setToolTip(clear);
    }
    for (QToolButton* button : m_filter->findChildren<QToolButton*>()) {
        button->setAccessibleName(clear);
        button->setToolTip(clear);
    }
    m_table->setAccessibleName(labels::MessageText(labels::Message::NameEntryTable, languageCode));
    m_model->SetCaptions(labels, unreadText);
    m_proxy->SetLanguage(languageCode);
}

void EntryList::SaveLayout() const
{
    QSettings settings = ProgramSettings();
    settings.setValue(QStringLiteral("EntryList/geometry"), saveGeometry());
    settings.setValue(QStringLiteral("EntryList/columns"),
                      m_table->horizontalHeader()->saveState());
}

void EntryList::hideEvent(QHideEvent* event)
{
    SaveLayout();
    QWidget::hideEvent(event);
}

bool EntryList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ShowRow(m_table->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void EntryList::ShowRow(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    m_show(m_model->PositionOfRow(m_proxy->mapToSource(index).row()));
}

} // namespace window
