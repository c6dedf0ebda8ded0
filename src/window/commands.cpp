// The window's commands, declared once: the table, the dispatcher that runs
// them, the menu bar, and the enabled state of every control.
#include "labels/messages.h"
#include "window/main_window.h"

#include "photos/picture_box.h"
#include "window/folders.h"
#include "window/handlers.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

#include <vector>

namespace window {
namespace {

using M = labels::Message;

// What a command does with the displayed entry before its handler runs.
enum class SaveFirst
{
    No,  // the handler leaves the entry itself, or does not leave it
    Yes, // saved, its duration computed; when that fails, told, and the command stops
};

// One row of the command table. CreateCommands turns name and keys into a QAction, ApplyMenuTexts
// sets the caption on it, and Run reads the other members to decide whether the command may start
// and what is saved before its handler is called.
struct CommandSpec
{
    Command command;
    const char* name;                       // the action's objectName
    std::optional<labels::Message> caption; // the menu's text
    QList<QKeySequence> keys;
    // A handler gets nothing but the context, so a command that needs a target finds it in a field
    // set before the trigger, such as moveTarget or recentChosen.
    void (*handler)(CommandContext&);
    SaveFirst save;
    // Run drops such a command while no logbook is open. The flag says nothing of a read-only one.
    bool writes;          // it may write the logbook's files
    bool duringLabelEdit; // it stays on while the label file is in the editor
};

// The menu a command appears in, when any.
enum class MenuOf
{
    None,
    File,
    Edit,
    View,
    Help,
};

// One menu item. A row that leaves out separatorBefore gets false, and the order of the rows
// within a menu is the order on screen.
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
    {Command::Chain, MenuOf::File},
    {Command::BackToLogbook, MenuOf::File},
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
    {Command::Captions, MenuOf::Edit},
    {Command::Entries, MenuOf::View},
    {Command::Statistics, MenuOf::View},
    {Command::KeepProportions, MenuOf::View, true},
    {Command::LargerPhoto, MenuOf::View},
    {Command::FitForm, MenuOf::View, true},
    {Command::ZoomIn, MenuOf::View},
    {Command::ZoomOut, MenuOf::View},
    {Command::ActualSize, MenuOf::View},
    {Command::SwitchLanguage, MenuOf::View, true},
    {Command::Help, MenuOf::Help},
    {Command::About, MenuOf::Help, true},
};

const std::vector<CommandSpec>& CommandTable()
{
    using K = QKeySequence;
    constexpr auto Yes = SaveFirst::Yes;
    constexpr auto No = SaveFirst::No;
    // command, the action's objectName, caption (none for a command only its control raises), keys,
    // handler, save first, writes, on during the label edit
    // clang-format off
    static const std::vector<CommandSpec> table = {
        {Command::Print, "Print",          M::MenuPrint,         {K(Qt::CTRL | Qt::Key_P)},             &handlers::Print,          Yes, true,  false},
        {Command::PrintPreview, "PrintPreview",   M::MenuPrintPreview,  {K(Qt::CTRL | Qt::SHIFT | Qt::Key_P)}, &handlers::PrintPreview,   Yes, true,  false},
        {Command::ExportCsv, "ExportCsv",      M::MenuExportCsv,     {K(Qt::CTRL | Qt::Key_E)},             &handlers::ExportCsv,      Yes, true,  false},
        {Command::ExportXlsx, "ExportXlsx",     M::MenuExportXlsx,    {},                                    &handlers::ExportXlsx,     Yes, true,  false},
        {Command::ImportCsv, "ImportCsv",      M::MenuImportCsv,     {},                                    &handlers::ImportCsv,      Yes, true,  false},
        {Command::CfgEdt, "CfgEdt",         M::MenuEditLabels,    {},                                    &handlers::EditLabels,     Yes, true,  false},
        {Command::Settings, "Settings",       M::MenuEditLabels,    {},                                    &handlers::Settings,       Yes, true,  false},
        {Command::NewLogbook, "NewLogbook",     M::MenuNewLogbook,    {K(Qt::CTRL | Qt::Key_N)},             &handlers::NewLogbook,     Yes, true,  false},
        {Command::OpenLogbook, "OpenLogbook",    M::MenuOpenLogbook,   {K(Qt::CTRL | Qt::Key_O)},             &handlers::OpenLogbook,    Yes, true,  false},
        {Command::OpenFolder, "OpenFolder",     M::MenuOpenFolder,    {},                                    &handlers::OpenFolder,     Yes, true,  false},
        {Command::OpenRecentFolder, "OpenRecentFolder", std::nullopt,       {},                                    &handlers::OpenRecentFolder, Yes, true, false},
        {Command::PrintWithTotals, "PrintWithTotals", M::MenuPrintWithTotals, {},                                   &handlers::PrintWithTotals, No, false, false},
        {Command::RestoreCopy, "RestoreCopy",    M::MenuRestoreCopy,   {},                                    &handlers::RestoreCopy,    Yes, true,  false},
        {Command::Undo, "Undo",           M::MenuUndo,          {K(Qt::CTRL | Qt::Key_Z)},             &handlers::Undo,           No,  true,  false},
        {Command::Redo, "Redo",           M::MenuRedo,          {K(Qt::CTRL | Qt::Key_Y), K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}, &handlers::Redo, No, true, false},
        {Command::Quit, "Quit",           M::MenuQuit,          {K(Qt::CTRL | Qt::Key_Q)},             &handlers::Quit,           No,  true,  false},
        {Command::Find, "Find",           M::MenuFind,          {K(Qt::CTRL | Qt::Key_F)},             &handlers::FocusSearch,    No,  false, false},
        {Command::FindNext, "FindNext",       M::MenuFindNext,      {K(Qt::Key_F3)},                       &handlers::FindNext,    Yes, true,  false},
        {Command::FindPrevious, "FindPrevious", M::MenuFindPrevious, {K(Qt::SHIFT | Qt::Key_F3)},      &handlers::FindPrevious, Yes, true, false},
        {Command::Search, "Search",         M::MenuFind,          {},                                    &handlers::Search,         Yes, true,  false},
        {Command::GoToEntry, "GoToEntry",      M::MenuGoToEntry,     {K(Qt::CTRL | Qt::Key_G)},             &handlers::FocusEntryNumber, No, false, false},
        {Command::GoToTyped, "GoToTyped",      M::MenuGoToEntry,     {},                                    &handlers::GoToTyped, No, true, false},
        {Command::MoveToEntry, "MoveToEntry",    std::nullopt,         {},                                    &handlers::MoveToEntry,    No,  true,  false},
        {Command::GoToFound,    "GoToFound",    std::nullopt,       {},                                    &handlers::GoToFound,      Yes, true,  false},
        {Command::Refresh, "Refresh",        M::MenuRefresh,       {K(Qt::CTRL | Qt::Key_S)},             &handlers::Refresh,        No,  true,  false},
        {Command::DateOrder, "DateOrder",   M::MenuDateOrder,     {},                                    &handlers::DateOrder,      Yes, true,  false},
        {Command::InsertBlank, "InsertBlank", M::MenuInsertBlank,  {},                                    &handlers::InsertBlank,    Yes, true,  false},
        {Command::Fields,      "Fields",      M::MenuFields,       {},                                    &handlers::Fields,         No,  false, false},
        {Command::SwitchLanguage, "SwitchLanguage", M::MenuSwitchLanguage, {},                                   &handlers::SwitchLanguage, Yes, true,  false},
        {Command::Entries, "Entries",        M::MenuEntries,       {K(Qt::CTRL | Qt::Key_L)},             &handlers::Entries,  No,  false, false},
        {Command::Statistics, "Statistics",     M::MenuStatistics,    {K(Qt::CTRL | Qt::Key_T)},             &handlers::Statistics, No,  false, false},
        {Command::Help, "Help",           M::MenuHelpContents,  {K(Qt::Key_F1)},                       &handlers::Help,           No,  false, true},
        {Command::About, "About",          M::MenuAbout,         {},                                    &handlers::About,          No,  false, true},
        {Command::PrintFlag, "PrintFlag",      std::nullopt,         {},                                    &handlers::PrintFlag,      No,  true,  false},
        {Command::PrintAll, "PrintAll",       std::nullopt,         {},                                    &handlers::PrintAll,       No,  true,  false},
        {Command::EraseMode, "EraseMode",      std::nullopt,         {},                                    &handlers::EraseMode,      No,  false, false},
        {Command::Erase, "Erase",          std::nullopt,         {},                                    &handlers::Erase,          No,  true,  false},
        {Command::Restore, "Restore",        std::nullopt,         {},                                    &handlers::Restore,        No,  true,  false},
        {Command::AddPhoto, "AddPhoto",       std::nullopt,         {},                                    &handlers::AddPhoto,       No,  true,  false},
        {Command::ShowPhoto, "ShowPhoto",      std::nullopt,         {},                                    &handlers::ShowPhoto,   No,  false, false},
        {Command::LivePhotos, "LivePhotos",     std::nullopt,         {},                                    &handlers::ShowPhoto,     No,  false, false},
        {Command::ChooseLogo, "ChooseLogo",     std::nullopt,         {},                                    &handlers::ChooseLogo,     No,  false, false},
        {Command::NoticeButton, "NoticeButton", std::nullopt,         {},                                    &handlers::NoticeButton,   No,  true,  false},
        {Command::ReloadLabels, "ReloadLabels", std::nullopt,         {},                                    &handlers::FinishLabelEdit, No, false, true},
        {Command::BackToLogbook, "BackToLogbook", M::MenuBack,       {},                                    &handlers::BackToLogbook,  Yes, true,  false},
        {Command::KeepProportions, "KeepProportions", M::MenuKeepProportions, {},                            &handlers::KeepProportions, No, false, false},
        {Command::LargerPhoto, "LargerPhoto",   M::MenuLargerPhoto,  {},                                    &handlers::LargerPhoto,    No,  false, false},
        {Command::FitForm, "FitForm",           M::MenuFitForm,      {},                                    &handlers::FitForm,        No,  false, false},
        {Command::ZoomIn, "ZoomIn",             M::MenuZoomIn,       {K(K::ZoomIn), K(Qt::CTRL | Qt::Key_Equal)}, &handlers::ZoomIn, No,  false, false},
        {Command::ZoomOut, "ZoomOut",           M::MenuZoomOut,      {K(K::ZoomOut)},                       &handlers::ZoomOut,        No,  false, false},
        {Command::ActualSize, "ActualSize",     M::MenuActualSize,   {K(Qt::CTRL | Qt::Key_0)},             &handlers::ActualSize,     No,  false, false},
        {Command::Captions, "Captions",         M::MenuCaptions,     {},                                    &handlers::Captions,       Yes, true,  false},
        {Command::Chain, "Chain",               M::MenuChain,        {},                                    &handlers::Chain,          Yes, true,  false},
    };
    // clang-format on
    // One row a command, in the order of the enum.
    Q_ASSERT(table.size() == CommandCount);
    for (std::size_t i = 0; i < table.size(); ++i)
        Q_ASSERT(table[i].command == static_cast<Command>(i));
    return table;
}

const CommandSpec& SpecOf(Command command)
{
    return CommandTable()[static_cast<std::size_t>(command)];
}

} // namespace

