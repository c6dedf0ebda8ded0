// The captions table: a line edit per cell that refuses what the file cannot hold.
#include "window/captions_dialog.h"

#include "labels/messages.h"
#include "window/text_validator.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace window {
namespace {

using M = labels::Message;

// The editor of a caption: at most the length a line gives, without ";" and
// without a character the column's file cannot store (said where it is typed).
class CaptionDelegate final : public QStyledItemDelegate
{
public:
    // Both functions are called for as long as the delegate lives, so what they capture must live
    // as long. refusal gives the reason a column's file cannot hold a character, and an empty text
    // means the character is accepted.
    CaptionDelegate(std::function<QString(int column, QChar)> refusal,
                    std::function<void(const QString&)> say, QObject* parent)
        : QStyledItemDelegate(parent), m_refusal(std::move(refusal)), m_say(std::move(say))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        // The view passes the parent and deletes the editor when editing ends. The validator is a
        // child of the editor and goes with it, so nothing is freed here.
        auto* const editor = new QLineEdit(parent);
        editor->setObjectName(QStringLiteral("CaptionEditor"));
        editor->setMaxLength(labels::MaxLabelValue);
        editor->setFrame(false);
        // The column is copied into the validator's functions because the index is only valid
        // during this call, while the validator works as long as the editor is open.
        const int column = index.column();
        editor->setValidator(new TextValidator(
            [this, column](QChar c) { m_say(m_refusal(column, c)); },
            [this, column](QChar c) { return m_refusal(column, c).isEmpty(); }, editor));
        return editor;
    }

private:
    std::function<QString(int, QChar)> m_refusal;
    std::function<void(const QString&)> m_say;
};

// The position in this array is the index of the file in m_files and in the changes handed to
// Save: 0 is the French column, 1 the English one. Changing the order here means changing the
// column test in the delegate's lookup too.
constexpr int FileColumns[] = {CaptionsDialog::FrenchColumn, CaptionsDialog::EnglishColumn};

} // namespace

