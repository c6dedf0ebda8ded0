// The window's construction, the wiring of its controls, start-up, the labels
// on the controls, the entry keys, and closing.
#include "window/main_window.h"
#include "labels/messages.h"

#include "files/file_names.h"
#include "files/folder_files.h"
#include "labels/defaults.h"
#include "labels/folder_labels.h"
#include "photos/picture_box.h"
#include "platform/dialogs.h"
#include "platform/pictures.h"
#include "platform/qt_language.h"
#include "window/canvas.h"
#include "window/entry_list.h"
#include "window/fitted_text.h"
#include "window/folders.h"
#include "window/form_zoom.h"
#include "window/frame.h"
#include "window/handlers.h"
#include "window/statistics_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QUndoStack>

#include <array>

namespace window {
namespace {

using M = labels::Message;

// The credit line, stored so that character i (from 1) is the byte minus i.
constexpr std::array<unsigned char, 18> CreditBytes = {87,  99,  113, 120, 116, 120, 112, 128, 41,
                                                       126, 112, 109, 122, 46,  65,  64,  67,  72};

QString CreditLine()
{
    QString credit;
    for (std::size_t i = 0; i < CreditBytes.size(); ++i)
        credit += QChar(CreditBytes[i] - static_cast<int>(i + 1));
    return credit;
}

} // namespace

MainWindow::MainWindow(platform::Dialogs& dialogs, platform::Launcher& launcher,
                       const QString& startFolder, QWidget* parent)
    : QMainWindow(parent), m_dialogs(dialogs), m_session(startFolder, QStringLiteral("F")),
      m_ui([this] {
          Controls ui;
          BuildLayout(*this, ui, [this](QChar c) {
              return m_session.Text(M::UnsupportedCharacter, {QString(c)});
          });
          return ui;
      }()),
      m_teller(dialogs, m_session), m_boxes(m_ui, m_session.Book(), m_session),
      m_photos(m_ui, m_teller, m_session),
      m_notice(m_ui, m_session.Book().History(), m_session, *this),
      m_context(*this, m_session, dialogs, launcher, m_ui, m_teller, m_notice, m_boxes, m_photos,
                {[this] { UpdateControls(); }, [this] { ApplyLabels(); },
                 [this](Command command) { return ActionOf(command); },
                 [this](Zoom change) { ChangeZoom(change); }})
{
    // The inside of the window as the layout made it, before the menu bar.
    m_designedWindow = size();
    CreateCommands();
    BuildMenuBar();
    ConnectControls();
}

// The lock is released with the window, after the last save.
MainWindow::~MainWindow()
{
    // The entry number box loses the focus as the widgets go: what it would
    // do then needs the window whole.
    disconnect(m_ui.Record, nullptr, this, nullptr);
}

void MainWindow::ConnectControls()
{
    logbook::Logbook& book = m_session.Book();
    // The boxes show what the model shows; the totals likewise.
    connect(&book, &logbook::Logbook::entryShown, this, [this](const store::Entry& entry) {
        m_boxes.Fill(entry);
        UpdateControls();
    });
    connect(&book, &logbook::Logbook::totalsChanged, this, [this] { m_boxes.ShowTotals(); });
    // The list follows what reaches the files.
    connect(&book, &logbook::Logbook::entriesChanged, this, [this](int first, int last) {
        if (m_context.entryList && m_context.entryList->isVisible())
            m_context.entryList->Model().Update(first, last);
        if (m_context.statistics && m_context.statistics->isVisible()) {
            // Another logbook may have opened.
            m_context.statistics->SetLogbook(m_session.LogbookName(), m_session.EntryFilePath());
            m_context.statistics->RecomputeSoon();
        }
    });

    // The window reacts to what the user does, never to a value the program
    // sets: a scroll bar's actions (a click, a key, the wheel, the thumb let
    // go), a button's or a check box's click.
    connect(m_ui.HScroll1, &QScrollBar::actionTriggered, this, [this](int action) {
        // While the thumb is dragged nothing moves: the entry changes where it
        // is let go (the bar then raises one more move, with the thumb up).
        if (action == QAbstractSlider::SliderMove && m_ui.HScroll1->isSliderDown())
            return;
        m_context.MoveTo(m_ui.HScroll1->sliderPosition());
        // Refused (the label file in the editor): the bar shows the entry shown.
        m_ui.HScroll1->setSliderPosition(m_session.Book().CurrentEntry());
    });
    connect(m_ui.HScroll2, &QScrollBar::actionTriggered, this, [this](int action) {
        // A drag shows the photo where the thumb is let go.
        QScrollBar* const bar = m_ui.HScroll2;
        if (action == QAbstractSlider::SliderMove && bar->isSliderDown())
            return;
        if (m_teller.Ended() || m_context.labelEdit.active || bar->sliderPosition() == bar->value())
            return;
        const Teller::Scope scope(m_teller);
        bar->setValue(bar->sliderPosition());
        m_photos.ShowListedPhoto();
    });
    const auto trigger = [this](QAbstractButton* button, Command command) {
        connect(button, &QAbstractButton::clicked, ActionOf(command), &QAction::trigger);
        m_buttonCommands.push_back({button, ActionOf(command)});
    };
    trigger(m_ui.ImpYN, Command::PrintFlag);
    trigger(m_ui.ImpT, Command::PrintAll);
    trigger(m_ui.Rafrais, Command::Refresh);
    trigger(m_ui.Efface1, Command::EraseMode);
    trigger(m_ui.Check1, Command::LivePhotos);
    trigger(m_ui.OpenFile, Command::AddPhoto);
    trigger(m_ui.Efface, Command::Erase);
    trigger(m_ui.Restore, Command::Restore);
    trigger(m_ui.Rech, Command::Search);
    trigger(m_ui.Impr, Command::Print);
    trigger(m_ui.Command1, Command::Help);
    trigger(m_ui.Command2, Command::SwitchLanguage);
    trigger(m_ui.Command3, Command::Settings);
    trigger(m_ui.VisitBack, Command::BackToLogbook);
    connect(m_ui.Text12, &QLineEdit::returnPressed, ActionOf(Command::Search), &QAction::trigger);
    connect(m_ui.Record, &QLineEdit::returnPressed, ActionOf(Command::GoToTyped),
            &QAction::trigger);
    // Left without Return, the box shows the displayed entry's number again.
    connect(m_ui.Record, &QLineEdit::editingFinished, this, [this] {
        m_ui.Record->setText(EntryBoxes::NumberText(m_session.Book().CurrentEntry()));
    });
    // A double-click on the photo, or Enter once it has the focus, shows it larger.
    m_ui.Image1->setFocusPolicy(Qt::ClickFocus);
    connect(m_ui.Image1, &photos::PictureBox::activated, ActionOf(Command::LargerPhoto),
            &QAction::trigger);
    // The photos' proportions as the user left them (stretched, as the original, at first).
    {
        const bool keep =
            ProgramSettings().value(QStringLiteral("Photos/keepProportions"), false).toBool();
        ActionOf(Command::KeepProportions)->setChecked(keep);
        m_ui.Image1->SetKeepProportions(keep);
    }
    connect(m_ui.Image1, &photos::PictureBox::clicked, ActionOf(Command::ShowPhoto),
            &QAction::trigger);
    connect(m_ui.Image2, &photos::PictureBox::clicked, ActionOf(Command::ChooseLogo),
            &QAction::trigger);
    connect(&m_notice, &Notice::buttonClicked, ActionOf(Command::NoticeButton), &QAction::trigger);
    // The notice speaks of the newest change: the next change or move ends it.
    connect(&book.History(), &QUndoStack::indexChanged, &m_notice, &Notice::Hide);
    connect(&book, &logbook::Logbook::entryShown, &m_notice, &Notice::Hide);
    // Redo's state, as every control's, is written in one place.
    connect(&book.History(), &QUndoStack::canRedoChanged, this, &MainWindow::UpdateControls);
    // A time the user types is read as one when the box is left.
    for (QLineEdit* box : {m_ui.Text2, m_ui.Text3}) {
        connect(box, &QLineEdit::editingFinished, this, [this] {
            if (!m_teller.Ended() && !m_context.labelEdit.active)
                m_boxes.ShowTypedTimes(m_session.Book().WithDuration(m_boxes.Displayed()));
        });
    }
    trigger(m_ui.ReloadNow, Command::ReloadLabels);
    // The print button's menu: printing, the preview and the export.
    m_ui.Impr->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_ui.Impr, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        for (const Command command : {Command::Print, Command::PrintPreview, Command::ExportCsv})
            menu.addAction(ActionOf(command));
        menu.exec(m_ui.Impr->mapToGlobal(at));
    });

    // The entry keys work from every box.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool MainWindow::Start()
{
    m_ui.Label2->setText(CreditLine());
    hide();
    const QString folder = m_session.Files().Folder();
    const files::FolderFiles& names = m_session.Files();
    // The folder's language speaks from the first message on, the lock's
    // included; a new folder speaks the system's language (French, or else English).
    const QString systemLanguage = SystemLanguage();
    const bool newFolder = m_session.ChooseStartLanguage(systemLanguage);
    if (!LockFolder())
        return false;
    // A folder without a language file gets the shipped files it lacks.
    if (newFolder)
        (void)m_context.Tell(m_session.InstallShipped(systemLanguage));
    // A change of both files that a kill interrupted is put back before they open.
    (void)m_context.Tell(m_session.FinishInterruptedChange());
    // Another computer's versions of the folder's files, once: kept, never used.
    (void)m_context.Tell(m_session.LogbookHistory().ConflictNotice());

    // A label file that cannot be read has been told of; the built-in captions stand in.
    (void)m_session.ReadLabels();
    ApplyLabels();
    // The form's size as the user left it (the designed size, at first).
    {
        const QSettings settings = ProgramSettings();
        m_zoom = std::clamp(settings.value(QStringLiteral("Form/zoom"), 1.0).toDouble(),
                            ZoomSteps[0], ZoomSteps[std::size(ZoomSteps) - 1]);
        ActionOf(Command::FitForm)
            ->setChecked(settings.value(QStringLiteral("Form/fitToWindow"), false).toBool());
    }
    show();
    // Laid out once shown, when the menu bar has its height.
    if (m_zoom != 1 || ActionOf(Command::FitForm)->isChecked())
        LayOutForm();
    handlers::EraseMode(m_context);
    m_ui.Text11->setText(QStringLiteral("/  %1").arg(store::EntryCapacity));
    m_ui.HScroll1->setMaximum(store::EntryCapacity - 1);

    const QString background = files::FindInFolder(m_photos.Folder(), QStringLiteral("FOND.JPG"));
    if (files::IsExistingFile(background))
        m_ui.Form1Canvas->SetBackground(QPixmap::fromImage(platform::LoadPicture(background)));
    const QString icon = names.IconFile();
    setWindowIcon(QIcon(files::IsExistingFile(icon) ? icon : labels::BuiltInIconPath()));

    if (const session::Outcome flags = m_session.OpenPrintFlags(); !flags.done) {
        TellNotStarted(flags.status);
        return false;
    }
    if (!OpenFirstLogbook())
        return false;
    (void)m_context.Tell(m_session.RescueLeft());
    // A copy a day in BACKUP; one that cannot be made is told, and the program goes on.
    (void)m_context.Tell(m_session.MakeDailyCopy(QDate::currentDate()));
    RememberFolder(folder);
    // A full logbook says so at once, and offers to start the next one.
    if (!m_session.Book().IsReadOnly() && m_session.Book().IsFull())
        m_context.AskNextLogbook(true);
    UpdateControls();
    return true;
}

