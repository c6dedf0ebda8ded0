// Undo and redo, the short notice after an erase, a restore or a delete, and
// restoring one of the logbook's copies.
#include "window/main_window.h"

#include "files/folder_files.h"
#include "logbook/summary.h"
#include "platform/dialogs.h"

#include <QDate>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>

namespace window {
namespace {

using M = labels::Message;

// How long the notice stays.
constexpr int NoticeMilliseconds = 6000;

} // namespace

bool MainWindow::BoxesHoldEdits() const
{
    return m_logbook.IsOpen() && m_logbook.CanChangeDisplayedEntry() &&
           DisplayedEntry() != m_logbook.LoadedEntry();
}

void MainWindow::OnUndo()
{
    // Typing not yet saved is the newest change: it goes first, the boxes
    // showing the entry as it was loaded.
    if (BoxesHoldEdits()) {
        FillBoxes(m_logbook.LoadedEntry());
        return;
    }
    Travel(true);
}

void MainWindow::OnRedo()
{
    // Typing not yet saved is newer than anything undone: nothing to redo over it.
    if (BoxesHoldEdits()) {
        m_dialogs.Beep();
        return;
    }
    Travel(false);
}

void MainWindow::Travel(bool back)
{
    if (back ? !m_logbook.CanUndo() : !m_logbook.CanRedo()) {
        m_dialogs.Beep();
        return;
    }
    HideNotice();
    HScroll2->hide();
    HScroll2->setValue(0);
    const logbook::TravelOutcome outcome = back ? m_logbook.Undo() : m_logbook.Redo();
    if (!outcome.shown.Succeeded())
        TellUnread(m_logbook.CurrentEntry(), outcome.shown);
    ShowEntryPhoto();
    if (outcome.changedOutside) {
        const QString folder = m_state.AppDir + files::names::BackupFolder;
        Tell(M::ChangedOutside,
             {QDir::toNativeSeparators(folder),
              QDir::toNativeSeparators(
                  folder + QLatin1Char('/') +
                  files::names::DailyCopyStem(m_state.LogbookName,
                                              QDate::currentDate().toString(Qt::ISODate)) +
                  files::names::EntrySuffix)});
    } else if (!outcome.status.Succeeded()) {
        Tell(back ? M::UndoFailed : M::RedoFailed,
             {labels::DescribeFailure(outcome.status, m_state.LanguageCode)});
    }
}

void MainWindow::OnNoticeUndo()
{
    // A notice that says where a text occurs: its button goes there, as a command.
    if (Notice->isVisible() && m_noticeGoTo) {
        m_foundTarget = *m_noticeGoTo;
        HideNotice();
        ActionOf(Command::GoToFound)->trigger();
        return;
    }
    // Only the step the notice announced, and only while it is the newest:
    // anything done since (an edit, a move, another change) hid the notice.
    const QUndoStack& history = m_logbook.History();
    const bool announced = Notice->isVisible() && m_noticeStep && history.index() > 0 &&
                           history.command(history.index() - 1) == m_noticeStep &&
                           !BoxesHoldEdits();
    HideNotice();
    if (!announced)
        return;
    const MessageScope scope(*this);
    Travel(true);
}

void MainWindow::ShowNotice(labels::Message message, int position)
{
    ShowNotice(
        labels::MessageText(message, m_state.LanguageCode, {EntryNumberText(position).trimmed()}));
}

void MainWindow::ShowNotice(const QString& text, std::optional<session::Session::Elsewhere> goTo)
{
    const QUndoStack& history = m_logbook.History();
    m_noticeGoTo = goTo;
    if (goTo) {
        NoticeUndo->setText(labels::MessageText(M::GoThereButton, m_state.LanguageCode));
        m_noticeStep = nullptr;
        NoticeUndo->setVisible(true);
    } else {
        NoticeUndo->setText(labels::MessageText(M::UndoButton, m_state.LanguageCode));
        m_noticeStep = history.index() > 0 ? history.command(history.index() - 1) : nullptr;
        NoticeUndo->setVisible(m_noticeStep != nullptr);
    }
    // The notice grows to its text, up to the window's edge; past that the
    // text is cut with "…" and said whole in its tooltip.
    constexpr int Padding = 12;
    const int button = NoticeUndo->isVisible() ? NoticeUndo->width() + 10 : 0;
    const int base = Notice->property("baseWidth").toInt();
    const int widest = width() - Notice->x() - 8;
    const int needed = NoticeText->fontMetrics().horizontalAdvance(text) + Padding + button;
    Notice->resize(std::clamp(needed, base, std::max(base, widest)), Notice->height());
    const int room = Notice->width() - Padding - button;
    NoticeText->resize(room, NoticeText->height());
    NoticeUndo->move(Notice->width() - NoticeUndo->width() - 6, NoticeUndo->y());
    const bool whole = NoticeText->fontMetrics().horizontalAdvance(text) <= room;
    NoticeText->setText(whole ? text
                              : NoticeText->fontMetrics().elidedText(text, Qt::ElideRight, room));
    NoticeText->setToolTip(whole ? QString() : text);
    NoticeText->setAccessibleName(text);
    // The label file's note, while shown, keeps its place.
    if (EditorWait->isVisible())
        return;
    Notice->show();
    Notice->raise();
    m_noticeTimer->start(NoticeMilliseconds);
}

void MainWindow::HideNotice()
{
    m_noticeStep = nullptr;
    m_noticeGoTo.reset();
    m_noticeTimer->stop();
    Notice->hide();
}

void MainWindow::OnRestoreCopy()
{
    const std::vector<session::Session::CopyRow> copies = m_session.Copies();
    const QString& language = m_state.LanguageCode;
    const QString folder = QDir::toNativeSeparators(m_state.AppDir + files::names::BackupFolder);
    if (copies.empty()) {
        Tell(M::NoCopies, {labels::Shortened(m_state.LogbookName), folder});
        return;
    }
    platform::Dialogs::Table table;
    table.title = labels::MessageText(M::CopiesTitle, language);
    table.explanation = labels::MessageText(
        M::CopiesIntro, language,
        {labels::Shortened(m_state.LogbookName), folder, QString::number(store::DailyBackupsKept)});
    table.headers = labels::MessageText(M::CopiesHeaders, language).split(QLatin1Char('|'));
    table.chooseText = labels::MessageText(M::RestoreButton, language);
    for (const auto& [copy, summary] : copies) {
        const M kind = copy.kind == store::CopyKind::Daily           ? M::CopyDaily
                       : copy.kind == store::CopyKind::BeforeDelete  ? M::CopyBeforeDelete
                       : copy.kind == store::CopyKind::BeforeImport  ? M::CopyBeforeImport
                       : copy.kind == store::CopyKind::BeforeReorder ? M::CopyBeforeReorder
                                                                     : M::CopyBeforeRestore;
        const bool read = summary.status.Succeeded();
        table.rows.append({labels::MessageText(kind, language),
                           copy.made.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                           read ? QString::number(summary.entriesUsed)
                                : labels::MessageText(M::CopyUnread, language),
                           read ? summary.total : QString()});
    }
    const int chosen = m_dialogs.ChooseRow(table);
    if (chosen < 0 || m_ended)
        return;
    HideNotice();
    const session::Outcome restored =
        m_session.RestoreCopy(copies[static_cast<std::size_t>(chosen)].copy);
    if (m_logbook.IsOpen()) {
        HScroll2->hide();
        UpdateControls();
        ShowEntryPhoto();
    }
    (void)Tell(restored);
}

void MainWindow::OnDateOrder()
{
    // The displayed entry was saved by the command.
    int moved = 0;
    QString copy;
    if (const session::Outcome planned = m_session.PlanDateOrder(moved, copy); !planned.done) {
        (void)Tell(planned);
        return;
    }
    if (!m_dialogs.Confirm(labels::MessageText(M::DateOrderQuestion, m_state.LanguageCode,
                                               {QString::number(moved), copy})) ||
        m_ended)
        return;
    HideNotice();
    HScroll2->hide();
    const session::Outcome reordered = m_session.PutInDateOrder();
    ShowEntryPhoto();
    (void)Tell(reordered);
}

void MainWindow::OnInsertBlank()
{
    // The displayed entry was saved by the command; an unread one moves nowhere.
    if (!m_logbook.CanChangeDisplayedEntry()) {
        m_dialogs.Beep();
        return;
    }
    HideNotice();
    HScroll2->hide();
    const session::Outcome inserted = m_session.InsertBlank();
    ShowEntryPhoto();
    (void)Tell(inserted);
}

} // namespace window
