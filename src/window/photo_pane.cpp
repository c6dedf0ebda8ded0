/*
 * Turns the comma-separated names in Text10 into a picture in Image1, a name in Text15 and a range
 * on the HScroll2 bar. ShowEntryPhoto reads the box and fills m_names; ShowListedPhoto later picks
 * from that list by the bar's value, so it needs ShowEntryPhoto to have run for the same entry.
 * Both can end in ShowNamedPhoto, which checks the name and falls back to the default photo. The
 * position lives in the bar alone, not in a member.
 */
#include "window/photo_pane.h"

#include "files/file_names.h"
#include "files/folder_files.h"
#include "labels/messages.h"
#include "photos/new_photo.h"
#include "photos/photo_list.h"
#include "photos/picture_box.h"
#include "session/session.h"
#include "window/controls.h"
#include "window/teller.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>

namespace window {
namespace {

// The photo an entry without photos shows.
const QString DefaultPhoto = QStringLiteral("PHOTO.JPG");

} // namespace

PhotoPane::PhotoPane(const Controls& ui, Teller& teller, const session::Session& session)
    : m_ui(ui), m_teller(teller), m_session(session)
{
}

QString PhotoPane::Folder() const
{
    return m_session.Files().PhotoFolder();
}

void PhotoPane::ShowNamedPhoto(const QString& name)
{
    const QString path = files::PathInFolder(Folder(), name);
    // The folder-part test comes before the disk is asked, so a name such as "../x.jpg" is never
    // looked up.
    if (name.isEmpty() || !IsInPhotoFolder(name) || !files::IsExistingFile(path)) {
        ShowDefaultPhoto();
        m_ui.Text15->clear();
        return;
    }
    m_ui.Text15->setText(name);
    // A camera's photo is decoded on another thread, the default photo shown
    // until it is ready; one that turns out unreadable gives the default photo.
    m_ui.Image1->RequestPicture(path, files::PathInFolder(Folder(), DefaultPhoto),
                                [this](bool shown) {
                                    // Text15 already holds the name by now, so a failure has to
                                    // clear it as well as replace the picture.
                                    if (!shown) {
                                        ShowDefaultPhoto();
                                        m_ui.Text15->clear();
                                    }
                                });
}

bool PhotoPane::IsInPhotoFolder(const QString& name)
{
    // Names of pictures in the photo folder only: a name with a folder part
    // ("../x.jpg", "C:\\x.jpg", "/x.jpg") is not shown, and told once a session.
    if (!photos::HasFolderPart(name))
        return true;
    (void)m_teller.TellOnce(QStringLiteral("photo:") + name, labels::Message::PhotoOutsideFolder,
                            {labels::Shortened(name)});
    // Reached whether or not the message was shown: the name is refused every time, only the
    // telling is limited.
    return false;
}

void PhotoPane::ShowDefaultPhoto()
{
    // Without a default photo the box stays empty; that is no error.
    const QString path = files::PathInFolder(Folder(), DefaultPhoto);
    if (!files::IsExistingFile(path) || !m_ui.Image1->ShowPicture(path))
        m_ui.Image1->RemovePicture();
}

int PhotoPane::ShownPhoto() const
{
    // isVisibleTo asks whether the bar itself was hidden, so the answer holds even while the whole
    // window is not on screen. A hidden bar means the first photo, 0.
    return m_ui.HScroll2->isVisibleTo(m_ui.HScroll2->parentWidget()) ? m_ui.HScroll2->value() : 0;
}

void PhotoPane::ShowEntryPhoto()
{
    const QString list = m_ui.Text10->text();
    // Text without a dot holds no file name. Here Text15 gets the default photo's name, while a
    // named photo that cannot be shown leaves it empty.
    if (!list.contains(QLatin1Char('.'))) {
        ShowDefaultPhoto();
        m_ui.Text15->setText(DefaultPhoto);
    } else {
        ShowNamedPhoto(list.section(QLatin1Char(','), 0, 0));
    }
    // Filled before the bar is touched: setRange and setValue can signal a new value, and a reader
    // must then find this entry's names. Three names give the range 0 to 2.
    m_names = photos::PhotoNames(list);
    if (m_names.size() > 1) {
        m_ui.HScroll2->setRange(0, static_cast<int>(m_names.size()) - 1);
        m_ui.HScroll2->show();
    } else {
        m_ui.HScroll2->hide();
    }
    m_ui.HScroll2->setValue(0);
}

void PhotoPane::ShowListedPhoto()
{
    // A value past the end of the list yields an empty name, and so the default photo.
    ShowNamedPhoto(m_names.value(m_ui.HScroll2->value()));
}

void PhotoPane::CloseBrowser()
{
    // m_names is left alone, so EntryPhotos still returns the former list until ShowEntryPhoto
    // runs again.
    m_ui.HScroll2->hide();
    m_ui.HScroll2->setValue(0);
}

PhotoPane::Browser PhotoPane::KeepBrowser() const
{
    return {m_ui.HScroll2->isVisible(), m_ui.HScroll2->value()};
}

void PhotoPane::PutBack(const Browser& browser)
{
    // Only visibility and position come back. The names and the range must still be those of
    // KeepBrowser's time, since setValue cuts to the current range: 2 becomes 1 in a range of 0 to
    // 1.
    m_ui.HScroll2->setVisible(browser.visible);
    m_ui.HScroll2->setValue(browser.shown);
}

void PhotoPane::ShowLogo(const QString& name)
{
    // A logo that is missing or unreadable leaves the logo box empty.
    if (name.isEmpty() || !IsInPhotoFolder(name) ||
        !m_ui.Image2->ShowPicture(files::PathInFolder(Folder(), name)))
        m_ui.Image2->RemovePicture();
}

QString PhotoPane::IntoPhotoFolder(const QString& chosen)
{
    QString placed;
    bool renamed = false;
    if (!photos::IntoPhotoFolder(chosen, Folder(), placed, &renamed).Succeeded()) {
        m_teller.Tell(labels::Message::PhotoNotCopied,
                      {QDir::toNativeSeparators(chosen), QDir::toNativeSeparators(Folder())});
        return {};
    }
    if (renamed)
        m_teller.Tell(labels::Message::PhotoRenamed,
                      {QFileInfo(chosen).fileName(), QFileInfo(placed).fileName()});
    return placed;
}

bool PhotoPane::TellNameProblem(photos::NameProblem problem, const QString& name)
{
    // Without a default case the compiler can warn when NameProblem gains a value; such a value
    // would return true with no message.
    switch (problem) {
    case photos::NameProblem::None:
        return false;
    case photos::NameProblem::Comma:
        m_teller.Tell(labels::Message::PhotoNameWithComma, {name});
        break;
    case photos::NameProblem::Unencodable:
        m_teller.Tell(labels::Message::PhotoNameUnencodable, {name});
        break;
    case photos::NameProblem::ListTooLong:
        m_teller.Tell(labels::Message::PhotoListTooLong,
                      {name, QString::number(store::FieldWidth)});
        break;
    }
    return true;
}

} // namespace window
