// The window's construction, the wiring of its controls, and closing.
#include "window/main_window.h"

#include "window/fitted_text.h"
#include "window/frame.h"

#include "window/statistics_window.h"

#include "files/file_names.h"
#include "labels/messages.h"
#include "photos/picture_box.h"
#include "platform/dialogs.h"
#include "window/entry_list.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <utility>

namespace window {

MainWindow::MainWindow(platform::Dialogs& dialogs, platform::Launcher& launcher,
                       const QString& startFolder, QWidget* parent)
    : QMainWindow(parent), m_dialogs(dialogs), m_launcher(launcher),
      m_session(startFolder, QStringLiteral("F")), m_logbook(m_session.Book())
{
    m_state.AppDir = startFolder;
    BuildLayout();
    CreateCommands();
    BuildMenuBar();
    ConnectControls();
}

// The lock is released with the window, after the last save.
MainWindow::~MainWindow()
{
    // The entry number box loses the focus as the widgets go: what it would
    // do then needs the window whole.
    disconnect(Record, nullptr, this, nullptr);
}

void MainWindow::ConnectControls()
{
    // The boxes show what the model shows; the totals likewise.
    connect(&m_logbook, &logbook::Logbook::entryShown, this, &MainWindow::FillBoxes);
    connect(&m_logbook, &logbook::Logbook::totalsChanged, this, &MainWindow::ShowTotals);
    // The list follows what reaches the files.
    connect(&m_logbook, &logbook::Logbook::entriesChanged, this, [this](int first, int last) {
        if (m_entryList && m_entryList->isVisible())
            m_entryList->Model().Update(first, last);
        if (m_statistics && m_statistics->isVisible()) {
            // Another logbook may have opened.
            m_statistics->SetLogbook(m_state.LogbookName, m_logbook.Store().EntryFilePath());
            m_statistics->RecomputeSoon();
        }
    });

    // The window reacts to what the user does, never to a value the program
    // sets: a scroll bar's actions (a click, a key, the wheel, the thumb let
    // go), a button's or a check box's click.
    connect(HScroll1, &QScrollBar::actionTriggered, this, &MainWindow::OnEntryScrollAction);
    connect(HScroll2, &QScrollBar::actionTriggered, this, &MainWindow::OnPhotoScrollAction);
    const auto trigger = [this](QAbstractButton* button, Command action) {
        connect(button, &QAbstractButton::clicked, ActionOf(action), &QAction::trigger);
        m_buttonCommands.push_back({button, ActionOf(action)});
    };
    trigger(ImpYN, Command::PrintFlag);
    trigger(ImpT, Command::PrintAll);
    trigger(Rafrais, Command::Refresh);
    trigger(Efface1, Command::EraseMode);
    trigger(Check1, Command::LivePhotos);
    trigger(OpenFile, Command::AddPhoto);
    trigger(Efface, Command::Erase);
    trigger(Restore, Command::Restore);
    trigger(Rech, Command::Search);
    trigger(Impr, Command::Print);
    trigger(Command1, Command::Help);
    trigger(Command2, Command::SwitchLanguage);
    trigger(Command3, Command::Settings);
    connect(Text12, &QLineEdit::returnPressed, ActionOf(Command::Search), &QAction::trigger);
    connect(Record, &QLineEdit::returnPressed, ActionOf(Command::GoToTyped), &QAction::trigger);
    // Left without Return, the box shows the displayed entry's number again.
    connect(Record, &QLineEdit::editingFinished, this,
            [this] { Record->setText(EntryNumberText(m_logbook.CurrentEntry())); });
    connect(Image1, &photos::PictureBox::clicked, ActionOf(Command::ShowPhoto), &QAction::trigger);
    connect(Image2, &photos::PictureBox::clicked, ActionOf(Command::ChooseLogo), &QAction::trigger);
    connect(NoticeUndo, &QPushButton::clicked, this, &MainWindow::OnNoticeUndo);
    // The notice speaks of the newest change: the next change or move ends it.
    connect(&m_logbook.History(), &QUndoStack::indexChanged, this, &MainWindow::HideNotice);
    connect(&m_logbook, &logbook::Logbook::entryShown, this, &MainWindow::HideNotice);
    connect(m_noticeTimer, &QTimer::timeout, this, &MainWindow::HideNotice);
    // Redo's state, as every control's, is written in one place.
    connect(&m_logbook.History(), &QUndoStack::canRedoChanged, this, &MainWindow::UpdateControls);
    // A time the user types is read as one when the box is left.
    for (QLineEdit* box : {Text2, Text3}) {
        connect(box, &QLineEdit::editingFinished, this, [this] {
            if (!m_ended && !m_labelEdit.active)
                ShowTypedTimes(m_logbook.WithDuration(DisplayedEntry()));
        });
    }
    connect(ReloadNow, &QPushButton::clicked, this, [this] {
        const MessageScope scope(*this);
        FinishLabelEdit();
    });
    // The print button's menu: printing, the preview and the export.
    Impr->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Impr, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        for (const Command command : {Command::Print, Command::PrintPreview, Command::ExportCsv})
            menu.addAction(ActionOf(command));
        menu.exec(Impr->mapToGlobal(at));
    });

    // The entry keys work from every box.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The list closes with the logbook window.
    const auto accept = [this, event] {
        if (m_entryList)
            m_entryList->close();
        if (m_statistics)
            m_statistics->close();
        event->accept();
    };
    if (m_ended || !m_logbook.IsOpen()) {
        accept();
        return;
    }
    // Saved as a move saves it: the duration of times typed just before is computed first.
    const logbook::SaveOutcome saved =
        m_logbook.SaveDisplayed(DisplayedEntry(), logbook::Leave::WithDuration);
    if (saved.Succeeded() || m_dialogs.Confirm(labels::MessageText(
                                 labels::Message::CloseUnsaved, m_state.LanguageCode,
                                 {labels::DescribeFailure(saved.status, m_state.LanguageCode)}))) {
        accept();
        return;
    }
    event->ignore();
}

