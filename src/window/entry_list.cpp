// The list of entries: its table model, its sorting and filter, its window.
#include "window/entry_list.h"

#include "window/folders.h"

#include "labels/messages.h"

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
EntryList::EntryList(store::EntryStore& store, std::function<void(int)> show, QWidget* parent)
    : QWidget(parent, Qt::Window), m_model(new logbook::EntryTableModel(store, this)),
      m_proxy(new logbook::EntryListProxy(this)), m_filter(new QLineEdit(this)),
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
    m_table->sortByColumn(logbook::EntryTableModel::Number, Qt::AscendingOrder);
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
    connect(m_filter, &QLineEdit::textChanged, m_proxy, &logbook::EntryListProxy::SetFilterText);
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
    for (int c = 0; c < logbook::EntryTableModel::ColumnCount; ++c) {
        if (c == logbook::EntryTableModel::Notes)
            continue;
        m_table->resizeColumnToContents(c);
        header->resizeSection(c, std::min(header->sectionSize(c), Widest));
    }
    int others = 0;
    for (int c = 0; c < logbook::EntryTableModel::ColumnCount; ++c)
        others += c == logbook::EntryTableModel::Notes ? 0 : header->sectionSize(c);
    header->resizeSection(logbook::EntryTableModel::Notes,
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
