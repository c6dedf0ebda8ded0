// Start-up: the labels, the window's settings, the files and the first entry.
#include "window/main_window.h"

#include "files/file_names.h"
#include "files/folder_files.h"
#include "labels/defaults.h"
#include "labels/folder_labels.h"
#include "labels/label_files.h"
#include "photos/picture_box.h"
#include "platform/dialogs.h"
#include "platform/pictures.h"
#include "platform/qt_language.h"
#include "store/backup.h"
#include "window/canvas.h"
#include "window/folders.h"
#include "window/frame.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QSysInfo>

#include <array>
#include <utility>

namespace window {
namespace {

// The credit line, stored so that character i (from 1) is the byte minus i.
constexpr std::array<unsigned char, 18> CreditBytes = {87,  99,  113, 120, 116, 120, 112, 128, 41,
                                                       126, 112, 109, 122, 46,  65,  64,  67,  72};

} // namespace

void MainWindow::TellNotStarted(const files::Status& why)
{
    const QString described = labels::DescribeFailure(why, m_state.LanguageCode);
    if (m_openedFromWindow)
        Tell(labels::Message::FolderNotOpened,
             {QDir::toNativeSeparators(m_state.AppDir), described});
    else
        Tell(labels::Message::StoreUnopened, {described});
}

bool MainWindow::Start()
{
    SetCreditLine();
    hide();
    m_state.AppDir = files::WithTrailingSeparator(m_state.AppDir);
    // The folder's language speaks from the first message on, the lock's included.
    labels::LanguageSettings language;
    // A new folder speaks the system's language: French, or else English.
    const QString systemLanguage = SystemLanguage();
    const bool newFolder =
        files::FindInFolder(m_state.AppDir, files::names::LanguageFile).isEmpty();
    m_state.LanguageCode =
        labels::ReadLanguageFile(files::PathInFolder(m_state.AppDir, files::names::LanguageFile),
                                 language)
                .Succeeded()
            ? language.languageCode
        : newFolder ? systemLanguage
                    : QStringLiteral("F");
    m_session.SetLanguage(m_state.LanguageCode);
    if (!LockFolder())
        return false;

    // A folder without a language file gets the shipped files it lacks.
    if (files::FindInFolder(m_state.AppDir, files::names::LanguageFile).isEmpty()) {
        files::Status installed = labels::InstallDefaults(m_state.AppDir);
        const QString languageFile =
            files::PathInFolder(m_state.AppDir, files::names::LanguageFile);
        if (installed.Succeeded() && newFolder &&
            labels::ReadLanguageFile(languageFile, language).Succeeded() &&
            language.languageCode != systemLanguage)
            installed =
                labels::WriteLanguageFile(languageFile, {systemLanguage, language.logoFile});
        if (!installed.Succeeded())
            Tell(labels::Message::InstallFailed,
                 {labels::DescribeFailure(installed, m_state.LanguageCode)});
    }
    m_state.PhotoDir = files::WithTrailingSeparator(
        files::PathInFolder(m_state.AppDir, files::names::PhotoFolder));
    m_state.DefaultPhoto = QStringLiteral("PHOTO.JPG");

    // A label file that cannot be read has been told of; the built-in captions stand in.
    (void)LoadLabels();
    show();
    ApplyEraseMode();
    Text11->setText(QStringLiteral("/  %1").arg(store::EntryCapacity));
    HScroll1->setMaximum(store::EntryCapacity - 1);

    const QString background = files::FindInFolder(m_state.PhotoDir, QStringLiteral("FOND.JPG"));
    if (files::IsExistingFile(background))
        Form1Canvas->SetBackground(QPixmap::fromImage(platform::LoadPicture(background)));
    const QString icon = files::FolderFiles(m_state.AppDir).IconFile();
    setWindowIcon(QIcon(files::IsExistingFile(icon) ? icon : labels::BuiltInIconPath()));

    if (const session::Outcome flags = m_session.OpenPrintFlags(); !flags.done) {
        TellNotStarted(flags.status);
        return false;
    }
    if (!OpenLogbook(0, true))
        return false;
    (void)Tell(m_session.RescueLeft());
    // A copy a day in BACKUP; one that cannot be made is told, and the program goes on.
    (void)Tell(m_session.MakeDailyCopy(QDate::currentDate()));
    RememberFolder(m_state.AppDir);
    // A full logbook says so at once, and offers to start the next one.
    if (!m_logbook.IsReadOnly() && m_logbook.IsFull())
        AskNextLogbook(true);
    return true;
}

QString MainWindow::LabelFilePath() const
{
    return files::PathInFolder(m_state.AppDir, files::names::LabelFile(m_state.LanguageCode));
}

void MainWindow::SetCreditLine()
{
    QString credit;
    for (std::size_t i = 0; i < CreditBytes.size(); ++i)
        credit += QChar(CreditBytes[i] - static_cast<int>(i + 1));
    Label2->setText(credit);
}

bool MainWindow::LoadLabels()
{
    (void)m_session.ReadLabels();
    return ApplyLabels();
}

bool MainWindow::ApplyLabels()
{
    const labels::FolderLabels& folder = m_session.Labels();
    m_state.LanguageCode = folder.languageCode;
    m_state.LogoFile = folder.logoFile;
    // Qt's own dialogs speak the same language (when its translations are installed).
    (void)platform::UseQtLanguage(m_state.LanguageCode);
    // Each problem of the folder's files is told once a session.
    for (const labels::Notice& notice : folder.notices) {
        if (!m_reportedLabelFiles.contains(notice.key)) {
            m_reportedLabelFiles.insert(notice.key);
            Tell(notice.message, notice.args);
        }
    }

    // A logo that is missing or unreadable leaves the logo box empty.
    if (m_state.LogoFile.isEmpty() || !IsInPhotoFolder(m_state.LogoFile) ||
        !Image2->ShowPicture(files::PathInFolder(m_state.PhotoDir, m_state.LogoFile)))
        Image2->RemovePicture();

    const labels::LabelSet& values = folder.values;
    m_labels = values;
    m_state.LogbookName = folder.logbookName;
    SetCaption(Label3, m_state.LogbookName);
    m_state.EraseCaption = values.Line(labels::EraseCaptionLine);
    m_state.DeleteCaption = values.Line(labels::DeleteCaptionLine);
    Efface->setText(Efface1->isChecked() ? m_state.EraseCaption : m_state.DeleteCaption);
    // The element whose caption each label line sets; lines 1, 2, 14 and 15
    // hold working values instead.
    const std::pair<int, QWidget*> captions[] = {
        {3, Label1},  {4, Frame3},   {5, Frame4},   {6, Frame11},   {7, Frame5},    {8, Frame12},
        {9, Frame2},  {10, Frame10}, {11, Frame8},  {12, Frame7},   {13, Frame15},  {16, Frame1},
        {17, Frame9}, {18, Frame14}, {19, Rafrais}, {20, Check1},   {21, Impr},     {22, Restore},
        {23, Rech},   {24, ImpYN},   {25, ImpT},    {26, Command1}, {27, Command2}, {28, Command3}};
    for (const auto& [line, element] : captions)
        SetCaption(element, values.Line(line));
    EditorWaitText->setText(
        labels::MessageText(labels::Message::EditorWaiting, m_state.LanguageCode));
    ReloadNow->setText(labels::MessageText(labels::Message::ReloadNow, m_state.LanguageCode));
    // The erase box has no caption: its tooltip and accessible name say what it does.
    const QString eraseTip =
        labels::MessageText(labels::Message::EraseBoxTip, m_state.LanguageCode);
    Efface1->setToolTip(eraseTip);
    Efface1->setAccessibleName(eraseTip);
    NoticeUndo->setText(labels::MessageText(labels::Message::UndoButton, m_state.LanguageCode));
    ApplyAccessibleNames();
    ApplyMenuTexts();
    ApplyFieldKinds();
    ApplyEntryListLanguage();
    ApplyStatisticsSource();
    return folder.labelRead.Succeeded();
}

void MainWindow::ApplyAccessibleNames()
{
    using M = labels::Message;
    const QString& language = m_state.LanguageCode;
    const auto text = [&language](M message, const QStringList& args = {}) {
        return labels::MessageText(message, language, args);
    };
    // A box is named by its frame's caption; the seven note lines by line.
    const auto caption = [](const QWidget* box) {
        const auto* frame = qobject_cast<const QGroupBox*>(box->parentWidget());
        return frame ? frame->title().trimmed() : QString();
    };
    for (int k = 1; k <= store::FieldsPerEntry; ++k) {
        QLineEdit* const box = FieldBoxes[static_cast<std::size_t>(k - 1)];
        box->setAccessibleName(k >= 5 && k <= 11
                                   ? text(M::NameNoteLine, {caption(box), QString::number(k - 4)})
                                   : caption(box));
    }
    for (QLineEdit* box : {Total, Text14, Text15})
        box->setAccessibleName(caption(box));
    Text11->setAccessibleName(text(M::NameEntryCount));
    Text12->setAccessibleName(text(M::NameSearchText));
    HScroll1->setAccessibleName(text(M::NameEntriesBar));
    HScroll2->setAccessibleName(text(M::NamePhotosBar));
    Image1->setAccessibleName(text(M::NamePhoto));
    Image2->setAccessibleName(text(M::NameLogo));
    OpenFile->setAccessibleName(text(M::NameAddPhoto));
    // Where the name is not enough, a description says what the control does.
    Efface1->setAccessibleDescription(text(M::EraseBoxTip));
    Restore->setAccessibleDescription(text(M::DescribeRestore));
    ImpT->setAccessibleDescription(text(M::DescribePrintAll));
    Record->setAccessibleDescription(text(M::DescribeEntryNumber));
    Image1->setAccessibleDescription(text(M::DescribePhoto));
    Text8->setAccessibleDescription(text(M::DescribeDuration));
    Record->setAccessibleName(text(M::NameEntryOf, {QString::number(m_logbook.CurrentEntry() + 1),
                                                    QString::number(store::EntryCapacity)}));
}

void MainWindow::ApplyEraseMode()
{
    Efface->setText(Efface1->isChecked() ? m_state.EraseCaption : m_state.DeleteCaption);
    UpdateControls();
}

bool MainWindow::LockFolder()
{
    // One running copy a folder: a second one would save its stale copy of an
    // entry over what the first saved. The lock of a running copy never goes
    // stale; that of a copy that died on this machine is taken over.
    const QString path = files::FolderFiles(m_state.AppDir).LockFile();
    using Result = session::FolderLock::Result;
    const session::FolderLock::Outcome lock = m_session.Lock();
    switch (lock.result) {
    case Result::Held:
        return true;
    case Result::TakenOver:
        Tell(labels::Message::LockBrokenTakenOver, {QDir::toNativeSeparators(lock.path)});
        return true;
    case Result::NotAFile:
        // Something else in its place is the user's to remove; meanwhile the
        // logbook opens for reading only.
        Tell(labels::Message::LockNotAFile,
             {QDir::toNativeSeparators(lock.path),
              labels::DescribeFailure(
                  files::Status::Failure(files::Problem::NotAFile, lock.path, lock.kind),
                  m_state.LanguageCode)});
        return true;
    case Result::CannotLock:
        // A folder that cannot hold a lock (read-only media, a protected
        // folder): the logbook opens for reading only.
        return true;
    case Result::OpenElsewhere:
        // Left by another machine (a synced or copied folder): the user knows
        // whether the logbook is still open there.
        return m_dialogs.Confirm(labels::MessageText(labels::Message::LockedElsewhere,
                                                     m_state.LanguageCode, {lock.host})) &&
               m_session.TakeOverLock();
    case Result::OpenHere:
        break;
    }
    Tell(labels::Message::AlreadyOpen, {QDir::toNativeSeparators(m_state.AppDir)});
    return false;
}

bool MainWindow::OpenLogbook(int first, bool atStart)
{
    const session::Outcome opened = m_session.OpenLogbook(first, atStart);
    // At start the program cannot go on; later, the open logbook stays.
    if (!opened.done && opened.told.isEmpty()) {
        TellNotStarted(opened.status);
        return false;
    }
    if (!Tell(opened))
        return false;
    UpdateControls();
    ShowEntryPhoto();
    return true;
}

} // namespace window
