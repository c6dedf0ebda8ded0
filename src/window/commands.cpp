// The window's commands, declared once: the table, the dispatcher that runs
// them, the menu bar, and the enabled state of every control.
#include "window/main_window.h"

#include "window/commands.h"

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
    Command command;
    MenuOf menu;
    bool separatorBefore = false;
};

// The menu bar, in order: the commands it shows (their texts are in the command table).
const Placement MenuItems[] = {
    {Command::NewLogbook, MenuOf::File},
    {Command::OpenLogbook, MenuOf::File},
    {Command::OpenFolder, MenuOf::File, true},
    {Command::Print, MenuOf::File, true},
    {Command::PrintPreview, MenuOf::File},
    {Command::PrintWithTotals, MenuOf::File},
    {Command::ExportCsv, MenuOf::File, true},
    {Command::ExportXlsx, MenuOf::File},
    {Command::ImportCsv, MenuOf::File},
    {Command::RestoreCopy, MenuOf::File, true},
    {Command::CfgEdt, MenuOf::File, true},
    {Command::Quit, MenuOf::File, true},
    {Command::Undo, MenuOf::Edit},
    {Command::Redo, MenuOf::Edit},
    {Command::Find, MenuOf::Edit, true},
    {Command::FindNext, MenuOf::Edit},
    {Command::FindPrevious, MenuOf::Edit},
    {Command::GoToEntry, MenuOf::Edit},
    {Command::Refresh, MenuOf::Edit, true},
    {Command::DateOrder, MenuOf::Edit},
    {Command::InsertBlank, MenuOf::Edit},
    {Command::Fields, MenuOf::Edit, true},
    {Command::Entries, MenuOf::View},
    {Command::Statistics, MenuOf::View},
    {Command::SwitchLanguage, MenuOf::View, true},
    {Command::Help, MenuOf::Help},
    {Command::About, MenuOf::Help, true},
};

} // namespace

const char* CommandName(Command command)
{
    return MainWindow::CommandTable()[static_cast<std::size_t>(command)].name;
}

