// The list of entries: its table model, its sorting and filter, its window.
#include "window/entry_list.h"

#include "window/folders.h"

#include "labels/messages.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSettings>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace window {
// The table shows the proxy, which sorts and filters the model's rows. Captions stay empty until
// SetLanguage, and the saved layout is restored last, when the header has the model's columns to
// apply it to.
EntryList::EntryList(std::unique_ptr<logbook::EntryTableModel> model, Show show,
                     logbook::EntryTableModel::ChainSource chain, QWidget* parent)
    : QWidget(parent, Qt::Window), m_model(model.release()),
      m_proxy(new logbook::EntryListProxy(this)), m_filter(new QLineEdit(this)),
      m_table(new QTableView(this)), m_count(new QLabel(this)), m_scope(new QComboBox(this)),
      m_show(std::move(show)), m_chain(std::move(chain))
{
    // The constructor released the model from its unique_ptr; from here Qt's parent ownership
    // deletes it with the window.
    m_model->setParent(this);
    setObjectName(QStringLiteral("EntryList"));
    // Closing it never ends the program; it closes with the logbook window.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_filter->setObjectName(QStringLiteral("EntryFilter"));
    m_filter->setClearButtonEnabled(true);
    m_table->setObjectName(QStringLiteral("EntryTable"));
    m_proxy->setSourceModel(m_model);
    m_table->setModel(m_proxy);
    m_table->setSortingEnabled(true);
    // The order for a first use: a header state restored below can bring back another column and
    // direction.
    m_table->sortByColumn(logbook::EntryTableModel::Number, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    // Rows a line of text high (the style's own are twice that).
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // The row of the displayed entry is selected whole: every column heading
    // in bold would say nothing.
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->installEventFilter(this);
    m_scope->setObjectName(QStringLiteral("EntryScope"));
    // As wide as its longest item in either language ("Tous les journaux du dossier").
    m_scope->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Escape and Ctrl+W close it, as any window of its kind.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    // Index 0 is the open logbook and index 1 the whole chain; the code below tests the index, so
    // the order of the two items must stay.
    m_scope->addItems({QString(), QString()}); // named by the language
    auto* const layout = new QVBoxLayout(this);
    auto* const above = new QHBoxLayout;
    above->addWidget(m_scope);
    above->addWidget(m_filter, 1);
    layout->addLayout(above);
    layout->addWidget(m_table);
    m_count->setObjectName(QStringLiteral("EntryCount"));
    layout->addWidget(m_count);
    connect(m_filter, &QLineEdit::textChanged, m_proxy, &logbook::EntryListProxy::SetFilterText);
    // The count follows the filter and every change the rows follow.
    for (QAbstractItemModel* model :
         {static_cast<QAbstractItemModel*>(m_proxy), static_cast<QAbstractItemModel*>(m_model)}) {
        // Both models are watched because the count shows both totals: a row added to the model
        // but filtered out changes the second figure without the proxy gaining a row.
        connect(model, &QAbstractItemModel::rowsInserted, this, &EntryList::ShowCount);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &EntryList::ShowCount);
        connect(model, &QAbstractItemModel::modelReset, this, &EntryList::ShowCount);
        connect(model, &QAbstractItemModel::layoutChanged, this, &EntryList::ShowCount);
    }
    // Connected after SetFilterText on the same signal: Qt runs slots in the order of connection,
    // so the count is taken once the filter is applied. It is needed even when no row comes or
    // goes, as the count also quotes the filter.
    connect(m_filter, &QLineEdit::textChanged, this, &EntryList::ShowCount);
    // Read anew (another scope, another logbook), the rows are marked again.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { MarkDisplayed(m_displayed); });
    connect(m_table, &QTableView::doubleClicked, this, &EntryList::ShowRow);
    // The activated signal comes from the user's choice only, so setting the index from code below
    // neither changes the model's scope nor writes the setting.
    connect(m_scope, &QComboBox::activated, this, [this](int index) {
        SetScope(index == 1);
        ProgramSettings().setValue(QStringLiteral("EntryList/allLogbooks"), index == 1);
    });

    resize(900, 480);
    QSettings settings = ProgramSettings();
    restoreGeometry(settings.value(QStringLiteral("EntryList/geometry")).toByteArray());
    // With nothing saved yet the restore fails and this stays false, which makes the first
    // showEvent size the columns to their content.
    m_columnsSized = m_table->horizontalHeader()->restoreState(
        settings.value(QStringLiteral("EntryList/columns")).toByteArray());
    const bool all = settings.value(QStringLiteral("EntryList/allLogbooks"), false).toBool();
    // Only the box and the column follow the remembered scope here; the model is brought into line
    // by the next Reload.
    m_scope->setCurrentIndex(all ? 1 : 0);
    m_table->setColumnHidden(logbook::EntryTableModel::Logbook, !all);
}