bool MainWindow::LockFolder()
{
    // One running copy a folder: a second one would save its stale copy of an
    // entry over what the first saved. The lock of a running copy never goes
    // stale; that of a copy that died on this machine is taken over.
    using Result = session::FolderLock::Result;
    const session::FolderLock::Outcome lock = m_session.Lock();
    switch (lock.result) {
    case Result::Held:
        return true;
    case Result::TakenOver:
        m_teller.Tell(M::LockBrokenTakenOver, {QDir::toNativeSeparators(lock.path)});
        return true;
    case Result::NotAFile:
        // Something else in its place is the user's to remove; meanwhile the
        // logbook opens for reading only.
        m_teller.Tell(M::LockNotAFile, {QDir::toNativeSeparators(lock.path),
                                        m_session.Describe(files::Status::Failure(
                                            files::Problem::NotAFile, lock.path, lock.kind))});
        return true;
    case Result::CannotLock:
        // A folder that cannot hold a lock (read-only media, a protected
        // folder): the logbook opens for reading only.
        return true;
    case Result::OpenElsewhere:
        // Left by another machine (a synced or copied folder): the user knows
        // whether the logbook is still open there.
        return m_dialogs.Confirm(m_session.Text(M::LockedElsewhere, {lock.host})) &&
               m_session.TakeOverLock();
    case Result::OpenHere:
        break;
    }
    m_teller.Tell(M::AlreadyOpen, {QDir::toNativeSeparators(m_session.Files().Folder())});
    return false;
}

