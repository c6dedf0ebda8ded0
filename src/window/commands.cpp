// The window's commands, declared once: the table, the dispatcher that runs
// them, the menu bar, and the enabled state of every control.
#include "window/main_window.h"

#include "photos/picture_box.h"
#include "window/folders.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

namespace window {
namespace {

using M = labels::Message;

// The menu a command appears in, when any.
enum class MenuOf
{
    None,
    File,
    Edit,
    View,
    Help,
};

struct Placement
{
    const char* name;
    MenuOf menu;
    bool separatorBefore = false;
};

// The menu bar, in order: the commands it shows (their texts are in the command table).
const Placement MenuItems[] = {
    {"NewLogbook", MenuOf::File},
    {"OpenLogbook", MenuOf::File},
    {"OpenFolder", MenuOf::File, true},
    {"Print", MenuOf::File, true},
    {"PrintPreview", MenuOf::File},
    {"PrintWithTotals", MenuOf::File},
    {"ExportCsv", MenuOf::File, true},
    {"ExportXlsx", MenuOf::File},
    {"ImportCsv", MenuOf::File},
    {"RestoreCopy", MenuOf::File, true},
    {"CfgEdt", MenuOf::File, true},
    {"Quit", MenuOf::File, true},
    {"Undo", MenuOf::Edit},
    {"Redo", MenuOf::Edit},
    {"Find", MenuOf::Edit, true},
    {"FindNext", MenuOf::Edit},
    {"GoToEntry", MenuOf::Edit},
    {"Refresh", MenuOf::Edit, true},
    {"Entries", MenuOf::View},
    {"Statistics", MenuOf::View},
    {"SwitchLanguage", MenuOf::View, true},
    {"Help", MenuOf::Help},
    {"About", MenuOf::Help, true},
};

} // namespace

const std::vector<MainWindow::CommandSpec>& MainWindow::CommandTable()
{
    using K = QKeySequence;
    constexpr auto Yes = SaveFirst::Yes;
    constexpr auto No = SaveFirst::No;
    // name, caption (none for a command only its control raises), keys, handler,
    // save first, writes, on during the label edit
    // clang-format off
    static const std::vector<CommandSpec> table = {
        {"Print",          M::MenuPrint,         {K(Qt::CTRL | Qt::Key_P)},             &MainWindow::OnPrint,          Yes, true,  false},
        {"PrintPreview",   M::MenuPrintPreview,  {K(Qt::CTRL | Qt::SHIFT | Qt::Key_P)}, &MainWindow::OnPrintPreview,   Yes, true,  false},
        {"ExportCsv",      M::MenuExportCsv,     {K(Qt::CTRL | Qt::Key_E)},             &MainWindow::OnExportCsv,      Yes, true,  false},
        {"ExportXlsx",     M::MenuExportXlsx,    {},                                    &MainWindow::OnExportXlsx,     Yes, true,  false},
        {"ImportCsv",      M::MenuImportCsv,     {},                                    &MainWindow::OnImportCsv,      Yes, true,  false},
        {"CfgEdt",         M::MenuEditLabels,    {},                                    &MainWindow::OnEditLabels,     Yes, true,  false},
        {"Settings",       M::MenuEditLabels,    {},                                    &MainWindow::OnSettings,       Yes, true,  false},
        {"NewLogbook",     M::MenuNewLogbook,    {K(Qt::CTRL | Qt::Key_N)},             &MainWindow::OnNewLogbook,     Yes, true,  false},
        {"OpenLogbook",    M::MenuOpenLogbook,   {K(Qt::CTRL | Qt::Key_O)},             &MainWindow::OnOpenLogbook,    Yes, true,  false},
        {"OpenFolder",     M::MenuOpenFolder,    {},                                    &MainWindow::OnOpenFolder,     Yes, true,  false},
        {"OpenRecentFolder", std::nullopt,       {},                                    &MainWindow::OnOpenRecentFolder, Yes, true, false},
        {"PrintWithTotals", M::MenuPrintWithTotals, {},                                   &MainWindow::OnPrintWithTotals, No, false, false},
        {"RestoreCopy",    M::MenuRestoreCopy,   {},                                    &MainWindow::OnRestoreCopy,    Yes, true,  false},
        {"Undo",           M::MenuUndo,          {K(Qt::CTRL | Qt::Key_Z)},             &MainWindow::OnUndo,           No,  true,  false},
        {"Redo",           M::MenuRedo,          {K(Qt::CTRL | Qt::Key_Y), K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}, &MainWindow::OnRedo, No, true, false},
        {"Quit",           M::MenuQuit,          {K(Qt::CTRL | Qt::Key_Q)},             &MainWindow::OnQuit,           No,  true,  false},
        {"Find",           M::MenuFind,          {K(Qt::CTRL | Qt::Key_F)},             &MainWindow::OnFocusSearch,    No,  false, false},
        {"FindNext",       M::MenuFindNext,      {K(Qt::Key_F3)},                       &MainWindow::OnSearchAgain,    Yes, true,  false},
        {"Search",         M::MenuFind,          {},                                    &MainWindow::OnSearch,         Yes, true,  false},
        {"GoToEntry",      M::MenuGoToEntry,     {K(Qt::CTRL | Qt::Key_G)},             &MainWindow::OnFocusEntryNumber, No, false, false},
        {"GoToTyped",      M::MenuGoToEntry,     {},                                    &MainWindow::OnEntryNumberTyped, No, true, false},
        {"Refresh",        M::MenuRefresh,       {K(Qt::CTRL | Qt::Key_S)},             &MainWindow::OnRefresh,        No,  true,  false},
        {"SwitchLanguage", M::MenuSwitchLanguage, {},                                   &MainWindow::OnSwitchLanguage, Yes, true,  false},
        {"Entries",        M::MenuEntries,       {K(Qt::CTRL | Qt::Key_L)},             &MainWindow::OnShowEntryList,  No,  false, false},
        {"Statistics",     M::MenuStatistics,    {K(Qt::CTRL | Qt::Key_T)},             &MainWindow::OnShowStatistics, No,  false, false},
        {"Help",           M::MenuHelpContents,  {K(Qt::Key_F1)},                       &MainWindow::OnHelp,           No,  false, true},
        {"About",          M::MenuAbout,         {},                                    &MainWindow::OnAbout,          No,  false, true},
        {"PrintFlag",      std::nullopt,         {},                                    &MainWindow::OnPrintFlag,      No,  true,  false},
        {"PrintAll",       std::nullopt,         {},                                    &MainWindow::OnPrintAll,       No,  true,  false},
        {"EraseMode",      std::nullopt,         {},                                    &MainWindow::OnEraseMode,      No,  false, false},
        {"Erase",          std::nullopt,         {},                                    &MainWindow::OnErase,          No,  true,  false},
        {"Restore",        std::nullopt,         {},                                    &MainWindow::OnRestore,        No,  true,  false},
        {"AddPhoto",       std::nullopt,         {},                                    &MainWindow::OnAddPhoto,       No,  true,  false},
        {"ShowPhoto",      std::nullopt,         {},                                    &MainWindow::ShowEntryPhoto,   No,  false, false},
        {"LivePhotos",     std::nullopt,         {},                                    &MainWindow::OnLivePhotos,     No,  false, false},
        {"ChooseLogo",     std::nullopt,         {},                                    &MainWindow::OnChooseLogo,     No,  false, false},
    };
    // clang-format on
    return table;
}

void MainWindow::CreateCommands()
{
    for (const CommandSpec& spec : CommandTable()) {
        auto* const action = new QAction(this);
        action->setObjectName(QLatin1String(spec.name));
        action->setShortcuts(spec.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // Keys work from anywhere in the window, the menu bar's or not.
        addAction(action);
        connect(action, &QAction::triggered, this, [this, &spec] { Run(spec); });
        m_actions.push_back(action);
    }
    CfgEdt = ActionOf("CfgEdt");
    // The printout's option, a check item remembered in the settings.
    QAction* const totals = ActionOf("PrintWithTotals");
    totals->setCheckable(true);
    totals->setChecked(ProgramSettings().value(QStringLiteral("print/pageTotals")).toBool());
}

void MainWindow::BuildMenuBar()
{
    QMenuBar* const bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    FileMenu = bar->addMenu(QString());
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    EditMenu = bar->addMenu(QString());
    EditMenu->setObjectName(QStringLiteral("EditMenu"));
    ViewMenu = bar->addMenu(QString());
    ViewMenu->setObjectName(QStringLiteral("ViewMenu"));
    HelpMenu = bar->addMenu(QString());
    HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    for (const Placement& item : MenuItems) {
        QMenu* const menu = item.menu == MenuOf::File   ? FileMenu
                            : item.menu == MenuOf::Edit ? EditMenu
                            : item.menu == MenuOf::View ? ViewMenu
                                                        : HelpMenu;
        if (item.separatorBefore)
            menu->addSeparator();
        menu->addAction(ActionOf(item.name));
        // The folders used lately, right after Open folder.
        if (qstrcmp(item.name, "OpenFolder") == 0) {
            RecentMenu = menu->addMenu(QString());
            RecentMenu->setObjectName(QStringLiteral("RecentFolders"));
            connect(FileMenu, &QMenu::aboutToShow, this, &MainWindow::FillRecentFolders);
        }
    }
    ApplyMenuTexts();
    // The form keeps its size; the window grows by the menu bar's height alone.
    resize(width(), height() + bar->sizeHint().height());
}

void MainWindow::ApplyMenuTexts()
{
    const QString& language = m_state.LanguageCode;
    FileMenu->setTitle(labels::MessageText(M::MenuFile, language));
    menuBar()->setAccessibleName(labels::MessageText(M::NameMenuBar, language));
    EditMenu->setTitle(labels::MessageText(M::MenuEdit, language));
    ViewMenu->setTitle(labels::MessageText(M::MenuView, language));
    HelpMenu->setTitle(labels::MessageText(M::MenuHelp, language));
    RecentMenu->setTitle(labels::MessageText(M::MenuRecentFolders, language));
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        QAction* const action = m_actions[i];
        if (const std::optional<labels::Message> caption = CommandTable()[i].caption)
            action->setText(labels::MessageText(*caption, language));
        // A tooltip that says the command's keys.
        QString tip = action->text().remove(QLatin1Char('&'));
        if (!action->shortcuts().isEmpty())
            tip += QStringLiteral(" (") +
                   action->shortcuts().first().toString(QKeySequence::NativeText) +
                   QLatin1Char(')');
        action->setToolTip(tip);
    }
    for (const auto& [button, action] : m_buttonCommands) {
        if (!action->shortcuts().isEmpty())
            button->setToolTip(action->toolTip());
    }
}

QAction* MainWindow::ActionOf(const char* name) const
{
    const auto& table = CommandTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (qstrcmp(table[i].name, name) == 0)
            return m_actions[i];
    }
    qFatal("no command named %s", name);
}