const char* CommandName(Command command)
{
    return SpecOf(command).name;
}

void MainWindow::CreateCommands()
{
    for (const CommandSpec& spec : CommandTable()) {
        auto* const action = new QAction(this);
        action->setObjectName(QLatin1String(CommandName(spec.command)));
        action->setShortcuts(spec.keys);
        action->setCheckable(spec.command == Command::KeepProportions ||
                             spec.command == Command::FitForm);
        // Quit ends the program from its other windows too (the list, the statistics).
        action->setShortcutContext(spec.command == Command::Quit ? Qt::ApplicationShortcut
                                                                 : Qt::WindowShortcut);
        // Keys work from anywhere in the window, the menu bar's or not.
        addAction(action);
        connect(action, &QAction::triggered, this,
                [this, command = spec.command] { Run(command); });
        m_actions.push_back(action);
    }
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
    EditMenu->setToolTipsVisible(true); // why a command is off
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

// Sets the menu titles, captions and tooltips anew from the session's words, so it can run again
// after a change of language without rebuilding the bar. The menus and the actions must exist by
// then.
void MainWindow::ApplyMenuTexts()
{
    FileMenu->setTitle(m_session.Text(M::MenuFile));
    menuBar()->setAccessibleName(m_session.Text(M::NameMenuBar));
    EditMenu->setTitle(m_session.Text(M::MenuEdit));
    ViewMenu->setTitle(m_session.Text(M::MenuView));
    HelpMenu->setTitle(m_session.Text(M::MenuHelp));
    RecentMenu->setTitle(m_session.Text(M::MenuRecentFolders));
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        QAction* const action = m_actions[i];
        if (const std::optional<labels::Message> caption = CommandTable()[i].caption)
            action->setText(m_session.Text(*caption));
        // A tooltip that says the command's keys.
        QString tip = action->text().remove(QLatin1Char('&'));
        // Only the first key is shown: on Windows a caption "&Redo" gives "Redo (Ctrl+Y)", though
        // Ctrl+Shift+Z works too. The "&" was removed from a copy, so the action's own text keeps
        // its access key.
        if (!action->shortcuts().isEmpty())
            tip += QStringLiteral(" (") +
                   action->shortcuts().first().toString(QKeySequence::NativeText) +
                   QLatin1Char(')');
        action->setToolTip(tip);
    }
    // Comes after the loop above, which made the tooltips copied here. A button whose command has
    // no keys keeps the tooltip it has.
    for (const auto& [button, action] : m_buttonCommands) {
        if (!action->shortcuts().isEmpty())
            button->setToolTip(action->toolTip());
    }
}

