// Logbooks over the years: starting the next one, opening another of the
// folder, and the question a full logbook asks.
#include "window/main_window.h"

#include "files/file_names.h"
#include "files/folder_files.h"
#include "files/text_file.h"
#include "labels/defaults.h"
#include "labels/folder_labels.h"
#include "labels/folder_settings.h"
#include "logbook/summary.h"
#include "platform/dialogs.h"
#include "store/backup.h"
#include "totals/totals.h"
#include "window/folders.h"

#include <QAction>
#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>

#include <algorithm>

namespace window {
namespace {

using M = labels::Message;

QString OtherLanguage(const QString& code)
{
    return code.startsWith(QLatin1Char('E')) ? QStringLiteral("F") : QStringLiteral("E");
}

// Hours, or hours and two-digit minutes: what the totals read as a carried total.
bool IsCarriedTotal(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^-?\\d+(:[0-5]\\d)?$"));
    return form.match(text).hasMatch() && totals::IsReadableCarriedTotal(text);
}

} // namespace

QString MainWindow::NextLogbookName(const QString& name, const QString& appDir)
{
    // "Logbook 2026" gives "Logbook 2027", "Journal" gives "Journal 2"; a name
    // the folder already holds is passed over.
    static const QRegularExpression numbered(QStringLiteral("^(.*?)(\\d+)$"));
    const QRegularExpressionMatch match = numbered.match(name);
    QString stem = name + QLatin1Char(' ');
    qlonglong number = 2;
    if (match.hasMatch() && match.capturedLength(2) <= 9) {
        stem = match.captured(1);
        number = match.captured(2).toLongLong() + 1;
    }
    QString next = stem + QString::number(number);
    while (!labels::FindEntryFile(appDir, next).isEmpty())
        next = stem + QString::number(++number);
    return next;
}

QStringList MainWindow::LabelFilesNamingOpenLogbook() const
{
    // The current language's label file, and the other's when it names the
    // same logbook: a folder where each language names its own keeps that.
    QStringList paths{LabelFilePath()};
    const QString other = files::FindInFolder(
        m_state.AppDir, files::names::LabelFile(OtherLanguage(m_state.LanguageCode)));
    QStringList lines;
    if (!other.isEmpty() &&
        files::ReadTextLines(other, lines, files::TextReading::ByContent).Succeeded() &&
        // Names match as Windows matches file names: "journal" names Journal.DON.
        labels::LabelValue(lines.value(0)).compare(m_state.LogbookName, Qt::CaseInsensitive) == 0)
        paths.append(other);
    return paths;
}

QString MainWindow::NameRefusal(const QString& name, bool mayExist) const
{
    const QString& language = m_state.LanguageCode;
    if (name.trimmed().isEmpty())
        return labels::MessageText(M::NameEmpty, language);
    if (name.contains(QLatin1Char(';')))
        return labels::MessageText(M::NameWithSemicolon, language);
    if (name.endsWith(QLatin1Char(' ')))
        return labels::MessageText(M::NameEndsWithSpace, language);
    // "." and ".." name the folders themselves; a dot at the end is dropped by Windows.
    if (!labels::IsUsableLogbookName(name) || name == QLatin1String(".") ||
        name == QLatin1String("..") || name.endsWith(QLatin1Char('.')))
        return labels::MessageText(M::NameNotAFileName, language, {labels::Shortened(name)});
    if (!store::IsShortEnoughForCopies(name))
        return labels::MessageText(M::NameTooLong, language);
    if (!mayExist && !labels::FindEntryFile(m_state.AppDir, name).isEmpty())
        return labels::MessageText(M::NameExists, language, {labels::Shortened(name)});
    for (const QString& path : LabelFilesNamingOpenLogbook()) {
        if (!labels::LabelFileCanStore(path, name))
            return labels::MessageText(M::NameUnencodable, language,
                                       {QDir::toNativeSeparators(path)});
    }
    return {};
}

bool MainWindow::SwitchLogbook(const QString& name, const QString& carried)
{
    // Lines 1 and 2 of the label files that name the open logbook, each file
    // kept as it was, to be put back when anything fails.
    const QStringList paths = LabelFilesNamingOpenLogbook();
    QList<std::pair<QString, std::optional<QByteArray>>> kept;
    const auto putBack = [&kept] {
        for (const auto& [path, bytes] : kept) {
            if (bytes)
                (void)files::WriteWholeFile(path, *bytes);
            else
                QFile::remove(path);
        }
    };
    for (const QString& path : paths) {
        QFile file(path);
        kept.append(
            {path, file.open(QIODevice::ReadOnly) ? std::optional(file.readAll()) : std::nullopt});
        const files::Status written = labels::WriteLabelValues(
            path, {{labels::LogbookNameLine, name}, {labels::CarriedTotalLine, carried}});
        if (!written.Succeeded()) {
            putBack();
            Tell(M::LabelsNotWritten, {labels::DescribeFailure(written, m_state.LanguageCode)});
            return false;
        }
    }
    const QString before = m_state.LogbookName;
    const QString carriedBefore = m_logbook.CarriedTotal();
    (void)LoadLabels();
    if (!OpenOtherLogbook()) {
        // Told; the open logbook stays, and so do its label files.
        putBack();
        (void)LoadLabels();
        KeepLogbookName(before);
        return false;
    }
    HideNotice();
    m_logbook.ComputeTotals();
    // Each logbook keeps its carried total in the folder settings file, to be
    // proposed when it is opened again. One that cannot be kept is said; the
    // switch itself stands.
    for (const auto& [logbook, carriedTotal] :
         {std::pair{before, carriedBefore}, std::pair{name, carried}}) {
        if (const files::Status kept =
                labels::KeepCarriedTotal(m_state.AppDir, logbook, carriedTotal);
            !kept.Succeeded()) {
            Tell(M::SettingNotSaved, {labels::DescribeFailure(kept, m_state.LanguageCode)});
            break;
        }
    }
    return true;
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
    form.values = {NextLogbookName(m_state.LogbookName, m_state.AppDir),
                   m_logbook.Totals().grandTotal.trimmed()};
    form.acceptText = labels::MessageText(M::CreateButton, language);
    form.refusal = [this](const QStringList& values) {
        if (QString why = NameRefusal(values.value(0), false); !why.isEmpty())
            return why;
        if (!IsCarriedTotal(values.value(1).trimmed()))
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
    const QString flagFile = m_logbook.Store().PrintFlagFilePath();
    // In the language's order of texts ("Journal" before "Journal 2", "Épave" among the "E").
    QFileInfoList found;
    for (const QFileInfo& info : QDir(m_state.AppDir).entryInfoList(QDir::Files)) {
        if (files::names::IsEntryFile(info.fileName()))
            found.append(info);
    }
    const QCollator order = labels::TextOrder(language);
    std::stable_sort(found.begin(), found.end(), [&order](const QFileInfo& a, const QFileInfo& b) {
        return order.compare(a.completeBaseName(), b.completeBaseName()) < 0;
    });
    for (const QFileInfo& info : found) {
        const logbook::Summary summary = logbook::Summarise(info.filePath(), flagFile);
        const bool read = summary.status.Succeeded();
        names.append(info.completeBaseName());
        table.rows.append({info.completeBaseName(),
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
    if (const QString why = NameRefusal(name, true); !why.isEmpty()) {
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
        return IsCarriedTotal(values.value(0).trimmed())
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