void MainWindow::Run(const CommandSpec& spec)
{
    // Ended from outside, nothing runs; while the label file is in the
    // editor, only the commands that stay on.
    if (m_ended || (m_labelEdit.active && !spec.duringLabelEdit))
        return;
    if (!m_logbook.IsOpen() && spec.writes)
        return;
    const Command command(*this);
    if (spec.save == SaveFirst::Yes) {
        ComputeDuration();
        const logbook::SaveOutcome saved = SaveDisplayedEntry(logbook::Leave::WithDuration);
        if (!saved.Succeeded())
            return;
        // The totals count what was just saved.
        if (saved.wrote)
            m_logbook.ComputeTotals();
    }
    (this->*spec.handler)();
    UpdateControls();
}

void MainWindow::UpdateControls()
{
    // Nothing can be saved in a read-only logbook: nothing can be changed, and
    // no save is ever tried. The same holds for a displayed entry that could
    // not be read. While the label file is edited, nothing else runs but the help.
    const bool editing = m_labelEdit.active;
    const bool readOnly = m_logbook.IsReadOnly();
    const bool locked = readOnly || m_logbook.IsDisplayedEntryUnread();
    for (QLineEdit* box : FieldBoxes) {
        box->setEnabled(!editing);
        if (box != Text8)
            box->setReadOnly(locked);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{
             Text12, HScroll1, HScroll2, Rech, Rafrais, Check1, Impr, Command2, Command3, Image1})
        control->setEnabled(!editing);
    for (QWidget* control : std::initializer_list<QWidget*>{ImpT, Efface1, Image2})
        control->setEnabled(!editing && !readOnly);
    for (QWidget* control : std::initializer_list<QWidget*>{Efface, OpenFile})
        control->setEnabled(!editing && !locked);
    ImpYN->setEnabled(!editing && !locked && !ImpT->isChecked());
    Restore->setEnabled(!editing && !locked && Efface1->isChecked());
    const auto& table = CommandTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        m_actions[i]->setEnabled(!editing || table[i].duringLabelEdit);
    // Undo also takes back typing not yet saved, which it checks when it runs.
    ActionOf("Redo")->setEnabled(!editing && !readOnly && m_logbook.CanRedo());
    // The logbook and its folder, so that two windows on two folders are told apart.
    QString title = m_state.LogbookName + QStringLiteral(" — ") + QDir(m_state.AppDir).dirName();
    if (readOnly)
        title += QStringLiteral(" (") +
                 labels::MessageText(labels::Message::ReadOnlyTitle, m_state.LanguageCode) +
                 QLatin1Char(')');
    setWindowTitle(title + QStringLiteral(" — Vantorix"));
}

} // namespace window