void MainWindow::FillRecentFolders()
{
    RecentMenu->clear();
    // Canonical paths compare equal even when a folder was written with ".." or reached through a
    // link. A folder that no longer exists gives an empty path, so it differs from an open folder
    // that exists and stays in the list.
    const QString here = QDir(m_session.Files().Folder()).canonicalPath();
    for (const QString& folder : RecentFolders()) {
        if (QDir(folder).canonicalPath() == here)
            continue;
        QAction* const item = RecentMenu->addAction(QDir::toNativeSeparators(folder));
        // The folder is copied into the lambda, since the loop's variable is gone when the item is
        // clicked. recentChosen is set before the trigger because the handler runs within that
        // call.
        connect(item, &QAction::triggered, this, [this, folder] {
            m_context.recentChosen = folder;
            ActionOf(Command::OpenRecentFolder)->trigger();
        });
    }
    // Greyed out when nothing but the open folder was listed, and during the label edit, when Run
    // would ignore the command anyway.
    RecentMenu->setEnabled(!RecentMenu->isEmpty() && !m_context.labelEdit.active);
}

QAction* MainWindow::ActionOf(Command command) const
{
    return m_actions[static_cast<std::size_t>(command)];
}

void MainWindow::Run(Command command)
{
    const CommandSpec& spec = SpecOf(command);
    // Ended from outside, nothing runs; while the label file is in the
    // editor, only the commands that stay on.
    if (m_teller.Ended() || (m_context.labelEdit.active && !spec.duringLabelEdit))
        return;
    if (!m_session.Book().IsOpen() && spec.writes)
        return;
    const Teller::Scope scope(m_teller);
    // The notice goes at the next change or move (its own button aside): its
    // Undo never takes back a step it did not announce.
    if (spec.writes && command != Command::NoticeButton)
        m_notice.Hide();
    if (spec.save == SaveFirst::Yes) {
        m_boxes.ComputeDuration();
        // The totals count what was just saved: the model recomputes them.
        if (!m_context.SaveDisplayed(logbook::Leave::WithDuration).Succeeded())
            return;
    }
    spec.handler(m_context);
    UpdateControls();
}