bool MainWindow::OpenFirstLogbook()
{
    const session::Outcome opened = m_session.OpenLogbook(0, true);
    // The program cannot go on without it.
    if (!opened.done && opened.told.isEmpty()) {
        TellNotStarted(opened.status);
        return false;
    }
    if (!m_context.Tell(opened))
        return false;
    m_context.AfterChange();
    return true;
}

void MainWindow::TellNotStarted(const files::Status& why)
{
    const QString described = m_session.Describe(why);
    if (m_context.openedFromWindow)
        m_teller.Tell(M::FolderNotOpened,
                      {QDir::toNativeSeparators(m_session.Files().Folder()), described});
    else
        m_teller.Tell(M::StoreUnopened, {described});
}

void MainWindow::ApplyLabels()
{
    const labels::FolderLabels& folder = m_session.Labels();
    // Qt's own dialogs speak the same language (when its translations are installed).
    (void)platform::UseQtLanguage(m_session.Language());
    // Each problem of the folder's files is told once a session.
    for (const labels::Notice& notice : folder.notices)
        (void)m_teller.TellOnce(notice.key, notice.message, notice.args);
    m_photos.ShowLogo(folder.logoFile);

    handlers::EraseMode(m_context);
    FitCaptions();
    m_ui.EditorWaitText->setText(m_session.Text(M::EditorWaiting));
    m_ui.ReloadNow->setText(m_session.Text(M::ReloadNow));
    // The erase box has no caption: its tooltip and accessible name say what it does.
    const QString eraseTip = m_session.Text(M::EraseBoxTip);
    m_ui.Efface1->setToolTip(eraseTip);
    m_ui.Efface1->setAccessibleName(eraseTip);
    m_notice.ApplyLanguage();
    ApplyAccessibleNames();
    ApplyMenuTexts();
    m_context.ApplyFieldKinds();
    m_context.ApplyToViews();
}