void MainWindow::SaveBeforeEnd()
{
    if (m_ended || !m_logbook.IsOpen())
        return;
    m_ended = true;
    m_session.SaveBeforeEnd(DisplayedEntry());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A keystroke ends the notice: its button never undoes what comes after it.
    if (event->type() == QEvent::KeyPress && Notice->isVisible())
        HideNotice();
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        !m_labelEdit.active && !m_ended) {
        const auto* key = static_cast<QKeyEvent*>(event);
        int target = -1;
        const bool control = key->modifiers() == Qt::ControlModifier;
        const bool plain = key->modifiers() == Qt::NoModifier;
        if (plain && key->key() == Qt::Key_PageDown)
            target = m_logbook.CurrentEntry() + 1;
        else if (plain && key->key() == Qt::Key_PageUp)
            target = m_logbook.CurrentEntry() - 1;
        else if (control && key->key() == Qt::Key_Home)
            target = HScroll1->minimum();
        else if (control && key->key() == Qt::Key_End)
            target = HScroll1->maximum();
        // Undo and redo in a box: the box's own, while it has typing to take
        // back; past that, the logbook's history, as from anywhere else.
        if (auto* box = qobject_cast<QLineEdit*>(watched);
            box && event->type() == QEvent::ShortcutOverride) {
            const bool undo = key->matches(QKeySequence::Undo);
            const bool redo =
                key->matches(QKeySequence::Redo) || (control && key->key() == Qt::Key_Y);
            if ((undo && !box->isUndoAvailable()) || (redo && !box->isRedoAvailable())) {
                // Not taken by the box: the window's shortcut runs.
                event->ignore();
                return true;
            }
        }
        if (target >= 0) {
            // Taking the override keeps the box from using the key for itself.
            event->accept();
            if (event->type() == QEvent::KeyPress)
                MoveTo(target);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::SetCaption(QWidget* element, const QString& text)
{
    Q_ASSERT(element);
    if (auto* frame = qobject_cast<Frame*>(element)) {
        frame->SetCaption(text);
    } else if (auto* label = qobject_cast<QLabel*>(element)) {
        // The title and the logbook's name size themselves to their text, within
        // the room they have: the title up to the window's edge, the name up to the logo.
        if (label == Label1)
            FitText(*label, text, width() - label->x()); // the window keeps its size
        else if (label == Label3)
            FitText(*label, text, Image2->x() - label->x());
        else
            label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(element)) {
        FitCaption(*button, text);
    }
}

void MainWindow::Tell(labels::Message message, const QStringList& args)
{
    if (m_ended)
        return; // nobody is there to read it
    const QString text = labels::MessageText(message, m_state.LanguageCode, args);
    const bool failure = !labels::IsNotice(message);
    if (m_commandDepth == 0) {
        m_dialogs.ShowMessage(text);
    } else if (failure || !m_heldFailure) {
        m_heldMessage = text;
        m_heldFailure = failure;
    }
}

bool MainWindow::Tell(const session::Outcome& outcome)
{
    for (const session::Told& told : outcome.told) {
        if (told.message == labels::Message::ImportDone ||
            told.message == labels::Message::DateOrderDone ||
            told.message == labels::Message::InsertBlankDone)
            ShowNotice(m_session.Text(told));
        else
            Tell(told.message, told.args);
    }
    return outcome.done;
}

MainWindow::MessageScope::MessageScope(MainWindow& window) : m_window(window)
{
    ++m_window.m_commandDepth;
}

MainWindow::MessageScope::~MessageScope()
{
    if (--m_window.m_commandDepth > 0 || m_window.m_heldMessage.isEmpty())
        return;
    const QString text = std::exchange(m_window.m_heldMessage, QString());
    m_window.m_heldFailure = false;
    if (!m_window.m_ended)
        m_window.m_dialogs.ShowMessage(text);
}

} // namespace window