const std::vector<MainWindow::CommandSpec>& MainWindow::CommandTable()
{
    using K = QKeySequence;
    constexpr auto Yes = SaveFirst::Yes;
    constexpr auto No = SaveFirst::No;
    // command, the action's objectName, caption (none for a command only its control raises), keys,
    // handler, save first, writes, on during the label edit
    // clang-format off
    static const std::vector<CommandSpec> table = {
        {Command::Print, "Print",          M::MenuPrint,         {K(Qt::CTRL | Qt::Key_P)},             &MainWindow::OnPrint,          Yes, true,  false},
        {Command::PrintPreview, "PrintPreview",   M::MenuPrintPreview,  {K(Qt::CTRL | Qt::SHIFT | Qt::Key_P)}, &MainWindow::OnPrintPreview,   Yes, true,  false},
        {Command::ExportCsv, "ExportCsv",      M::MenuExportCsv,     {K(Qt::CTRL | Qt::Key_E)},             &MainWindow::OnExportCsv,      Yes, true,  false},
        {Command::ExportXlsx, "ExportXlsx",     M::MenuExportXlsx,    {},                                    &MainWindow::OnExportXlsx,     Yes, true,  false},
        {Command::ImportCsv, "ImportCsv",      M::MenuImportCsv,     {},                                    &MainWindow::OnImportCsv,      Yes, true,  false},
        {Command::CfgEdt, "CfgEdt",         M::MenuEditLabels,    {},                                    &MainWindow::OnEditLabels,     Yes, true,  false},
        {Command::Settings, "Settings",       M::MenuEditLabels,    {},                                    &MainWindow::OnSettings,       Yes, true,  false},
        {Command::NewLogbook, "NewLogbook",     M::MenuNewLogbook,    {K(Qt::CTRL | Qt::Key_N)},             &MainWindow::OnNewLogbook,     Yes, true,  false},
        {Command::OpenLogbook, "OpenLogbook",    M::MenuOpenLogbook,   {K(Qt::CTRL | Qt::Key_O)},             &MainWindow::OnOpenLogbook,    Yes, true,  false},
        {Command::OpenFolder, "OpenFolder",     M::MenuOpenFolder,    {},                                    &MainWindow::OnOpenFolder,     Yes, true,  false},
        {Command::OpenRecentFolder, "OpenRecentFolder", std::nullopt,       {},                                    &MainWindow::OnOpenRecentFolder, Yes, true, false},
        {Command::PrintWithTotals, "PrintWithTotals", M::MenuPrintWithTotals, {},                                   &MainWindow::OnPrintWithTotals, No, false, false},
        {Command::RestoreCopy, "RestoreCopy",    M::MenuRestoreCopy,   {},                                    &MainWindow::OnRestoreCopy,    Yes, true,  false},
        {Command::Undo, "Undo",           M::MenuUndo,          {K(Qt::CTRL | Qt::Key_Z)},             &MainWindow::OnUndo,           No,  true,  false},
        {Command::Redo, "Redo",           M::MenuRedo,          {K(Qt::CTRL | Qt::Key_Y), K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}, &MainWindow::OnRedo, No, true, false},
        {Command::Quit, "Quit",           M::MenuQuit,          {K(Qt::CTRL | Qt::Key_Q)},             &MainWindow::OnQuit,           No,  true,  false},
        {Command::Find, "Find",           M::MenuFind,          {K(Qt::CTRL | Qt::Key_F)},             &MainWindow::OnFocusSearch,    No,  false, false},
        {Command::FindNext, "FindNext",       M::MenuFindNext,      {K(Qt::Key_F3)},                       &MainWindow::OnSearchAgain,    Yes, true,  false},
        {Command::FindPrevious, "FindPrevious", M::MenuFindPrevious, {K(Qt::SHIFT | Qt::Key_F3)},      &MainWindow::OnSearchBackAgain, Yes, true, false},
        {Command::Search, "Search",         M::MenuFind,          {},                                    &MainWindow::OnSearch,         Yes, true,  false},
        {Command::GoToEntry, "GoToEntry",      M::MenuGoToEntry,     {K(Qt::CTRL | Qt::Key_G)},             &MainWindow::OnFocusEntryNumber, No, false, false},
        {Command::GoToTyped, "GoToTyped",      M::MenuGoToEntry,     {},                                    &MainWindow::OnEntryNumberTyped, No, true, false},
        {Command::MoveToEntry, "MoveToEntry",    std::nullopt,         {},                                    &MainWindow::OnMoveToEntry,    No,  true,  false},
        {Command::GoToFound,    "GoToFound",    std::nullopt,       {},                                    &MainWindow::OnGoToFound,      Yes, true,  false},
        {Command::Refresh, "Refresh",        M::MenuRefresh,       {K(Qt::CTRL | Qt::Key_S)},             &MainWindow::OnRefresh,        No,  true,  false},
        {Command::DateOrder, "DateOrder",   M::MenuDateOrder,     {},                                    &MainWindow::OnDateOrder,      Yes, true,  false},
        {Command::InsertBlank, "InsertBlank", M::MenuInsertBlank,  {},                                    &MainWindow::OnInsertBlank,    Yes, true,  false},
        {Command::Fields,      "Fields",      M::MenuFields,       {},                                    &MainWindow::OnFields,         No,  false, false},
        {Command::SwitchLanguage, "SwitchLanguage", M::MenuSwitchLanguage, {},                                   &MainWindow::OnSwitchLanguage, Yes, true,  false},
        {Command::Entries, "Entries",        M::MenuEntries,       {K(Qt::CTRL | Qt::Key_L)},             &MainWindow::OnShowEntryList,  No,  false, false},
        {Command::Statistics, "Statistics",     M::MenuStatistics,    {K(Qt::CTRL | Qt::Key_T)},             &MainWindow::OnShowStatistics, No,  false, false},
        {Command::Help, "Help",           M::MenuHelpContents,  {K(Qt::Key_F1)},                       &MainWindow::OnHelp,           No,  false, true},
        {Command::About, "About",          M::MenuAbout,         {},                                    &MainWindow::OnAbout,          No,  false, true},
        {Command::PrintFlag, "PrintFlag",      std::nullopt,         {},                                    &MainWindow::OnPrintFlag,      No,  true,  false},
        {Command::PrintAll, "PrintAll",       std::nullopt,         {},                                    &MainWindow::OnPrintAll,       No,  true,  false},
        {Command::EraseMode, "EraseMode",      std::nullopt,         {},                                    &MainWindow::OnEraseMode,      No,  false, false},
        {Command::Erase, "Erase",          std::nullopt,         {},                                    &MainWindow::OnErase,          No,  true,  false},
        {Command::Restore, "Restore",        std::nullopt,         {},                                    &MainWindow::OnRestore,        No,  true,  false},
        {Command::AddPhoto, "AddPhoto",       std::nullopt,         {},                                    &MainWindow::OnAddPhoto,       No,  true,  false},
        {Command::ShowPhoto, "ShowPhoto",      std::nullopt,         {},                                    &MainWindow::ShowEntryPhoto,   No,  false, false},
        {Command::LivePhotos, "LivePhotos",     std::nullopt,         {},                                    &MainWindow::OnLivePhotos,     No,  false, false},
        {Command::ChooseLogo, "ChooseLogo",     std::nullopt,         {},                                    &MainWindow::OnChooseLogo,     No,  false, false},
    };
    // clang-format on
    // One row a command, in the order of the enum.
    Q_ASSERT(table.size() == CommandCount);
    for (std::size_t i = 0; i < table.size(); ++i)
        Q_ASSERT(table[i].command == static_cast<Command>(i));
    return table;
}