// m_files is filled from m_captions, so m_captions has to be declared before it in the class:
// members are initialised in the order of their declaration, not of this list. The files are read
// once here, and Save later compares the table with this reading.
CaptionsDialog::CaptionsDialog(session::Session& session,
                               const std::array<QString, labels::LabelLineCount>& elements,
                               QWidget* parent)
    : QDialog(parent), m_session(session), m_captions(session), m_files(m_captions.Files())
{
    setObjectName(QStringLiteral("CaptionsDialog"));
    const QString language = session.Language();
    const auto text = [&session](M message, const QStringList& args = {}) {
        return session.Text(message, args);
    };
    setWindowTitle(text(M::CaptionsTitle));
    auto* const explanation = new QLabel(text(M::CaptionsExplanation), this);
    explanation->setWordWrap(true);
    explanation->setTextFormat(Qt::PlainText);

    m_table = new QTableWidget(labels::LabelLineCount, 5, this);
    m_table->setObjectName(QStringLiteral("CaptionTable"));
    m_table->setHorizontalHeaderLabels({text(M::CaptionsLine), text(M::CaptionsElement),
                                        text(M::CaptionsWhat), text(M::CaptionsFrench),
                                        text(M::CaptionsEnglish)});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);

    // One note per file at most, a refusal taking precedence over a missing file. The notes are
    // joined into m_standing further down, the text the message falls back to.
    QStringList notes;
    for (std::size_t f = 0; f < m_files.size(); ++f) {
        const session::CaptionFile& file = m_files[f];
        if (!file.refusal.isEmpty())
            notes.append(file.refusal);
        else if (!file.exists)
            notes.append(text(M::CaptionsMissing, {QDir::toNativeSeparators(file.path)}));
    }
    for (int line = 1; line <= labels::LabelLineCount; ++line) {
        const int row = line - 1;
        // Makes a cell that can be selected but not edited, and returns it so that the caller can
        // align it or make it editable. The table owns the item from setItem on.
        const auto fixed = [this, row](int column, const QString& value) {
            auto* const item = new QTableWidgetItem(value);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_table->setItem(row, column, item);
            return item;
        };
        fixed(LineColumn, QString::number(line))->setTextAlignment(Qt::AlignCenter);
        fixed(ElementColumn, elements[static_cast<std::size_t>(row)]);
        fixed(WhatColumn, labels::CaptionLinePlace(line, language));
        // Lines up to CarriedTotalLine are only shown here, greyed and with a tooltip. Save starts
        // at the line after it, and the two limits must stay the same.
        const bool byCommands = line <= labels::CarriedTotalLine;
        for (std::size_t f = 0; f < m_files.size(); ++f) {
            const session::CaptionFile& file = m_files[f];
            // A missing file's logbook name and carried total are shown as
            // they would be written: the logbook in use's, the other file's total.
            const session::CaptionFile& other = m_files[1 - f];
            // An existing file always shows its own line. When the French file is missing and the
            // English one exists, f is 0 and other is m_files[1], so the French carried total
            // shows the English one; with both missing it stays empty.
            const QString value = file.exists                       ? file.values.Line(line)
                                  : line == labels::LogbookNameLine ? session.LogbookInUse()
                                  : line == labels::CarriedTotalLine && other.exists
                                      ? other.values.Line(line)
                                      : QString();
            QTableWidgetItem* const item = fixed(FileColumns[f], value);
            if (byCommands) {
                item->setToolTip(text(M::CaptionsByCommands));
                item->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
            } else if (file.refusal.isEmpty()) {
                // A missing file has no refusal, so its captions can be typed too. A refused
                // file's cells stay read-only, which is why Save finds no change in them.
                item->setFlags(item->flags() | Qt::ItemIsEditable);
            } else {
                item->setToolTip(file.refusal);
            }
        }
    }
    // The memo belongs to the lambda and changes at each new character, hence mutable. There is
    // one table per file because the two files may refuse different characters. The delegate is a
    // child of the table, since setItemDelegate does not take ownership.
    m_table->setItemDelegate(new CaptionDelegate(
        [this, memo = std::array<QHash<QChar, QString>, 2>{}](int column, QChar c) mutable {
            // Asked for every character at every keystroke: each is looked up once.
            const std::size_t f = column == EnglishColumn ? 1 : 0;
            const auto known = memo[f].constFind(c);
            if (known != memo[f].cend())
                return *known;
            // Empty answers are stored as well, so accepted characters are also looked up only
            // once. insert returns the place of the new value, which saves a second search.
            return *memo[f].insert(c, m_captions.Refusal(m_files[f].path, QString(c)));
        },
        [this](const QString& said) { Say(said); }, m_table));
    // The values have room for a long caption; what each line labels takes
    // the rest, wrapped onto as many lines as it needs, never cut.
    m_table->resizeColumnsToContents();
    // The modes are set after the columns were fitted to their contents, so the line and element
    // columns keep that width. The two caption columns start at 30 average characters, 210 pixels
    // when a character is 7, and the user can drag them.
    QHeaderView* const header = m_table->horizontalHeader();
    const int character = fontMetrics().averageCharWidth();
    for (const int column : FileColumns) {
        header->setSectionResizeMode(column, QHeaderView::Interactive);
        header->resizeSection(column, character * 30);
    }
    header->setSectionResizeMode(WhatColumn, QHeaderView::Stretch);
    m_table->setWordWrap(true);
    // The vertical header is hidden but still governs the row heights; this mode makes a row grow
    // when its text wraps.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("CaptionMessage"));
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    // Kept apart from the label because a refused character replaces the text shown, and Say needs
    // the notes to put them back.
    m_standing = notes.join(QLatin1Char('\n'));
    m_message->setText(m_standing);
    m_message->setVisible(!m_standing.isEmpty());

    auto* const buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* const save =
        buttons->addButton(text(M::CaptionsSave), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("SaveCaptions"));
    save->setDefault(true);
    // Save is tied to the button's click and calls accept itself once the captions are written, so
    // a failed save leaves the dialog open.
    connect(save, &QPushButton::clicked, this, &CaptionsDialog::Save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The button box's accept would close the dialog before the save is known.
    disconnect(buttons, &QDialogButtonBox::accepted, nullptr, nullptr);

    auto* const layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_message);
    layout->addWidget(buttons);
    const QRect screen = this->screen()->availableGeometry();
    // The smaller of the two wins. With characters of 7 pixels, 170 of them make 1190; on a screen
    // 1280 wide the limit is 1152, and the dialog takes 1152.
    resize(std::min(screen.width() * 9 / 10, character * 170),
           std::min(screen.height() * 9 / 10, fontMetrics().height() * 45));
}

// An empty text brings back the standing notes. With no notes either, the label is hidden and
// takes no room in the layout.
void CaptionsDialog::Say(const QString& said)
{
    m_message->setText(said.isEmpty() ? m_standing : said);
    m_message->setVisible(!m_message->text().isEmpty());
}

// Gathers the cells that differ from what was read at opening and hands them over in one call. On
// failure the dialog stays open with the table as typed, and m_saved stays empty.
void CaptionsDialog::Save()
{
    // An editor still open hands its text to the table first.
    if (QWidget* const editor = m_table->indexWidget(m_table->currentIndex()))
        QMetaObject::invokeMethod(m_table, "commitData", Q_ARG(QWidget*, editor));
    std::array<QList<std::pair<int, QString>>, 2> changes;
    for (std::size_t f = 0; f < m_files.size(); ++f) {
        const session::CaptionFile& file = m_files[f];
        for (int line = labels::CarriedTotalLine + 1; line <= labels::LabelLineCount; ++line) {
            const QString typed = m_table->item(line - 1, FileColumns[f])->text();
            // A missing file counts as empty lines, so only the cells filled in are changes. A
            // caption altered and then typed back as it was is not one.
            const QString shown = file.exists ? file.values.Line(line) : QString();
            if (typed != shown)
                changes[f].append({line, typed});
        }
    }
    session::Outcome outcome = m_captions.Save(changes);
    if (!outcome.done) {
        // Said in the dialog; what was typed stays in the table, to be saved again.
        QStringList said;
        for (const session::Told& told : outcome.told)
            said.append(m_session.Text(told));
        Say(said.join(QLatin1Char('\n')));
        return;
    }
    // Set before accept, so that Saved() already has the outcome when the dialog reports that it
    // finished.
    m_saved = std::move(outcome);
    accept();
}

} // namespace window