void EntryList::SetScope(bool allLogbooks)
{
    m_table->setColumnHidden(logbook::EntryTableModel::Logbook, !allLogbooks);
    // An empty source stands for the open logbook alone.
    m_model->SetChain(allLogbooks ? m_chain : logbook::EntryTableModel::ChainSource{});
    if (allLogbooks)
        m_table->resizeColumnToContents(logbook::EntryTableModel::Logbook);
}

void EntryList::Reload()
{
    // The box holds the scope wanted and the model the scope it has. When they differ, as they can
    // after the constructor restored the box, the scope is switched; otherwise the rows are just
    // read again.
    if ((m_scope->currentIndex() == 1) != m_model->IsOverChain())
        SetScope(m_scope->currentIndex() == 1);
    else
        m_model->Reload();
}

void EntryList::MarkDisplayed(int position)
{
    // Kept even when no row can be marked, so that the handler of the model's reset can try again
    // with the new rows.
    m_displayed = position;
    const int row = m_model->RowOfOpen(position);
    const QModelIndex shown =
        row < 0 ? QModelIndex()
                : m_proxy->mapFromSource(m_model->index(row, logbook::EntryTableModel::Number));
    // Invalid in two cases: the model has no row for the position, or the proxy filters that row
    // out. The selection is then cleared, so that the row of an earlier entry does not stay
    // marked.
    if (!shown.isValid()) {
        m_table->selectionModel()->clear();
        return;
    }
    m_table->selectionModel()->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
    m_table->scrollTo(shown);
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
    // Covers the fixed columns only; those of the fields that count come after ColumnCount and are
    // sized in SetFieldKinds.
    for (int c = 0; c < logbook::EntryTableModel::ColumnCount; ++c) {
        if (c == logbook::EntryTableModel::Notes)
            continue;
        m_table->resizeColumnToContents(c);
        // A column whose content asks for 500 pixels gets 320; one that asks for 90 keeps 90.
        header->resizeSection(c, std::min(header->sectionSize(c), Widest));
    }
    int others = 0;
    // Summed after the loop above has settled the widths. A hidden column has a section size of 0,
    // so the logbook column takes no room while only one logbook is listed.
    for (int c = 0; c < logbook::EntryTableModel::ColumnCount; ++c)
        others += c == logbook::EntryTableModel::Notes ? 0 : header->sectionSize(c);
    // The notes get at least 160 pixels: in a viewport of 880, other columns of 600 leave them
    // 280, while others of 800 would leave 80 and so give 160, and the table scrolls sideways.
    header->resizeSection(logbook::EntryTableModel::Notes,
                          std::max(m_table->viewport()->width() - others, Widest / 2));
}

EntryList::~EntryList() = default;

void EntryList::ShowCount()
{
    const QLocale figures(m_languageCode == QLatin1String("F") ? QLocale::French
                                                               : QLocale::English);
    // With a filter, the count says which: it stays when another logbook opens.
    const QString filter = m_filter->text();
    // The proxy counts the rows that pass the filter, the model all of them. The shortened filter
    // is a third argument, added only for the message that quotes it.
    QStringList args{figures.toString(m_proxy->rowCount()), figures.toString(m_model->rowCount())};
    if (!filter.isEmpty())
        args.append(labels::Shortened(filter, 40));
    m_count->setText(labels::MessageText(filter.isEmpty() ? labels::Message::ListCount
                                                          : labels::Message::ListCountFiltered,
                                         m_languageCode, args));
}

