// Switching the language, handing the label file to a text editor, and the help.
#include "window/main_window.h"

#include "files/file_names.h"
#include "labels/defaults.h"
#include "photos/picture_box.h"
#include "platform/launcher.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>

namespace window {

void MainWindow::OnSwitchLanguage()
{
    const Command command(*this);
    // The language the file names, or the one shown when the file cannot be read.
    const QString languagePath = files::PathInFolder(m_state.AppDir, labels::LanguageFileName);
    labels::LanguageSettings current;
    const QString code = labels::ReadLanguageFile(languagePath, current).Succeeded()
                             ? current.languageCode
                             : m_state.LanguageCode;
    const QString next =
        code.startsWith(QLatin1Char('E')) ? QStringLiteral("F") : QStringLiteral("E");

    // A language without a readable label file is not switched to.
    const QString nextName = labels::LabelFileName(m_state.BaseName, next);
    const QString nextPath = files::FindInFolder(m_state.AppDir, nextName);
    labels::LabelSet probe;
    if (nextPath.isEmpty() || !labels::ReadLabelFile(nextPath, probe, probe).Succeeded()) {
        Tell(labels::Message::LanguageUnavailable,
             {QDir::toNativeSeparators(m_state.AppDir + nextName)});
        return;
    }
    const files::Status written = labels::WriteLanguageFile(languagePath, {next, m_state.LogoFile});
    if (!written.Succeeded()) {
        Tell(labels::Message::SettingNotSaved,
             {labels::DescribeFailure(written, m_state.LanguageCode)});
        return;
    }

    const QString before = m_state.LogbookName;
    // Its label file was read just above.
    (void)LoadLabels();
    if (m_state.LogbookName != before) {
        // The other label file names another logbook: it is opened when it
        // exists; a switch never creates one.
        const QString other = m_state.LogbookName;
        const bool exists =
            labels::IsUsableLogbookName(other) &&
            !files::FindInFolder(m_state.AppDir, labels::EntryFileName(other)).isEmpty();
        if (!exists) {
            KeepLogbookName(before);
            Tell(labels::Message::OtherLogbookMissing,
                 {other, QDir::toNativeSeparators(LabelFilePath())});
        } else if (!OpenOtherLogbook()) {
            KeepLogbookName(before);
        }
    }
    ComputeTotals();
}

void MainWindow::KeepLogbookName(const QString& name)
{
    m_state.LogbookName = name;
    SetCaption(Label3, name);
}

bool MainWindow::OpenOtherLogbook()
{
    // The displayed entry is saved into the logbook it belongs to, and the new
    // logbook shows its entry 1. A save that fails keeps the open logbook.
    HScroll1->setValue(0);
    if (HScroll1->value() != 0)
        return false;
    return OpenLogbook();
}

void MainWindow::OnEditLabels(bool thenComputeTotals)
{
    const Command command(*this);
    HScroll1->setValue(0);
    if (HScroll1->value() != 0)
        return; // the displayed entry could not be saved: it stays
    m_labelEdit.nameBefore = m_state.LogbookName;
    m_labelEdit.thenComputeTotals = thenComputeTotals;
    m_labelEdit.sawDeactivation = false;
    const platform::Launcher::EditorStart started = m_launcher.StartEditor(LabelFilePath(), [this] {
        if (!m_labelEdit.returnsAtOnce)
            FinishLabelEdit();
    });
    if (!started.started) {
        Tell(labels::Message::EditorFailed, {started.error});
        return;
    }
    m_labelEdit.active = true;
    m_labelEdit.returnsAtOnce = started.returnsAtOnce;
    SetCommandsEnabled(false);
    EditorWait->show();
}

void MainWindow::FinishLabelEdit()
{
    if (!m_labelEdit.active)
        return;
    const Command command(*this);
    m_labelEdit.active = false;
    EditorWait->hide();
    SetCommandsEnabled(true);
    // A label file that cannot be read keeps the open logbook.
    if (LoadLabels() && m_state.LogbookName != m_labelEdit.nameBefore) {
        // The new logbook is opened before the old one is closed; when it
        // cannot be, the old one stays open and shown.
        if (!OpenLogbook())
            KeepLogbookName(m_labelEdit.nameBefore);
    } else if (m_state.LogbookName != m_labelEdit.nameBefore) {
        KeepLogbookName(m_labelEdit.nameBefore);
    }
    if (m_labelEdit.thenComputeTotals)
        ComputeTotals();
}

void MainWindow::changeEvent(QEvent* event)
{
    // A desktop launcher returns at once: the user is done when they come back.
    if (event->type() == QEvent::ActivationChange && m_labelEdit.active &&
        m_labelEdit.returnsAtOnce) {
        if (!isActiveWindow())
            m_labelEdit.sawDeactivation = true;
        else if (m_labelEdit.sawDeactivation)
            FinishLabelEdit();
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::SetCommandsEnabled(bool enabled)
{
    // While the label file is being edited, nothing else runs; the help stays.
    for (QLineEdit* box : FieldBoxes)
        box->setEnabled(enabled);
    for (QWidget* control : std::initializer_list<QWidget*>{
             Text12, HScroll1, HScroll2, OpenFile, Efface1, Efface, Rech, Rafrais, ImpT, Check1,
             Impr, Command2, Command3, Image1, Image2})
        control->setEnabled(enabled);
    for (QShortcut* shortcut : m_commandShortcuts)
        shortcut->setEnabled(enabled);
    ImpYN->setEnabled(enabled && !ImpT->isChecked());
    Restore->setEnabled(enabled && Efface1->isChecked());
    if (enabled)
        ApplyReadOnly(); // a read-only logbook keeps its writing controls off
}

void MainWindow::OnHelp()
{
    m_launcher.ShowHelp(labels::HelpPage(m_state.LanguageCode));
}

} // namespace window
