// Switching the language, the captions table, handing the label file to a text
// editor, the help and about.
#include "labels/messages.h"
#include "window/handlers.h"

#include "labels/defaults.h"
#include "platform/dialogs.h"
#include "platform/launcher.h"
#include "window/captions_dialog.h"
#include "window/command_context.h"
#include "window/controls.h"
#include "window/photo_pane.h"
#include "window/teller.h"

#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

namespace window::handlers {
namespace {

using M = labels::Message;

// What went wrong with the editor, in the program's own words.
QString EditorProblemText(const CommandContext& c, const platform::Launcher::EditorProblem& problem)
{
    using Kind = platform::Launcher::EditorProblem::Kind;
    switch (problem.kind) {
    case Kind::None:
        break;
    case Kind::AlreadyOpen:
        return c.Text(M::EditorAlreadyOpen);
    case Kind::BadCommand:
        return c.Text(M::EditorBadCommand, {problem.program});
    case Kind::NotStarted:
        return c.Text(M::EditorNotStarted, {problem.program});
    case Kind::Crashed:
        return c.Text(M::EditorCrashed, {problem.program});
    case Kind::ExitCode:
        return c.Text(M::EditorExitCode, {problem.program, QString::number(problem.code)});
    }
    return {};
}

// The label file handed to the editor, from entry 1; the labels are read
// again when the user is done (FinishLabelEdit), and the totals computed
// when thenComputeTotals.
void StartLabelEdit(CommandContext& c, bool thenComputeTotals)
{
    // The displayed entry has been saved by the command, whatever its
    // position; the window then shows entry 1.
    if (c.book.CurrentEntry() != 0) {
        c.photos.CloseBrowser();
        c.ShowEntry(0);
    }
    CommandContext::LabelEdit& edit = c.labelEdit;
    edit.nameBefore = c.session.LogbookInUse();
    edit.thenComputeTotals = thenComputeTotals;
    edit.sawDeactivation = false;
    const platform::Launcher::EditorStart started = c.launcher.StartEditor(
        c.session.Files().LabelFile(c.session.Language()),
        [&c](const platform::Launcher::EditorProblem& problem) {
            // A launcher that returns at once says nothing of the editing,
            // unless it failed: then the user is not coming back from an editor.
            const bool failed = problem.kind != platform::Launcher::EditorProblem::Kind::None;
            if (!c.labelEdit.returnsAtOnce || failed) {
                const Teller::Scope scope(c.teller);
                FinishLabelEdit(c);
                if (failed)
                    c.Tell(M::EditorEndedBadly, {EditorProblemText(c, problem)});
            }
        });
    if (!started.started) {
        c.Tell(M::EditorFailed, {EditorProblemText(c, started.problem)});
        return;
    }
    edit.active = true;
    edit.returnsAtOnce = started.returnsAtOnce;
    c.ui.EditorWait->show();
    c.hooks.updateControls();
}

// After the labels were read again (a language switch, the label file's
// edit): on the window, and another logbook's first entry when the labels
// now name another one.
void AfterLabelsRead(CommandContext& c, const QString& logbookBefore,
                     const session::Outcome& outcome)
{
    c.hooks.applyLabels();
    if (outcome.done && c.session.LogbookName() != logbookBefore) {
        c.photos.CloseBrowser();
        c.AfterChange();
    }
    (void)c.Tell(outcome);
}

} // namespace

void SwitchLanguage(CommandContext& c)
{
    // The displayed entry has been saved by the command, at any position: a
    // switch may open another logbook.
    const QString before = c.session.LogbookName();
    // The other language's captions may name another logbook: the user says
    // which stands, never a silent switch.
    bool keep = false;
    if (const QString other = c.session.LogbookHistory().OtherLanguageLogbook();
        !other.isEmpty() && c.session.FindsLogbook(other)) {
        const QString inUse = labels::Shortened(c.session.LogbookInUse());
        const QString otherFile = QDir::toNativeSeparators(c.session.Files().LabelFile(
            c.session.Language().startsWith(QLatin1Char('E')) ? QStringLiteral("F")
                                                              : QStringLiteral("E")));
        const std::optional<bool> kept = c.dialogs.ChooseOrLeave(
            c.Text(M::LanguageWhichLogbook, {otherFile, labels::Shortened(other), inUse}),
            c.Text(M::KeepThisLogbook, {inUse}),
            c.Text(M::SwitchToOtherLogbook, {labels::Shortened(other)}));
        if (!kept || c.Ended())
            return;
        keep = *kept;
    }
    const session::Outcome switched = c.session.SwitchLanguage(keep);
    AfterLabelsRead(c, before, switched);
}

void EditLabels(CommandContext& c)
{
    StartLabelEdit(c, false);
}

void Settings(CommandContext& c)
{
    StartLabelEdit(c, true);
}

void Captions(CommandContext& c)
{
    std::array<QString, labels::LabelLineCount> elements;
    for (const auto& [line, element] : CaptionedElements(c.ui))
        elements[static_cast<std::size_t>(line - 1)] = element->objectName();
    // The working values: the carried total goes into the grand total; the
    // erase and delete captions are the one button's.
    elements[labels::CarriedTotalLine - 1] = c.ui.Text14->objectName();
    elements[labels::EraseCaptionLine - 1] = c.ui.Efface->objectName();
    elements[labels::DeleteCaptionLine - 1] = c.ui.Efface->objectName();
    CaptionsDialog dialog(c.session, elements, &c.window);
    (void)c.dialogs.Run(dialog);
    if (c.Ended() || !dialog.Saved())
        return;
    c.hooks.applyLabels();
    (void)c.Tell(*dialog.Saved());
}

void FinishLabelEdit(CommandContext& c)
{
    CommandContext::LabelEdit& edit = c.labelEdit;
    if (!edit.active)
        return;
    edit.active = false;
    c.ui.EditorWait->hide();
    c.hooks.updateControls();
    const QString shownBefore = c.session.LogbookName();
    AfterLabelsRead(c, shownBefore,
                    c.session.AfterLabelEdit(edit.nameBefore, edit.thenComputeTotals));
}

void Help(CommandContext& c)
{
    c.launcher.ShowHelp(labels::HelpPage(c.session.Language()));
}

void About(CommandContext& c)
{
    c.dialogs.ShowAbout(c.Text(M::AboutTitle),
                        c.Text(M::AboutText, {QStringLiteral(VANTORIX_VERSION)}));
}

void Quit(CommandContext& c)
{
    c.window.close();
}

} // namespace window::handlers
