// The displayed entry's photos: showing them, adding one, and the logo.
#include "labels/messages.h"
#include "window/handlers.h"

#include "photos/new_photo.h"
#include "photos/photo_list.h"
#include "photos/picture_box.h"
#include "platform/dialogs.h"
#include "platform/pictures.h"
#include "window/command_context.h"
#include "window/controls.h"
#include "window/entry_boxes.h"
#include "window/folders.h"
#include "window/photo_pane.h"
#include "window/photo_viewer.h"
#include "window/teller.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>

namespace window::handlers {

void ShowPhoto(CommandContext& c)
{
    c.photos.ShowEntryPhoto();
}

void AddPhoto(CommandContext& c)
{
    // The photo list of an entry that could not be read cannot change.
    if (!c.book.CanChangeDisplayedEntry()) {
        c.dialogs.Beep();
        return;
    }
    const QString chosen = c.dialogs.OpenFile(c.photos.Folder(), QString());
    if (chosen.isEmpty())
        return;
    QLineEdit* const list = c.ui.Text10;
    const QString name = QFileInfo(chosen).fileName();
    if (c.photos.TellNameProblem(photos::CheckNewPhotoName(list->text(), name), name))
        return;
    // The copy comes before the list changes, so that a failed copy changes nothing.
    const QString placed = c.photos.IntoPhotoFolder(chosen);
    if (placed.isEmpty())
        return;
    // The name the picture has in the photo folder ("DSC_0001-2.JPG" beside another DSC_0001).
    const QString placedName = QFileInfo(placed).fileName();
    if (placedName != name &&
        c.photos.TellNameProblem(photos::CheckNewPhotoName(list->text(), placedName), placedName)) {
        QFile::remove(placed);
        return;
    }
    list->setText(photos::AppendPhotoName(list->text(), placedName));
    // A save that fails is told; the entry keeps the name on screen.
    const logbook::SaveOutcome saved =
        c.book.SaveDisplayed(c.boxes.Displayed(), logbook::Leave::AsShown);
    c.photos.ShowEntryPhoto();
    if (!saved.Succeeded())
        c.teller.Tell(c.session.SaveFailure(saved));
}

void ChooseLogo(CommandContext& c)
{
    const QString chosen = c.dialogs.OpenFile(c.photos.Folder(), QString());
    if (chosen.isEmpty())
        return;
    const QString name = QFileInfo(chosen).fileName();
    if (c.photos.TellNameProblem(photos::CheckLogoName(name), name))
        return;
    if (platform::LoadPicture(chosen, c.ui.Image2->PictureSize()).isNull()) {
        c.Tell(labels::Message::PictureUnreadable, {QDir::toNativeSeparators(chosen)});
        return;
    }
    // The logo is always read from the photo folder: a picture from elsewhere goes there first.
    const QString path = c.photos.IntoPhotoFolder(chosen);
    if (path.isEmpty())
        return;
    if (!c.ui.Image2->ShowPicture(path)) {
        c.Tell(labels::Message::PictureUnreadable, {QDir::toNativeSeparators(path)});
        return;
    }
    (void)c.Tell(c.session.KeepLogo(QFileInfo(path).fileName()));
}

void KeepProportions(CommandContext& c)
{
    const bool keep = c.hooks.action(Command::KeepProportions)->isChecked();
    ProgramSettings().setValue(QStringLiteral("Photos/keepProportions"), keep);
    c.ui.Image1->SetKeepProportions(keep);
}

void LargerPhoto(CommandContext& c)
{
    // The photo the box shows, whole, at the size of the screen; the entry's
    // other photos a key away.
    auto* const viewer = new PhotoViewer(c.photos.Folder(), c.photos.EntryPhotos(),
                                         c.photos.ShownPhoto(), QStringLiteral("PHOTO.JPG"),
                                         c.Text(labels::Message::PhotoNotShown), &c.window);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

} // namespace window::handlers
