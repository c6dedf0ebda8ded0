// The displayed entry's photos, adding a photo, and the logo.
#include "window/main_window.h"

#include "files/file_names.h"
#include "files/folder_files.h"
#include "labels/label_files.h"
#include "photos/new_photo.h"
#include "photos/photo_list.h"
#include "photos/picture_box.h"
#include "platform/dialogs.h"
#include "platform/pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>

namespace window {

void MainWindow::ShowNamedPhoto(const QString& name)
{
    const QString path = files::PathInFolder(m_state.PhotoDir, name);
    if (name.isEmpty() || !IsInPhotoFolder(name) || !files::IsExistingFile(path)) {
        ShowDefaultPhoto();
        Text15->clear();
        return;
    }
    Text15->setText(name);
    // A camera's photo is decoded on another thread, the default photo shown
    // until it is ready; one that turns out unreadable gives the default photo.
    Image1->RequestPicture(path, files::PathInFolder(m_state.PhotoDir, m_state.DefaultPhoto),
                           [this](bool shown) {
                               if (!shown) {
                                   ShowDefaultPhoto();
                                   Text15->clear();
                               }
                           });
}

bool MainWindow::IsInPhotoFolder(const QString& name)
{
    // Names of pictures in the photo folder only: a name with a folder part
    // ("../x.jpg", "C:\\x.jpg", "/x.jpg") is not shown, and told once a session.
    if (!photos::HasFolderPart(name))
        return true;
    if (!m_reportedPhotoNames.contains(name)) {
        m_reportedPhotoNames.insert(name);
        Tell(labels::Message::PhotoOutsideFolder, {labels::Shortened(name)});
    }
    return false;
}

void MainWindow::ShowDefaultPhoto()
{
    // Without a default photo the box stays empty; that is no error.
    const QString path = files::PathInFolder(m_state.PhotoDir, m_state.DefaultPhoto);
    if (!files::IsExistingFile(path) || !Image1->ShowPicture(path))
        Image1->RemovePicture();
}

void MainWindow::ShowEntryPhoto()
{
    const QString list = Text10->text();
    if (!list.contains(QLatin1Char('.'))) {
        ShowDefaultPhoto();
        Text15->setText(m_state.DefaultPhoto);
    } else {
        ShowNamedPhoto(list.section(QLatin1Char(','), 0, 0));
    }
    m_state.PhotoNames = photos::PhotoNames(list);
    if (m_state.PhotoNames.size() > 1) {
        HScroll2->setRange(0, static_cast<int>(m_state.PhotoNames.size()) - 1);
        HScroll2->show();
    } else {
        HScroll2->hide();
    }
    HScroll2->setValue(0);
}

void MainWindow::ShowListedPhoto()
{
    ShowNamedPhoto(m_state.PhotoNames.value(HScroll2->value()));
}

void MainWindow::OnPhotoScrollAction(int action)
{
    // A drag shows the photo where the thumb is let go.
    if (action == QAbstractSlider::SliderMove && HScroll2->isSliderDown())
        return;
    if (m_ended || m_labelEdit.active || HScroll2->sliderPosition() == HScroll2->value())
        return;
    const MessageScope scope(*this);
    HScroll2->setValue(HScroll2->sliderPosition());
    ShowListedPhoto();
}

QString MainWindow::IntoPhotoFolder(const QString& chosen)
{
    QString placed;
    bool renamed = false;
    if (!photos::IntoPhotoFolder(chosen, m_state.PhotoDir, placed, &renamed).Succeeded()) {
        Tell(labels::Message::PhotoNotCopied,
             {QDir::toNativeSeparators(chosen), QDir::toNativeSeparators(m_state.PhotoDir)});
        return {};
    }
    if (renamed)
        Tell(labels::Message::PhotoRenamed,
             {QFileInfo(chosen).fileName(), QFileInfo(placed).fileName()});
    return placed;
}

bool MainWindow::TellNameProblem(photos::NameProblem problem, const QString& name)
{
    switch (problem) {
    case photos::NameProblem::None:
        return false;
    case photos::NameProblem::Comma:
        Tell(labels::Message::PhotoNameWithComma, {name});
        break;
    case photos::NameProblem::Unencodable:
        Tell(labels::Message::PhotoNameUnencodable, {name});
        break;
    case photos::NameProblem::ListTooLong:
        Tell(labels::Message::PhotoListTooLong, {name, QString::number(store::FieldWidth)});
        break;
    }
    return true;
}

void MainWindow::OnAddPhoto()
{
    // The photo list of an entry that could not be read cannot change.
    if (!m_logbook.CanChangeDisplayedEntry()) {
        m_dialogs.Beep();
        return;
    }
    const QString chosen = m_dialogs.OpenFile(m_state.PhotoDir, QString());
    if (chosen.isEmpty())
        return;
    const QString name = QFileInfo(chosen).fileName();
    if (TellNameProblem(photos::CheckNewPhotoName(Text10->text(), name), name))
        return;
    // The copy comes before the list changes, so that a failed copy changes nothing.
    const QString placed = IntoPhotoFolder(chosen);
    if (placed.isEmpty())
        return;
    // The name the picture has in the photo folder ("DSC_0001-2.JPG" beside another DSC_0001).
    const QString placedName = QFileInfo(placed).fileName();
    if (placedName != name &&
        TellNameProblem(photos::CheckNewPhotoName(Text10->text(), placedName), placedName)) {
        QFile::remove(placed);
        return;
    }
    Text10->setText(photos::AppendPhotoName(Text10->text(), placedName));
    // A save that fails is told; the entry keeps the name on screen.
    const logbook::SaveOutcome saved =
        m_logbook.SaveDisplayed(DisplayedEntry(), logbook::Leave::AsShown);
    ShowEntryPhoto();
    if (!saved.Succeeded())
        Tell(m_session.SaveFailure(saved));
}

void MainWindow::OnChooseLogo()
{
    const QString chosen = m_dialogs.OpenFile(m_state.PhotoDir, QString());
    if (chosen.isEmpty())
        return;
    const QString name = QFileInfo(chosen).fileName();
    if (TellNameProblem(photos::CheckLogoName(name), name))
        return;
    if (platform::LoadPicture(chosen, Image2->PictureSize()).isNull()) {
        Tell(labels::Message::PictureUnreadable, {QDir::toNativeSeparators(chosen)});
        return;
    }
    // The logo is always read from the photo folder: a picture from elsewhere goes there first.
    const QString path = IntoPhotoFolder(chosen);
    if (path.isEmpty())
        return;
    if (!Image2->ShowPicture(path)) {
        Tell(labels::Message::PictureUnreadable, {QDir::toNativeSeparators(path)});
        return;
    }
    m_state.LogoFile = QFileInfo(path).fileName();
    const files::Status written =
        labels::WriteLanguageFile(files::PathInFolder(m_state.AppDir, files::names::LanguageFile),
                                  {m_state.LanguageCode, m_state.LogoFile});
    if (!written.Succeeded())
        Tell(labels::Message::SettingNotSaved,
             {labels::DescribeFailure(written, m_state.LanguageCode)});
}

} // namespace window