void EntryList::SetLanguage(const labels::LabelSet& labels, const QString& languageCode,
                            const QString& title)
{
    using M = labels::Message;
    const QString filterHint = labels::MessageText(M::EntryListFilter, languageCode);
    setWindowTitle(title);
    m_scope->setItemText(0, labels::MessageText(M::ListThisLogbook, languageCode));
    m_scope->setItemText(1, labels::MessageText(M::ListAllLogbooks, languageCode));
    m_scope->setAccessibleName(labels::MessageText(M::NameListScope, languageCode));
    // Stored before ShowCount, which takes both its message and its number format from this
    // member.
    m_languageCode = languageCode;
    ShowCount();
    m_filter->setPlaceholderText(filterHint);
    m_filter->setAccessibleName(filterHint);
    // The filter's clear button, a button of Qt's own inside the box.
    const QString clear = labels::MessageText(labels::Message::NameClearFilter, languageCode);
    // QLineEdit offers no direct access to its clear button, so it is reached through the box's
    // actions and child buttons. Every one found gets this text, so another action added to the
    // filter box would be named "clear" too.
    for (QAction* action : m_filter->actions()) {
        action->setText(clear);
        action->setToolTip(clear);
    }
    for (QToolButton* button : m_filter->findChildren<QToolButton*>()) {
        button->setAccessibleName(clear);
        button->setToolTip(clear);
    }
    m_table->setAccessibleName(labels::MessageText(labels::Message::NameEntryTable, languageCode));
    m_model->SetCaptions(labels, labels::MessageText(M::EntryListUnread, languageCode),
                         labels::MessageText(M::ListLogbookUnread, languageCode),
                         labels::MessageText(M::ListLogbookColumn, languageCode),
                         labels::MessageText(M::PrintHistoryHeading, languageCode));
    m_proxy->SetLanguage(languageCode);
}

void EntryList::SetFieldKinds(const labels::FieldKinds& kinds)
{
    // Uses the language last given to SetLanguage, or "E" before the first call.
    m_model->SetKinds(kinds, m_languageCode);
    // The filter is read again: a comparison may name a field that now counts.
    m_proxy->SetFilterText(m_filter->text());
    // The loop starts where the fixed columns end and runs to the model's present count, so it
    // does nothing when no field has a column.
    for (int c = logbook::EntryTableModel::ColumnCount; c < m_model->columnCount(); ++c)
        m_table->resizeColumnToContents(c);
    // Called directly, because handing the proxy an unchanged text does not make the filter box
    // emit textChanged.
    ShowCount();
}

void EntryList::SaveLayout() const
{
    // The keys must match those the constructor reads. The header state holds the sort column and
    // hidden columns as well as the widths.
    QSettings settings = ProgramSettings();
    settings.setValue(QStringLiteral("EntryList/geometry"), saveGeometry());
    settings.setValue(QStringLiteral("EntryList/columns"),
                      m_table->horizontalHeader()->saveState());
}

void EntryList::hideEvent(QHideEvent* event)
{
    // Closing a window hides it, so the layout is kept on Escape and Ctrl+W without a close
    // handler.
    SaveLayout();
    QWidget::hideEvent(event);
}

bool EntryList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Key_Return is the main key and Key_Enter the one on the keypad. Returning true keeps the
        // press from the table; with no current row ShowRow does nothing.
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
    // The index is the proxy's, in sorted and filtered order, while the model's methods take its
    // own rows: the first row on screen may be row 7 of the model. Without the mapping another
    // entry would open.
    const int row = m_proxy->mapToSource(index).row();
    // A negative position means the row stands for no entry that can be shown, so choosing it has
    // no effect.
    if (m_model->PositionOfRow(row) >= 0)
        m_show(m_model->LogbookOfRow(row), m_model->PositionOfRow(row));
}

} // namespace window
