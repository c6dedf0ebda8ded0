// The logbook window: it owns the widgets, the open files and the window-level state.
#pragma once

#include "labels/messages.h"
#include "store/entry_store.h"

#include <QMainWindow>
#include <QSet>
#include <QStringList>

#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;

namespace platform {
class Dialogs;
}
namespace photos {
class PictureBox;
}

namespace window {

class Canvas;
class Frame;

// Paths end with "/"; the rest as the label files and the navigation set them.
struct WindowState
{
    QString AppDir;
    QString PhotoDir;
    QString DefaultPhoto;
    QString BaseName;
    QString LanguageCode;
    QString LogoFile;
    QString LogbookName;
    QString CarriedTotal;
    QString EraseCaption;
    QString DeleteCaption;
    int CurrentEntry = 0;
    QStringList PhotoNames;
};

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // startFolder is the working folder: the current directory when the program starts.
    MainWindow(platform::Dialogs& dialogs, const QString& startFolder, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up sequence: labels, window, files, entry 1. False when the
    // logbook could not be opened; a message has told the user why.
    bool Start();

    const WindowState& State() const { return m_state; }
    store::EntryStore& Store() { return m_store; }

    // Moving the displayed entry between the store and the boxes, at CurrentEntry.
    void LoadEntry();
    bool SaveEntry();
    void BlankEntry();
    bool IsEntryEmpty() const;

    bool OpenLogbook();
    void LoadLabels();
    void ApplyEraseMode();
    void SetCreditLine();

    void ComputeDuration();
    void ComputeTotals();
    void ShowEntryPhoto();
    void ShowListedPhoto();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void ConnectActions();
    void SetCaption(const QString& objectName, const QString& text);
    // The label file of the current language, whatever the case of its name.
    QString LabelFilePath() const;
    void ShowFailure(const files::Status& status);
    void Tell(labels::Message message, const QStringList& args = {});
    store::Entry DisplayedEntry() const;

    // Actions of the controls.
    void OnEntryScrolled(int value);
    void OnRefresh();
    void OnPrintFlagToggled();
    void OnPrintAllToggled(bool checked);
    void OnAddPhoto();
    void OnChooseLogo();
    bool ShowPhotoFile(const QString& name);
    // The chosen picture's path in the photo folder, where it is copied unless
    // the folder has a file of its name; empty, the user told why, when the copy failed.
    QString IntoPhotoFolder(const QString& chosen);
    void ShowDefaultPhoto();

    platform::Dialogs& m_dialogs;
    store::EntryStore m_store;
    WindowState m_state;
    QSet<QString> m_reportedLabelFiles; // label problems are told once a session
    bool m_revertingScroll = false;

    // The controls, named as the user's documentation names them.
    Canvas* Form1Canvas = nullptr;
    std::array<QLineEdit*, store::FieldsPerEntry> FieldBoxes{}; // in field order
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr,
              *Text5 = nullptr, *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr,
              *Text9 = nullptr, *Text10 = nullptr, *Text13 = nullptr, *Text16 = nullptr,
              *Text17 = nullptr, *Text18 = nullptr, *Text19 = nullptr;
    QLineEdit *Record = nullptr, *Text11 = nullptr, *Total = nullptr, *Text14 = nullptr,
              *Text15 = nullptr, *Text12 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    photos::PictureBox *Image1 = nullptr, *Image2 = nullptr;
    QScrollBar *HScroll1 = nullptr, *HScroll2 = nullptr;
    QPushButton *OpenFile = nullptr, *Efface = nullptr, *Restore = nullptr, *Rech = nullptr,
                *Rafrais = nullptr, *Impr = nullptr, *Command1 = nullptr, *Command2 = nullptr,
                *Command3 = nullptr;
    QCheckBox *Efface1 = nullptr, *ImpYN = nullptr, *ImpT = nullptr, *Check1 = nullptr;
    QMenu* Cfg = nullptr;
    QAction* CfgEdt = nullptr;
};

} // namespace window
