// The logbook window's controls, named as the user's documentation names
// them (each widget's objectName is its name here), and the function that
// lays them out.
#pragma once

#include "store/entry.h"

#include <QString>

#include <array>
#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QScrollBar;
class QTimer;
class QWidget;

namespace photos {
class PictureBox;
}

namespace window {

class Canvas;
class Frame;

struct Controls
{
    Canvas* Form1Canvas = nullptr;
    Frame *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr,
          *Frame5 = nullptr, *Frame7 = nullptr, *Frame8 = nullptr, *Frame9 = nullptr,
          *Frame10 = nullptr, *Frame11 = nullptr, *Frame12 = nullptr, *Frame14 = nullptr,
          *Frame15 = nullptr;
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
    // Shown while the label file is in the editor.
    QFrame* EditorWait = nullptr;
    QLabel* EditorWaitText = nullptr;
    QPushButton* ReloadNow = nullptr;
    // The notice after an erase, a restore or a delete, in the same corner.
    // While another logbook is visited: what is shown, and the way back.
    QFrame* VisitBar = nullptr;
    QLabel* VisitText = nullptr;
    QPushButton* VisitBack = nullptr;
    QFrame* Notice = nullptr;
    QLabel* NoticeText = nullptr;
    QPushButton* NoticeUndo = nullptr;
};

// The element each label line captions (line, element): lines 1 (Label3,
// the logbook's name) to 28; line 2 (the carried total) and lines 14 and 15
// (Efface's two captions, by the erase box) are working values and not here.
std::vector<std::pair<int, QWidget*>> CaptionedElements(const Controls& ui);

// Makes the controls on the window, at their places, in their colours and
// fonts. refusal: what a box says of a character the logbook's files cannot hold.
void BuildLayout(QMainWindow& window, Controls& ui, std::function<QString(QChar)> refusal);

} // namespace window
