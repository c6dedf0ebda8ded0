// Switching the language, handing the label file to a text editor, and the help.
#include "window/main_window.h"

#include <QFileInfo>

#include "files/folder_files.h"
#include "window/placement.h"

#include "files/file_names.h"
#include "labels/defaults.h"
#include "labels/folder_labels.h"
#include "photos/picture_box.h"
#include "platform/dialogs.h"
#include "platform/launcher.h"
#include "window/entry_list.h"
#include "window/statistics_window.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace window {

void MainWindow::OnSwitchLanguage()
{
    // The displayed entry has been saved by the command, at any position: a
    // switch may open another logbook.
    const QString before = m_state.LogbookName;
    const session::Outcome switched = m_session.SwitchLanguage();
    (void)ApplyLabels();
    if (switched.done && m_state.LogbookName != before) {
        HScroll2->hide();
        UpdateControls();
        ShowEntryPhoto();
    }
    (void)Tell(switched);
}

QString MainWindow::EditorProblemText(const platform::Launcher::EditorProblem& problem) const
{
    using Kind = platform::Launcher::EditorProblem::Kind;
    using M = labels::Message;
    const QString& language = m_state.LanguageCode;
    switch (problem.kind) {
    case Kind::None:
        break;
    case Kind::AlreadyOpen:
        return labels::MessageText(M::EditorAlreadyOpen, language);
    case Kind::BadCommand:
        return labels::MessageText(M::EditorBadCommand, language, {problem.program});
    case Kind::NotStarted:
        return labels::MessageText(M::EditorNotStarted, language, {problem.program});
    case Kind::Crashed:
        return labels::MessageText(M::EditorCrashed, language, {problem.program});
    case Kind::ExitCode:
        return labels::MessageText(M::EditorExitCode, language,
                                   {problem.program, QString::number(problem.code)});
    }
    return {};
}

void MainWindow::OnEditLabels()
{
    StartLabelEdit(false);
}

void MainWindow::OnSettings()
{
    StartLabelEdit(true);
}

void MainWindow::StartLabelEdit(bool thenComputeTotals)
{
    // The displayed entry has been saved by the command, whatever its
    // position; the window then shows entry 1.
    if (m_logbook.CurrentEntry() != 0) {
        HScroll2->hide();
        HScroll2->setValue(0);
        ShowEntry(0);
    }
    m_labelEdit.nameBefore = m_state.LogbookName;
    m_labelEdit.thenComputeTotals = thenComputeTotals;
    m_labelEdit.sawDeactivation = false;
    const platform::Launcher::EditorStart started = m_launcher.StartEditor(
        LabelFilePath(), [this](const platform::Launcher::EditorProblem& problem) {
            // A launcher that returns at once says nothing of the editing,
            // unless it failed: then the user is not coming back from an editor.
            const bool failed = problem.kind != platform::Launcher::EditorProblem::Kind::None;
            if (!m_labelEdit.returnsAtOnce || failed) {
                const MessageScope scope(*this);
                FinishLabelEdit();
                if (failed)
                    Tell(labels::Message::EditorEndedBadly, {EditorProblemText(problem)});
            }
        });
    if (!started.started) {
        Tell(labels::Message::EditorFailed, {EditorProblemText(started.problem)});
        return;
    }
    m_labelEdit.active = true;
    m_labelEdit.returnsAtOnce = started.returnsAtOnce;
    EditorWait->show();
    UpdateControls();
}

void MainWindow::FinishLabelEdit()
{
    if (!m_labelEdit.active)
        return;
    m_labelEdit.active = false;
    EditorWait->hide();
    UpdateControls();
    const QString shownBefore = m_state.LogbookName;
    const session::Outcome after =
        m_session.AfterLabelEdit(m_labelEdit.nameBefore, m_labelEdit.thenComputeTotals);
    (void)ApplyLabels();
    if (after.done && m_state.LogbookName != shownBefore) {
        HScroll2->hide();
        UpdateControls();
        ShowEntryPhoto();
    }
    (void)Tell(after);
}

void MainWindow::changeEvent(QEvent* event)
{
    // A desktop launcher returns at once: the user is done when they come back.
    if (event->type() == QEvent::ActivationChange && m_labelEdit.active &&
        m_labelEdit.returnsAtOnce) {
        if (!isActiveWindow())
            m_labelEdit.sawDeactivation = true;
        else if (m_labelEdit.sawDeactivation) {
            const MessageScope scope(*this);
            FinishLabelEdit();
        }
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::OnHelp()
{
    m_launcher.ShowHelp(labels::HelpPage(m_state.LanguageCode));
}

void MainWindow::OnAbout()
{
    m_dialogs.ShowAbout(labels::MessageText(labels::Message::AboutTitle, m_state.LanguageCode),
                        labels::MessageText(labels::Message::AboutText, m_state.LanguageCode,
                                            {QStringLiteral(VANTORIX_VERSION)}));
}

void MainWindow::OnQuit()
{
    close();
}

void MainWindow::OnShowEntryList()
{
    if (!m_entryList) {
        m_entryList = new EntryList(
            m_logbook.Store(),
            [this](const QString& logbook, int position) {
                if (logbook.isEmpty())
                    MoveTo(position);
                else
                    OpenLogbookAt(logbook, position);
            },
            [this] {
                std::vector<logbook::EntryTableModel::ChainPart> chain;
                // The open one is the file the store reads, whatever the
                // labels say while another logbook opens.
                const QString open = QFileInfo(m_logbook.Store().EntryFilePath()).fileName();
                for (const session::Session::ChainLink& link : m_session.Chain())
                    chain.push_back(
                        {link.name, link.entryFile,
                         QFileInfo(link.entryFile).fileName().compare(open, Qt::CaseInsensitive) ==
                             0});
                return chain;
            },
            this);
        ApplyEntryListLanguage();
        PlaceBeside(*m_entryList, *this);
    }
    // Read whole when shown; while it is shown, only the entries that change.
    m_entryList->Reload();
    m_entryList->show();
    m_entryList->raise();
    m_entryList->activateWindow();
}

void MainWindow::ApplyEntryListLanguage()
{
    if (!m_entryList)
        return;
    const QString& language = m_state.LanguageCode;
    m_entryList->SetLanguage(
        m_labels, language,
        labels::MessageText(labels::Message::EntryListTitle, language, {m_state.LogbookName}));
    m_entryList->SetFieldKinds(m_session.FieldKinds());
}

void MainWindow::OnShowStatistics()
{
    if (!m_statistics) {
        m_statistics = new StatisticsWindow(m_dialogs, this);
        ApplyStatisticsSource();
        PlaceBeside(*m_statistics, *this);
    } else {
        m_statistics->Recompute();
    }
    m_statistics->show();
    m_statistics->raise();
    m_statistics->activateWindow();
}

void MainWindow::ApplyStatisticsSource()
{
    if (!m_statistics)
        return;
    m_statistics->SetSource({m_state.AppDir, m_state.LogbookName, m_logbook.Store().EntryFilePath(),
                             m_labels, m_state.LanguageCode, m_session.FieldKinds()});
}

} // namespace window