void MainWindow::CreateCommands()
{
    for (const CommandSpec& spec : CommandTable()) {
        auto* const action = new QAction(this);
        action->setObjectName(QLatin1String(CommandName(spec.command)));
        action->setShortcuts(spec.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // Keys work from anywhere in the window, the menu bar's or not.
        addAction(action);
        connect(action, &QAction::triggered, this, [this, &spec] { Run(spec); });
        m_actions.push_back(action);
    }
    CfgEdt = ActionOf(Command::CfgEdt);
    // The printout's option, a check item remembered in the settings.
    QAction* const totals = ActionOf(Command::PrintWithTotals);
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
        menu->addAction(ActionOf(item.command));
        // The folders used lately, right after Open folder.
        if (item.command == Command::OpenFolder) {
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

QAction* MainWindow::ActionOf(Command command) const
{
    return m_actions[static_cast<std::size_t>(command)];
}

void MainWindow::MoveTo(int position)
{
    m_moveTarget = position;
    ActionOf(Command::MoveToEntry)->trigger();
}

void MainWindow::OnMoveToEntry()
{
    GoTo(std::clamp(m_moveTarget, HScroll1->minimum(), HScroll1->maximum()));
    // The bar takes the position of the entry shown: the target, or the entry
    // kept when its save failed.
    HScroll1->setSliderPosition(m_logbook.CurrentEntry());
}

void MainWindow::Run(const CommandSpec& spec)
{
    // Ended from outside, nothing runs; while the label file is in the
    // editor, only the commands that stay on.
    if (m_ended || (m_labelEdit.active && !spec.duringLabelEdit))
        return;
    if (!m_logbook.IsOpen() && spec.writes)
        return;
    const MessageScope scope(*this);
    if (spec.save == SaveFirst::Yes) {
        ComputeDuration();
        // The totals count what was just saved: the model recomputes them.
        if (!SaveDisplayedEntry(logbook::Leave::WithDuration).Succeeded())
            return;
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
    ActionOf(Command::Redo)->setEnabled(!editing && !readOnly && m_logbook.CanRedo());
    // The logbook and its folder, so that two windows on two folders are told apart.
    QString title = m_state.LogbookName + QStringLiteral(" — ") + QDir(m_state.AppDir).dirName();
    if (readOnly)
        title += QStringLiteral(" (") +
                 labels::MessageText(labels::Message::ReadOnlyTitle, m_state.LanguageCode) +
                 QLatin1Char(')');
    setWindowTitle(title + QStringLiteral(" — Vantorix"));
}

} // namespace window
