// The displayed entry's photos: the photo box, its browser (a scroll bar
// over the entry's list of names), the name box; the logo; and a chosen
// picture's way into the photo folder.
#pragma once

#include <QString>
#include <QStringList>

namespace photos {
enum class NameProblem;
}
namespace session {
class Session;
}

namespace window {

struct Controls;
class Teller;

class PhotoPane
{
public:
    PhotoPane(const Controls& ui, Teller& teller, const session::Session& session);

    // The first photo of the entry's list (the box of photo names), the
    // browser shown when the list has more than one.
    void ShowEntryPhoto();
    // The photo the browser's thumb points at.
    void ShowListedPhoto();
    void ShowDefaultPhoto();
    // The browser hidden and back at the first photo (another entry comes).
    void CloseBrowser();
    // What the browser shows, kept across a move that may not happen.
    struct Browser
    {
        bool visible = false;
        int shown = 0;
    };
    Browser KeepBrowser() const;
    void PutBack(const Browser& browser);

    // The logo named by the language file, when it is a readable picture of
    // the photo folder; else the logo box stays empty.
    void ShowLogo(const QString& name);
    // Whether a photo or logo name names a file of the photo folder; told once when not.
    bool IsInPhotoFolder(const QString& name);
    // The chosen picture's path in the photo folder, where it is copied unless
    // the folder has a file of its name; empty, the user told why, when the copy failed.
    QString IntoPhotoFolder(const QString& chosen);
    // Tells the user why a picture's name was refused; false when it was not.
    bool TellNameProblem(photos::NameProblem problem, const QString& name);

    QString Folder() const;
    // The displayed entry's photos, and which of them the box shows.
    const QStringList& EntryPhotos() const { return m_names; }
    int ShownPhoto() const;

private:
    // Shows the photo of a name of the list, its name in the name box; the
    // default photo, the name box empty, when it is missing or not a readable picture.
    void ShowNamedPhoto(const QString& name);

    const Controls& m_ui;
    Teller& m_teller;
    const session::Session& m_session;
    QStringList m_names; // the displayed entry's photos
};

} // namespace window