void MainWindow::UpdateControls()
{
    // Nothing can be saved in a read-only logbook: nothing can be changed, and
    // no save is ever tried. The same holds for a displayed entry that could
    // not be read. While the label file is edited, nothing else runs but the help.
    const logbook::Logbook& book = m_session.Book();
    const bool editing = m_context.labelEdit.active;
    const bool readOnly = book.IsReadOnly();
    const bool locked = readOnly || book.IsDisplayedEntryUnread();
    for (QLineEdit* box : m_ui.FieldBoxes) {
        box->setEnabled(!editing);
        if (box != m_ui.Text8)
            box->setReadOnly(locked);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_ui.Text12, m_ui.HScroll1, m_ui.HScroll2, m_ui.Rech, m_ui.Rafrais, m_ui.Check1,
             m_ui.Impr, m_ui.Command2, m_ui.Command3, m_ui.Image1})
        control->setEnabled(!editing);
    for (QWidget* control : std::initializer_list<QWidget*>{m_ui.ImpT, m_ui.Efface1, m_ui.Image2})
        control->setEnabled(!editing && !readOnly);
    for (QWidget* control : std::initializer_list<QWidget*>{m_ui.Efface, m_ui.OpenFile})
        control->setEnabled(!editing && !locked);
    m_ui.ImpYN->setEnabled(!editing && !locked && !m_ui.ImpT->isChecked());
    m_ui.Restore->setEnabled(!editing && !locked && m_ui.Efface1->isChecked());
    const auto& table = CommandTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        m_actions[i]->setEnabled(!editing || table[i].duringLabelEdit);
    // Undo also takes back typing not yet saved, which it checks when it runs.
    ActionOf(Command::Redo)->setEnabled(!editing && !readOnly && book.CanRedo());
    // The commands that rewrite the entries are off where nothing can be
    // changed, and say why (the menus show their tooltips).
    const store::EntryStore& store = book.Store();
    const QString refusing = QDir::toNativeSeparators(
        store.IsEntryFileReadOnly() ? store.EntryFilePath() : store.PrintFlagFilePath());
    for (const Command command : {Command::DateOrder, Command::InsertBlank}) {
        QAction* const action = ActionOf(command);
        action->setEnabled(!editing && !locked);
        const QString caption = action->text().remove(QLatin1Char('&'));
        action->setToolTip(readOnly ? m_session.Text(M::ReadOnlyCommandTip, {caption, refusing})
                                    : caption);
    }
    // A visit to another logbook says so, with its way back.
    const bool visiting = m_session.LogbookHistory().IsVisiting();
    ActionOf(Command::BackToLogbook)->setEnabled(!editing && visiting);
    m_ui.VisitBar->setVisible(visiting);
    if (visiting)
        m_ui.VisitText->setText(
            m_session.Text(M::VisitText, {labels::Shortened(m_session.LogbookName()),
                                          labels::Shortened(m_session.LogbookInUse())}));
    m_ui.VisitBack->setText(m_session.Text(M::BackButton));
    m_ui.VisitBack->setToolTip(ActionOf(Command::BackToLogbook)->text().remove(QLatin1Char('&')));
    m_ui.VisitBack->setAccessibleName(m_ui.VisitBack->toolTip());
    m_ui.VisitBack->setEnabled(!editing && visiting);
    // The logbook and its folder, so that two windows on two folders are told apart.
    // The logbook (a visit said), the displayed entry's number in the whole
    // history beside it, and the folder.
    QString name = m_session.LogbookName();
    if (visiting)
        name += QStringLiteral(" (") + m_session.Text(M::VisitTitle) + QLatin1Char(')');
    if (m_boxes.HistoryNumber())
        name =
            m_session.Text(M::TitleWithNumber, {name, QString::number(*m_boxes.HistoryNumber())});
    QString title = name + QStringLiteral(" — ") + QDir(m_session.Files().Folder()).dirName();
    if (readOnly)
        title += QStringLiteral(" (") + m_session.Text(M::ReadOnlyTitle) + QLatin1Char(')');
    setWindowTitle(title + QStringLiteral(" — Vantorix"));
}

} // namespace window
