// Logbooks over the years: starting the next one, opening another of the
// folder, and the question a full logbook asks.
#include "window/main_window.h"

#include "files/file_names.h"
#include "files/folder_files.h"
#include "labels/folder_labels.h"
#include "labels/folder_settings.h"
#include "logbook/summary.h"
#include "platform/dialogs.h"
#include "store/backup.h"
#include "window/folders.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>

namespace window {
namespace {

using M = labels::Message;

} // namespace

bool MainWindow::SwitchLogbook(const QString& name, const QString& carried)
{
    const session::Outcome switched = m_session.SwitchLogbook(name, carried);
    // The labels were read again, whether the switch was made or put back.
    (void)ApplyLabels();
    if (switched.done) {
        HideNotice();
        HScroll2->hide();
        UpdateControls();
        ShowEntryPhoto();
    }
    return Tell(switched);
}

void MainWindow::OnNewLogbook()
{
    const QString& language = m_state.LanguageCode;
    const int selected = m_logbook.Store().CountPrintFlags();
    platform::Dialogs::Form form;
    form.title = labels::MessageText(M::NewLogbookTitle, language);
    form.explanation = labels::MessageText(M::NewLogbookExplanation, language,
                                           {labels::Shortened(m_state.LogbookName)});
    if (selected > 0)
        form.explanation +=
            QStringLiteral("\n\n") +
            labels::MessageText(M::NewLogbookClearsFlags, language, {QString::number(selected)});
    form.captions = {labels::MessageText(M::CaptionLogbookName, language),
                     labels::MessageText(M::CaptionCarriedTotal, language)};
    // Earlier logbooks' hours carry on: the grand total of the open one.
    form.values = {m_session.NextLogbookName(), m_logbook.Totals().grandTotal.trimmed()};
    form.acceptText = labels::MessageText(M::CreateButton, language);
    form.refusal = [this](const QStringList& values) {
        if (QString why = m_session.NameRefusal(values.value(0), false); !why.isEmpty())
            return why;
        if (!session::Session::IsCarriedTotal(values.value(1).trimmed()))
            return labels::MessageText(M::CarriedTotalUnreadable, m_state.LanguageCode);
        return QString();
    };
    const std::optional<QStringList> values = m_dialogs.AskValues(form);
    if (!values || m_ended)
        return;
    (void)SwitchLogbook(values->at(0), values->at(1).trimmed());
}

void MainWindow::OnOpenLogbook()
{
    const QString& language = m_state.LanguageCode;
    // Every entry file of the folder, whatever the case of its name.
    QStringList names;
    platform::Dialogs::Table table;
    for (const session::Session::LogbookRow& row : m_session.Logbooks()) {
        const logbook::Summary& summary = row.summary;
        const bool read = summary.status.Succeeded();
        names.append(row.name);
        table.rows.append({row.name,
                           read ? QString::number(summary.entriesUsed)
                                : labels::MessageText(M::CopyUnread, language),
                           summary.firstOfFirst, summary.firstOfLast,
                           read ? summary.total : QString()});
    }
    table.title = labels::MessageText(M::OpenLogbookTitle, language);
    table.explanation = labels::MessageText(M::OpenLogbookExplanation, language,
                                            {QDir::toNativeSeparators(m_state.AppDir)});
    table.headers = labels::MessageText(M::LogbookHeaders, language).split(QLatin1Char('|'));
    table.chooseText = labels::MessageText(M::OpenButton, language);
    const int chosen = m_dialogs.ChooseRow(table);
    if (chosen < 0 || m_ended)
        return;
    const QString name = names[chosen];
    if (name == m_state.LogbookName)
        return; // already open
    if (const QString why = m_session.NameRefusal(name, true); !why.isEmpty()) {
        m_dialogs.ShowMessage(why);
        return;
    }
    // A carried total belongs to a logbook; the label file holds only one.
    platform::Dialogs::Form form;
    form.title = labels::MessageText(M::CarriedTotalTitle, language, {labels::Shortened(name)});
    form.explanation =
        labels::MessageText(M::CarriedTotalExplanation, language, {labels::Shortened(name)});
    form.captions = {labels::MessageText(M::CaptionCarriedTotal, language)};
    // The carried total kept for that logbook, else the open one's.
    form.values = {labels::KeptCarriedTotal(m_state.AppDir, name)
                       .value_or(m_logbook.CarriedTotal())
                       .trimmed()};
    form.acceptText = labels::MessageText(M::OpenButton, language);
    form.refusal = [this](const QStringList& values) {
        return session::Session::IsCarriedTotal(values.value(0).trimmed())
                   ? QString()
                   : labels::MessageText(M::CarriedTotalUnreadable, m_state.LanguageCode);
    };
    const std::optional<QStringList> values = m_dialogs.AskValues(form);
    if (!values || m_ended)
        return;
    if (!SwitchLogbook(name, values->at(0).trimmed()))
        return;
    // Opened anew after the next logbook was declined for it: a full one asks again.
    if (labels::LogbookSetting(m_state.AppDir, name, labels::NextLogbookDeclinedKey) !=
        QLatin1String("1"))
        return;
    if (const files::Status kept = labels::KeepLogbookSetting(
            m_state.AppDir, name, labels::NextLogbookDeclinedKey, QStringLiteral("0"));
        !kept.Succeeded()) {
        Tell(M::SettingNotSaved, {labels::DescribeFailure(kept, m_state.LanguageCode)});
        return;
    }
    m_fullAsked = false;
    if (!m_logbook.IsReadOnly() && m_logbook.IsFull())
        AskNextLogbook(false);
}

void MainWindow::OnOpenFolder()
{
    const QString chosen = m_dialogs.ChooseFolder(
        labels::MessageText(M::OpenFolderTitle, m_state.LanguageCode), m_state.AppDir);
    if (!chosen.isEmpty() && !m_ended)
        OpenFolder(chosen);
}

void MainWindow::OnOpenRecentFolder()
{
    OpenFolder(std::exchange(m_recentChosen, QString()));
}

void MainWindow::OpenFolder(const QString& folder)
{
    if (folder.isEmpty() || !m_folderOpener ||
        QDir(folder).canonicalPath() == QDir(m_state.AppDir).canonicalPath())
        return;
    // A home folder without a logbook is never filled with one.
    if (QDir(folder).canonicalPath() == QDir::home().canonicalPath() && !HoldsLogbook(folder)) {
        Tell(M::FolderNotOpened,
             {QDir::toNativeSeparators(folder),
              labels::MessageText(M::HomeFolderRefused, m_state.LanguageCode,
                                  {QDir::toNativeSeparators(ProposedFolder(QDir::homePath()))})});
        return;
    }
    // Never a file, nor the copies' or photos' folder of a logbook: opening
    // one would fill it with a logbook's files.
    const QFileInfo chosen(folder);
    QString refusal;
    if (chosen.exists() && !chosen.isDir()) {
        refusal = labels::MessageText(M::FolderNotAFolder, m_state.LanguageCode);
    } else if (const QString name = chosen.fileName();
               (name.compare(files::names::BackupFolder, Qt::CaseInsensitive) == 0 ||
                name.compare(files::names::PhotoFolder, Qt::CaseInsensitive) == 0) &&
               HoldsLogbook(chosen.absolutePath())) {
        refusal = labels::MessageText(M::FolderIsLogbooksOwn, m_state.LanguageCode,
                                      {QDir::toNativeSeparators(chosen.absolutePath())});
    }
    if (!refusal.isEmpty()) {
        Tell(M::FolderNotOpened, {QDir::toNativeSeparators(folder), refusal});
        return;
    }
    // The other window tells what it has to say; this one stays when it could not start.
    if (m_folderOpener(folder))
        close();
}

void MainWindow::FillRecentFolders()
{
    RecentMenu->clear();
    const QString here = QDir(m_state.AppDir).canonicalPath();
    for (const QString& folder : RecentFolders()) {
        if (QDir(folder).canonicalPath() == here)
            continue;
        QAction* const item = RecentMenu->addAction(QDir::toNativeSeparators(folder));
        connect(item, &QAction::triggered, this, [this, folder] {
            m_recentChosen = folder;
            ActionOf(Command::OpenRecentFolder)->trigger();
        });
    }
    RecentMenu->setEnabled(!RecentMenu->isEmpty() && !m_labelEdit.active);
}

void MainWindow::AskNextLogbook(bool atStart)
{
    // Asked once a session; afterwards a full logbook is only said.
    if (std::exchange(m_fullAsked, true)) {
        Tell(M::LogbookFull, {QString::number(store::EntryCapacity)});
        return;
    }
    // Once declined, a start does not ask again; opening the logbook anew does.
    if (atStart && labels::LogbookSetting(m_state.AppDir, m_state.LogbookName,
                                          labels::NextLogbookDeclinedKey) == QLatin1String("1"))
        return;
    if (m_dialogs.Confirm(labels::MessageText(M::LogbookFullAsk, m_state.LanguageCode,
                                              {QString::number(store::EntryCapacity)}))) {
        if (!m_ended)
            OnNewLogbook();
        return;
    }
    // Nothing to tell when it cannot be kept: the question comes again at the next start.
    (void)labels::KeepLogbookSetting(m_state.AppDir, m_state.LogbookName,
                                     labels::NextLogbookDeclinedKey, QStringLiteral("1"));
}

} // namespace window