void MainWindow::FitCaptions()
{
    const labels::FolderLabels& folder = m_session.Labels();
    const labels::LabelSet& values = folder.values;
    SetCaption(m_ui.Label3, folder.logbookName);
    for (const auto& [line, element] : CaptionedElements(m_ui)) {
        if (line != labels::LogbookNameLine)
            SetCaption(element, values.Line(line));
    }
}

void MainWindow::ApplyAccessibleNames()
{
    const auto text = [this](M message, const QStringList& args = {}) {
        return m_session.Text(message, args);
    };
    // A box is named by its frame's caption; the seven note lines by line.
    const auto caption = [](const QWidget* box) {
        const auto* frame = qobject_cast<const QGroupBox*>(box->parentWidget());
        return frame ? frame->title().trimmed() : QString();
    };
    for (int k = 1; k <= store::FieldsPerEntry; ++k) {
        QLineEdit* const box = m_ui.FieldBoxes[static_cast<std::size_t>(k - 1)];
        box->setAccessibleName(k >= 5 && k <= 11
                                   ? text(M::NameNoteLine, {caption(box), QString::number(k - 4)})
                                   : caption(box));
    }
    for (QLineEdit* box : {m_ui.Total, m_ui.Text14, m_ui.Text15})
        box->setAccessibleName(caption(box));
    m_ui.Text11->setAccessibleName(text(M::NameEntryCount));
    m_ui.Text12->setAccessibleName(text(M::NameSearchText));
    m_ui.HScroll1->setAccessibleName(text(M::NameEntriesBar));
    m_ui.HScroll2->setAccessibleName(text(M::NamePhotosBar));
    m_ui.Image1->setAccessibleName(text(M::NamePhoto));
    m_ui.Image2->setAccessibleName(text(M::NameLogo));
    m_ui.OpenFile->setAccessibleName(text(M::NameAddPhoto));
    // Where the name is not enough, a description says what the control does.
    m_ui.Efface1->setAccessibleDescription(text(M::EraseBoxTip));
    m_ui.Restore->setAccessibleDescription(text(M::DescribeRestore));
    m_ui.ImpT->setAccessibleDescription(text(M::DescribePrintAll));
    m_ui.Record->setAccessibleDescription(text(M::DescribeEntryNumber));
    m_ui.Image1->setAccessibleDescription(text(M::DescribePhoto));
    m_ui.Text8->setAccessibleDescription(text(M::DescribeDuration));
    m_ui.Record->setAccessibleName(
        text(M::NameEntryOf, {QString::number(m_session.Book().CurrentEntry() + 1),
                              QString::number(store::EntryCapacity)}));
}

