// The window's construction, the wiring of its controls, and closing.
#include "window/main_window.h"

#include "csv/csv_export.h"
#include "files/file_names.h"
#include "files/text_file.h"
#include "labels/messages.h"
#include "photos/picture_box.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>

#include <utility>

namespace window {

MainWindow::MainWindow(platform::Dialogs& dialogs, platform::Launcher& launcher,
                       const QString& startFolder, QWidget* parent)
    : QMainWindow(parent), m_dialogs(dialogs), m_launcher(launcher)
{
    m_state.AppDir = startFolder;
    BuildLayout();
    ConnectActions();
}

// The lock is released with the window, after the last save.
MainWindow::~MainWindow() = default;

void MainWindow::ConnectActions()
{
    // Changes made by the program raise the same actions as the user's: the
    // scroll bars through valueChanged and ImpYN through toggled, each only when
    // the value really changes.
    connect(HScroll1, &QScrollBar::valueChanged, this, &MainWindow::OnEntryScrolled);
    connect(HScroll2, &QScrollBar::valueChanged, this, &MainWindow::ShowListedPhoto);
    connect(ImpYN, &QCheckBox::toggled, this, &MainWindow::OnPrintFlagToggled);
    connect(ImpT, &QCheckBox::toggled, this, &MainWindow::OnPrintAllToggled);
    connect(Rafrais, &QPushButton::clicked, this, &MainWindow::OnRefresh);
    connect(Efface1, &QCheckBox::toggled, this, &MainWindow::ApplyEraseMode);
    connect(Check1, &QCheckBox::clicked, this, &MainWindow::ShowEntryPhoto);
    connect(Image1, &photos::PictureBox::clicked, this, &MainWindow::ShowEntryPhoto);
    connect(Image2, &photos::PictureBox::clicked, this, &MainWindow::OnChooseLogo);
    connect(OpenFile, &QPushButton::clicked, this, &MainWindow::OnAddPhoto);
    connect(Efface, &QPushButton::clicked, this, &MainWindow::OnErase);
    connect(Restore, &QPushButton::clicked, this, &MainWindow::OnRestore);
    connect(Rech, &QPushButton::clicked, this, &MainWindow::OnSearch);
    connect(Text12, &QLineEdit::returnPressed, this, &MainWindow::OnSearch);

    // The usual keys of desktop programs, from anywhere in the window.
    const auto shortcut = [this](const QKeySequence& keys, void (MainWindow::*action)()) {
        auto* const s = new QShortcut(keys, this);
        connect(s, &QShortcut::activated, this, action);
        m_commandShortcuts.append(s);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_F), &MainWindow::OnFocusSearch);
    shortcut(QKeySequence(Qt::Key_F3), &MainWindow::OnSearchAgain);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &MainWindow::OnRefresh);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_P), &MainWindow::OnPrint);
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), &MainWindow::OnPrintPreview);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_E), &MainWindow::OnExportCsv);

    connect(Impr, &QPushButton::clicked, this, &MainWindow::OnPrint);
    connect(Command2, &QPushButton::clicked, this, &MainWindow::OnSwitchLanguage);
    connect(Command3, &QPushButton::clicked, this, [this] { OnEditLabels(true); });
    connect(CfgEdt, &QAction::triggered, this, [this] { OnEditLabels(false); });
    connect(ReloadNow, &QPushButton::clicked, this, &MainWindow::FinishLabelEdit);
    connect(Command1, &QPushButton::clicked, this, &MainWindow::OnHelp);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &MainWindow::OnHelp);
    // The print button's menu: printing, the preview and the export.
    Impr->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Impr, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        const QString& language = m_state.LanguageCode;
        menu.addAction(labels::MessageText(labels::Message::MenuPrint, language), this,
                       &MainWindow::OnPrint);
        menu.addAction(labels::MessageText(labels::Message::MenuPrintPreview, language), this,
                       &MainWindow::OnPrintPreview);
        menu.addAction(labels::MessageText(labels::Message::MenuExportCsv, language), this,
                       &MainWindow::OnExportCsv);
        menu.exec(Impr->mapToGlobal(at));
    });

    // The entry keys work from every box.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_store.IsEntryFileOpen()) {
        event->accept();
        return;
    }
    // Saved as a move saves it: the duration of times typed just before is computed first.
    ComputeDuration();
    const files::Status status = TrySaveEntry();
    if (status.Succeeded() || m_dialogs.Confirm(labels::MessageText(
                                  labels::Message::CloseUnsaved, m_state.LanguageCode,
                                  {labels::DescribeFailure(status, m_state.LanguageCode)}))) {
        event->accept();
        return;
    }
    event->ignore();
}

void MainWindow::SaveBeforeEnd()
{
    if (!m_store.IsEntryFileOpen())
        return;
    ComputeDuration();
    if (TrySaveEntry().Succeeded())
        return;
    const store::Entry entry = DisplayedEntry();
    // Each field under its caption, in the file's own 8-bit text.
    const QStringList captions = csv::Header(m_labels);
    QStringList lines{captions.first() + QStringLiteral(": ") +
                      QString::number(m_state.CurrentEntry + 1)};
    for (int k = 1; k <= store::FieldsPerEntry; ++k)
        lines.append(captions.at(k) + QStringLiteral(": ") + entry.Field(k));
    // Nobody can be told now; the next start tells.
    (void)files::WriteTextLines(RescueFilePath(), lines);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        !m_labelEdit.active) {
        const auto* key = static_cast<QKeyEvent*>(event);
        int target = -1;
        const bool control = key->modifiers() == Qt::ControlModifier;
        const bool plain = key->modifiers() == Qt::NoModifier;
        if (plain && key->key() == Qt::Key_PageDown)
            target = HScroll1->value() + 1;
        else if (plain && key->key() == Qt::Key_PageUp)
            target = HScroll1->value() - 1;
        else if (control && key->key() == Qt::Key_Home)
            target = HScroll1->minimum();
        else if (control && key->key() == Qt::Key_End)
            target = HScroll1->maximum();
        if (target >= 0) {
            // Taking the override keeps the box from using the key for itself.
            event->accept();
            if (event->type() == QEvent::KeyPress)
                HScroll1->setValue(std::clamp(target, HScroll1->minimum(), HScroll1->maximum()));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::SetCaption(QWidget* element, const QString& text)
{
    Q_ASSERT(element);
    if (auto* frame = qobject_cast<QGroupBox*>(element)) {
        frame->setTitle(text);
        frame->update();
    } else if (auto* label = qobject_cast<QLabel*>(element)) {
        label->setText(text);
        if (label == Label1 || label == Label3)
            label->adjustSize(); // these labels size themselves to their text
    } else if (auto* button = qobject_cast<QAbstractButton*>(element)) {
        button->setText(text);
    }
}

void MainWindow::Tell(labels::Message message, const QStringList& args)
{
    const QString text = labels::MessageText(message, m_state.LanguageCode, args);
    if (m_commandDepth > 0)
        m_heldMessage = text;
    else
        m_dialogs.ShowMessage(text);
}

MainWindow::Command::Command(MainWindow& window) : m_window(window)
{
    ++m_window.m_commandDepth;
}

MainWindow::Command::~Command()
{
    if (--m_window.m_commandDepth > 0 || m_window.m_heldMessage.isEmpty())
        return;
    const QString text = std::exchange(m_window.m_heldMessage, QString());
    m_window.m_dialogs.ShowMessage(text);
}

} // namespace window