void MainWindow::SetCaption(QWidget* element, const QString& text)
{
    Q_ASSERT(element);
    if (auto* frame = qobject_cast<Frame*>(element)) {
        frame->SetCaption(text);
    } else if (auto* label = qobject_cast<QLabel*>(element)) {
        // The title and the logbook's name size themselves to their text, within
        // the room they have: the title up to the window's edge, the name up to the logo.
        if (label == m_ui.Label1)
            FitText(*label, text, (m_formRight > 0 ? m_formRight : width()) - label->x());
        else if (label == m_ui.Label3)
            FitText(*label, text, m_ui.Image2->x() - label->x());
        else
            label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(element)) {
        FitCaption(*button, text);
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The list closes with the logbook window.
    const auto accept = [this, event] {
        if (m_context.entryList)
            m_context.entryList->close();
        if (m_context.statistics)
            m_context.statistics->close();
        event->accept();
    };
    const logbook::Logbook& book = m_session.Book();
    if (m_teller.Ended() || !book.IsOpen()) {
        accept();
        return;
    }
    // Saved as a move saves it: the duration of times typed just before is computed first.
    const logbook::SaveOutcome saved =
        m_session.Book().SaveDisplayed(m_boxes.Displayed(), logbook::Leave::WithDuration);
    if (saved.Succeeded() ||
        m_dialogs.Confirm(m_session.Text(M::CloseUnsaved, {m_session.Describe(saved.status)}))) {
        accept();
        return;
    }
    event->ignore();
}

void MainWindow::SaveBeforeEnd()
{
    if (m_teller.Ended() || !m_session.Book().IsOpen())
        return;
    m_teller.End();
    m_session.SaveBeforeEnd(m_boxes.Displayed());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A keystroke ends the notice: its button never undoes what comes after
    // it. Ended by the shortcut check that comes before the key's press, so
    // that a notice the key itself shows (Return or F3 in the search box)
    // stays while the press goes on to the box's parents.
    if (event->type() == QEvent::ShortcutOverride && m_notice.IsShown())
        m_notice.Hide();
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        !m_context.labelEdit.active && !m_teller.Ended()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int current = m_session.Book().CurrentEntry();
        int target = -1;
        const bool control = key->modifiers() == Qt::ControlModifier;
        const bool plain = key->modifiers() == Qt::NoModifier;
        if (plain && key->key() == Qt::Key_PageDown)
            target = current + 1;
        else if (plain && key->key() == Qt::Key_PageUp)
            target = current - 1;
        else if (control && key->key() == Qt::Key_Home)
            target = m_ui.HScroll1->minimum();
        else if (control && key->key() == Qt::Key_End && event->type() == QEvent::KeyPress)
            // The last entry written (the displayed one when it holds typing
            // past the others), not entry 400.
            target = std::max(m_session.Book().LastNotBlank(),
                              m_boxes.Displayed() == store::Entry() ? 0 : current);
        else if (control && key->key() == Qt::Key_End)
            target = m_ui.HScroll1->maximum(); // taken from the box, read on the key press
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
                m_context.MoveTo(target);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::ChangeZoom(Zoom change)
{
    QSettings settings = ProgramSettings();
    if (change == Zoom::Fit) {
        settings.setValue(QStringLiteral("Form/fitToWindow"),
                          ActionOf(Command::FitForm)->isChecked());
    } else {
        // A size the user chooses stands instead of the fitted one.
        m_zoom = NextZoom(m_zoom, change);
        ActionOf(Command::FitForm)->setChecked(false);
        settings.setValue(QStringLiteral("Form/fitToWindow"), false);
        settings.setValue(QStringLiteral("Form/zoom"), m_zoom);
    }
    LayOutForm();
}

void MainWindow::LayOutForm()
{
    QWidget& canvas = *m_ui.Form1Canvas;
    if (m_designedForm.isEmpty())
        m_designedForm = DesignedSize(canvas);
    const bool fit = ActionOf(Command::FitForm)->isChecked();
    // A window smaller than the form scrolls it: the form never shrinks below its size.
    canvas.setMinimumSize(fit ? m_designedWindow
                              : QSize(qRound(m_designedWindow.width() * m_zoom),
                                      qRound(m_designedWindow.height() * m_zoom)));
    if (!fit && !isMaximized() && !isFullScreen()) {
        // The window takes the chosen size; the menu bar keeps its own height.
        const int bar = height() - centralWidget()->height();
        const QSize chosen(qRound(m_designedWindow.width() * m_zoom),
                           qRound(m_designedWindow.height() * m_zoom) + bar);
        // Grown, it stays on its screen as far as it fits there.
        if (const QScreen* const on = screen(); on && isVisible()) {
            const QRect room = on->availableGeometry();
            const QSize frame = chosen + (frameGeometry().size() - size());
            const QPoint at = frameGeometry().topLeft();
            const QPoint kept(
                std::max(room.left(), std::min(at.x(), room.right() + 1 - frame.width())),
                std::max(room.top(), std::min(at.y(), room.bottom() + 1 - frame.height())));
            if (kept != at)
                move(kept);
        }
        resize(chosen);
    }
    const qreal factor = fit ? FitFactor(m_designedForm, canvas.size()) : m_zoom;
    const QPoint offset =
        fit ? QPoint(std::max(0, (canvas.width() - qRound(m_designedForm.width() * factor)) / 2),
                     std::max(0, (canvas.height() - qRound(m_designedForm.height() * factor)) / 2))
            : QPoint();
    if (qFuzzyCompare(factor, m_shownFactor) && offset == m_shownOffset)
        return;
    ScaleForm(canvas, factor, offset);
    m_shownFactor = factor;
    m_shownOffset = offset;
    m_formRight =
        factor == 1 && offset.isNull() ? 0 : offset.x() + qRound(m_designedWindow.width() * factor);
    // The captions fitted again, in the fonts of the new size.
    FitCaptions();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!m_designedForm.isEmpty() && ActionOf(Command::FitForm)->isChecked())
        LayOutForm();
}

void MainWindow::changeEvent(QEvent* event)
{
    // A desktop launcher returns at once: the user is done when they come back.
    CommandContext::LabelEdit& edit = m_context.labelEdit;
    if (event->type() == QEvent::ActivationChange && edit.active && edit.returnsAtOnce) {
        if (!isActiveWindow()) {
            edit.sawDeactivation = true;
        } else if (edit.sawDeactivation) {
            const Teller::Scope scope(m_teller);
            handlers::FinishLabelEdit(m_context);
        }
    }
    QMainWindow::changeEvent(event);
}

} // namespace window
