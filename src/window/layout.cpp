// The window's elements: names, positions, sizes, colours and fonts. Positions are
// given in twips (1/1440 inch) and drawn at 15 twips to a logical pixel.
#include "window/controls.h"

#include "photos/picture_box.h"
#include "window/canvas.h"
#include "window/check_box.h"
#include "window/frame.h"
#include "window/text_validator.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

namespace window {
namespace {

// 1440 twips to the inch at 15 to a pixel make 96 pixels to the inch.
constexpr int TwipsPerPixel = 15;

// Rounds to the nearest pixel by adding 7 before the division: 285 gives 292 / 15 = 19, and 200
// gives 207 / 15 = 13. This holds for positions and sizes from zero up; a negative one would be
// cut towards zero.
int Px(int twips)
{
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

// Position and size are rounded separately, so a right or bottom edge can lie a pixel off its own
// rounded value. Image1 starts at 6325 and is 5500 wide: 422 + 367 = 789, while its right edge of
// 11825 alone would give 788.
QRect Twips(int left, int top, int width, int height)
{
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

// Orange frames hold the entry's fields; red marks the counters and the erase, restore and search
// buttons; green is for boxes the program fills in; cyan is for the calculation and printing
// controls.
const QColor FieldFrameColour(0xFF, 0xC0, 0x80);
const QColor CounterColour(0xFF, 0x80, 0x80);
const QColor DisplayColour(0xC0, 0xFF, 0xC0);
const QColor CommandColour(0x80, 0xFF, 0xFF);

// The Windows faces the layout names, each followed by a face of the same
// metrics that Linux systems carry, so that captions fit their boxes everywhere.
QFont FontOf(const QString& family, double points, bool bold = false, bool italic = false)
{
    static const QHash<QString, QStringList> substitutes = {
        {QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")}},
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")}},
        {QStringLiteral("Arial Narrow"), {QStringLiteral("Liberation Sans Narrow")}},
        {QStringLiteral("MS Sans Serif"),
         {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
          QStringLiteral("Liberation Sans")}},
    };
    // Only the faces this machine has: asking for a missing one first sends
    // every font lookup through the whole font list, which costs the start-up
    // more than the rest of the window together.
    // (QFontDatabase::hasFamily costs as much as a lookup: the list is read once.)
    static const QStringList families = QFontDatabase::families();
    // The wanted face stays first and its substitutes keep their order. On a machine with
    // Liberation Sans but no Arial, asking for Arial leaves just Liberation Sans.
    QStringList faces;
    for (const QString& face : QStringList{family} + substitutes.value(family)) {
        if (families.contains(face, Qt::CaseInsensitive))
            faces.append(face);
    }
    QFont font;
    // With none of the faces installed the wanted name is kept, and Qt picks a replacement with
    // the help of the style hint set below.
    font.setFamilies(faces.isEmpty() ? QStringList{family} : faces);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleHint(family.startsWith(QLatin1String("Courier")) ? QFont::TypeWriter
                                                                  : QFont::SansSerif);
    return font;
}

// kind is the widget class the rule applies to, which keeps the colours off child widgets of other
// classes. name() writes the colour as #rrggbb, so CounterColour becomes #ff8080.
QString ColourStyle(const char* kind, const QColor& colour)
{
    // Dark text on the form's light colours, whatever the desktop's theme.
    return QStringLiteral("%1 { background-color: %2; color: black; }")
        .arg(QLatin1String(kind), colour.name());
}

// A push button drawn in its colour, with a darker shade while pressed.
void PaintButton(QPushButton* button, const QColor& colour)
{
    // Once a style sheet sets background and border, the desktop's own drawing of the button is
    // gone, so the pressed and disabled looks must be given here too. darker(120) divides the
    // brightness by 1.2, from 255 to about 212.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: black; border: 1px solid "
                       "#404040; }"
                       "QPushButton:pressed { background-color: %2; }"
                       "QPushButton:disabled { color: #808080; }")
            .arg(colour.name(), colour.darker(120).name()));
}

} // namespace

std::vector<std::pair<int, QWidget*>> CaptionedElements(const Controls& ui)
{
    return {{1, ui.Label3},   {3, ui.Label1},  {4, ui.Frame3},    {5, ui.Frame4},
            {6, ui.Frame11},  {7, ui.Frame5},  {8, ui.Frame12},   {9, ui.Frame2},
            {10, ui.Frame10}, {11, ui.Frame8}, {12, ui.Frame7},   {13, ui.Frame15},
            {16, ui.Frame1},  {17, ui.Frame9}, {18, ui.Frame14},  {19, ui.Rafrais},
            {20, ui.Check1},  {21, ui.Impr},   {22, ui.Restore},  {23, ui.Rech},
            {24, ui.ImpYN},   {25, ui.ImpT},   {26, ui.Command1}, {27, ui.Command2},
            {28, ui.Command3}};
}

void BuildLayout(QMainWindow& window, Controls& ui, std::function<QString(QChar)> refusal)
{
    window.setObjectName(QStringLiteral("Form1"));
    window.setWindowTitle(QStringLiteral("Vantorix"));
    window.setFont(FontOf(QStringLiteral("MS Sans Serif"), 8));

    // The form scrolls in a window smaller than it, so that nothing is cut off;
    // at its size or larger, the form fills the window as it always did.
    auto* const scroller = new QScrollArea(&window);
    scroller->setObjectName(QStringLiteral("FormScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setFocusPolicy(Qt::NoFocus); // Tab goes through the boxes, not the scroller
    ui.Form1Canvas = new Canvas(scroller);
    ui.Form1Canvas->setObjectName(QStringLiteral("Form1Canvas"));
    ui.Form1Canvas->setMinimumSize(Px(11880), Px(8595));
    scroller->setWidget(ui.Form1Canvas);
    window.setCentralWidget(scroller);
    QWidget* const canvas = ui.Form1Canvas;

    const auto refuse = [&window, refusal = std::move(refusal)](QChar c) {
        if (auto* box = qobject_cast<QWidget*>(window.focusWidget()))
            QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), refusal(c), box);
    };

    const auto frame = [&](const char* name, const QColor& colour, QRect at) {
        auto* f = new Frame(colour, canvas);
        f->setObjectName(QLatin1String(name));
        f->setGeometry(at);
        return f;
    };
    // A box inside a frame: its position is given in window coordinates.
    const auto box = [&](QWidget* parent, const char* name, QRect at) {
        auto* b = new QLineEdit(parent);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(at.translated(-parent->pos()));
        b->setFont(FontOf(QStringLiteral("Courier New"), 9));
        return b;
    };
    const auto editable = [&](QLineEdit* b, int limit) {
        b->setMaxLength(limit);
        b->setProperty("editLimit", limit);
        b->setValidator(new TextValidator(refuse, b));
        return b;
    };
    // Read-only boxes that only show what the program computes.
    const auto display = [&](QLineEdit* b, bool centred) {
        b->setReadOnly(true);
        b->setFrame(false);
        b->setFocusPolicy(Qt::ClickFocus);
        b->setFont(window.font());
        if (centred)
            b->setAlignment(Qt::AlignCenter);
        b->setStyleSheet(ColourStyle("QLineEdit", DisplayColour));
        return b;
    };

    // The field boxes, in their frames.
    Frame* f = ui.Frame3 = frame("Frame3", FieldFrameColour, Twips(120, 1320, 1455, 615));
    ui.Text1 = editable(box(f, "Text1", Twips(240, 1560, 1215, 285)), store::EditLimit(1));
    f = ui.Frame4 = frame("Frame4", FieldFrameColour, Twips(120, 2040, 2055, 615));
    ui.Text2 = editable(box(f, "Text2", Twips(240, 2280, 1815, 285)), store::EditLimit(2));
    f = ui.Frame11 = frame("Frame11", FieldFrameColour, Twips(2280, 2040, 2055, 615));
    ui.Text3 = editable(box(f, "Text3", Twips(2400, 2280, 1815, 285)), store::EditLimit(3));
    f = ui.Frame5 = frame("Frame5", FieldFrameColour, Twips(120, 2760, 4215, 615));
    ui.Text4 = editable(box(f, "Text4", Twips(240, 3000, 3975, 285)), store::EditLimit(4));
    f = ui.Frame12 = frame("Frame12", CounterColour, Twips(4680, 2760, 1335, 525));
    ui.Text8 = display(box(f, "Text8", Twips(4920, 3000, 855, 200)), true);
    f = ui.Frame2 = frame("Frame2", FieldFrameColour, Twips(120, 3480, 6135, 2055));
    const char* noteNames[] = {"Text5", "Text13", "Text6", "Text16", "Text17", "Text18", "Text19"};
    std::array<QLineEdit*, 7> notes{};
    for (int i = 0; i < 7; ++i)
        notes[i] = editable(box(f, noteNames[i], Twips(240, 3720 + 240 * i, 5895, 285)),
                            store::EditLimit(5 + i));
    ui.Text5 = notes[0];
    ui.Text13 = notes[1];
    ui.Text6 = notes[2];
    ui.Text16 = notes[3];
    ui.Text17 = notes[4];
    ui.Text18 = notes[5];
    ui.Text19 = notes[6];
    f = ui.Frame10 = frame("Frame10", FieldFrameColour, Twips(120, 5640, 11655, 615));
    ui.Text7 = editable(box(f, "Text7", Twips(240, 5880, 11415, 285)), store::EditLimit(12));
    f = ui.Frame8 = frame("Frame8", FieldFrameColour, Twips(120, 6360, 3855, 615));
    // A field holds 107 characters, so the photo list box takes no more.
    ui.Text10 = editable(box(f, "Text10", Twips(240, 6600, 3615, 285)), store::EditLimit(15));
    f = ui.Frame7 = frame("Frame7", FieldFrameColour, Twips(4680, 6360, 4935, 615));
    ui.Text9 = editable(box(f, "Text9", Twips(4800, 6600, 4695, 285)), store::EditLimit(14));

    ui.FieldBoxes = {ui.Text1,  ui.Text2, ui.Text3,  ui.Text4,  ui.Text5,
                     ui.Text13, ui.Text6, ui.Text16, ui.Text17, ui.Text18,
                     ui.Text19, ui.Text7, ui.Text8,  ui.Text9,  ui.Text10};

    // Title, logbook name and credit line.
    const auto label = [&](const char* name, QRect at, const QFont& font, const QString& text) {
        auto* l = new QLabel(text, canvas);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText); // captions come from a file: never markup
        l->setGeometry(at);
        l->setFont(font);
        l->setAlignment(Qt::AlignCenter);
        QPalette colours = l->palette();
        colours.setColor(QPalette::WindowText, Qt::red);
        l->setPalette(colours);
        return l;
    };
    ui.Label1 = label("Label1", Twips(4800, 120, 2115, 1110),
                      FontOf(QStringLiteral("Arial"), 48, true, true), QStringLiteral("Titre"));
    ui.Label3 = label("Label3", Twips(1920, 1200, 2295, 825),
                      FontOf(QStringLiteral("Arial"), 36, true, true), QString());
    QFont creditFont = FontOf(QStringLiteral("Arial"), 26.25, true, true);
    creditFont.setUnderline(true);
    ui.Label2 = label("Label2", Twips(6885, 6960, 4830, 615), creditFont, QString());

    // Pictures.
    ui.Image2 = new photos::PictureBox(canvas);
    ui.Image2->setObjectName(QStringLiteral("Image2"));
    ui.Image2->setGeometry(Twips(4560, 1320, 1575, 1335));
    ui.Image1 = new photos::PictureBox(canvas);
    ui.Image1->setObjectName(QStringLiteral("Image1"));
    ui.Image1->setGeometry(Twips(6325, 1196, 5500, 4400));

    const auto scrollBar = [&](const char* name, QRect at) {
        auto* s = new QScrollBar(Qt::Horizontal, canvas);
        s->setObjectName(QLatin1String(name));
        s->setGeometry(at);
        s->setSingleStep(1);
        s->setPageStep(1);
        s->setRange(0, 0);
        // Dragging the thumb moves once, where it is let go, not through every
        // entry (and photo) on the way.
        s->setTracking(false);
        return s;
    };
    ui.HScroll2 = scrollBar("HScroll2", Twips(6360, 5640, 5415, 255));
    ui.HScroll2->hide();

    const auto button = [&](const char* name, QRect at, const QString& text) {
        auto* b = new QPushButton(text, canvas);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(at);
        b->setAutoDefault(false);
        return b;
    };
    ui.OpenFile = button("OpenFile", Twips(3960, 6480, 495, 495), QStringLiteral("..."));
    ui.OpenFile->setFont(FontOf(QStringLiteral("Arial Narrow"), 15.75, true));

    f = ui.Frame15 = frame("Frame15", FieldFrameColour, Twips(9720, 6360, 2055, 615));
    ui.Text15 = box(f, "Text15", Twips(9840, 6600, 1815, 285));
    ui.Text15->setReadOnly(true);
    ui.Text15->setFocusPolicy(Qt::ClickFocus);
    ui.Text15->setAlignment(Qt::AlignCenter);
    ui.Text15->setMaxLength(20);

    f = ui.Frame1 = frame("Frame1", CounterColour, Twips(1680, 7080, 1215, 525));
    f->setTitle(QStringLiteral("Record #"));
    ui.Record = display(box(f, "Record", Twips(1800, 7320, 375, 200)), false);
    // The entry number can be typed: Return goes there.
    ui.Record->setReadOnly(false);
    ui.Record->setMaxLength(4);
    ui.Record->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; color: #000040; }")
                                 .arg(DisplayColour.name()));
    ui.Text11 = display(box(f, "Text11", Twips(2160, 7320, 615, 200)), false);

    f = ui.Frame9 = frame("Frame9", CounterColour, Twips(3000, 7080, 1455, 525));
    f->setTitle(QStringLiteral("Total"));
    f->setFont(FontOf(QStringLiteral("Courier New"), 9));
    ui.Total = display(box(f, "Total", Twips(3360, 7320, 735, 200)), true);

    f = ui.Frame14 = frame("Frame14", CounterColour, Twips(4680, 7080, 2055, 525));
    ui.Text14 = display(box(f, "Text14", Twips(5280, 7320, 855, 200)), true);

    const auto checkBox = [&](const char* name, QRect at, const QString& text,
                              const QColor& colour) {
        auto* c = new CheckBox(text, canvas);
        c->setObjectName(QLatin1String(name));
        c->setGeometry(at);
        c->setStyleSheet(ColourStyle("QCheckBox", colour));
        return c;
    };
    ui.Efface1 = checkBox("Efface1", Twips(120, 7080, 255, 285), QString(), CounterColour);
    ui.Efface1->setChecked(true);
    ui.Efface = button("Efface", Twips(360, 7080, 1215, 285), QStringLiteral("Effacer"));
    PaintButton(ui.Efface, CounterColour);
    ui.Restore = button("Restore", Twips(120, 7440, 1455, 285), QStringLiteral("Restaurer"));
    PaintButton(ui.Restore, CounterColour);
    ui.Rech = button("Rech", Twips(120, 7800, 1455, 285), QStringLiteral("Rechercher"));
    PaintButton(ui.Rech, CounterColour);
    ui.Text12 = editable(box(canvas, "Text12", Twips(1680, 7800, 2775, 285)), 29);
    ui.Text12->setFont(window.font());

    ui.HScroll1 = scrollBar("HScroll1", Twips(120, 8280, 4335, 255));

    ui.Rafrais =
        button("Rafrais", Twips(4680, 7680, 2055, 375), QStringLiteral("Calcul/Rafraichissement"));
    PaintButton(ui.Rafrais, CommandColour);
    ui.ImpYN = checkBox("ImpYN", Twips(4680, 8160, 1815, 375), QStringLiteral("Imprime Oui/Non"),
                        CommandColour);
    ui.ImpT = checkBox("ImpT", Twips(6720, 8160, 1695, 375), QStringLiteral("Imprime tous"),
                       CommandColour);
    ui.Check1 = checkBox("Check1", Twips(6960, 7680, 1935, 375),
                         QString::fromUtf8("Photos en Temps réel"), CommandColour);
    ui.Check1->setChecked(true);
    ui.Impr = button("Impr", Twips(8640, 8160, 975, 375), QStringLiteral("Imprime"));
    PaintButton(ui.Impr, CommandColour);

    const QFont commandFont = FontOf(QStringLiteral("MS Sans Serif"), 9.75, true);
    ui.Command2 = button("Command2", Twips(9720, 7680, 1215, 375), QStringLiteral("English"));
    ui.Command2->setFont(commandFont);
    ui.Command1 = button("Command1", Twips(11040, 7680, 735, 375), QStringLiteral("Aide"));
    ui.Command1->setFont(commandFont);
    PaintButton(ui.Command1, QColor(0xC0, 0xC0, 0xC0));
    ui.Command3 = button("Command3", Twips(9840, 8160, 1815, 375), QStringLiteral("Configuration"));
    ui.Command3->setFont(commandFont);

    // The note shown while the label file is in the editor, in the empty corner above the date.
    ui.EditorWait = new QFrame(canvas);
    ui.EditorWait->setObjectName(QStringLiteral("EditorWait"));
    ui.EditorWait->setGeometry(Twips(120, 120, 4440, 1080));
    ui.EditorWait->setFrameStyle(QFrame::Box | QFrame::Plain);
    ui.EditorWait->setAutoFillBackground(true);
    ui.EditorWaitText = new QLabel(ui.EditorWait);
    ui.EditorWaitText->setTextFormat(Qt::PlainText);
    ui.EditorWaitText->setObjectName(QStringLiteral("EditorWaitText"));
    ui.EditorWaitText->setWordWrap(true);
    ui.EditorWaitText->setGeometry(6, 4, ui.EditorWait->width() - 12, 36);
    ui.ReloadNow = new QPushButton(ui.EditorWait);
    ui.ReloadNow->setObjectName(QStringLiteral("ReloadNow"));
    ui.ReloadNow->setGeometry(ui.EditorWait->width() - 126, ui.EditorWait->height() - 30, 120, 26);
    ui.ReloadNow->setAutoDefault(false);
    ui.EditorWait->hide();

    // The notice after an erase, a restore or a delete, in the same corner: one
    // line that takes no focus and goes by itself.
    ui.Notice = new QFrame(canvas);
    ui.Notice->setObjectName(QStringLiteral("Notice"));
    ui.Notice->setGeometry(Twips(120, 120, 4440, 480));
    ui.Notice->setProperty("baseWidth", ui.Notice->width()); // it grows to a longer text
    ui.Notice->setFrameStyle(QFrame::Box | QFrame::Plain);
    ui.Notice->setAutoFillBackground(true);
    ui.Notice->setFocusPolicy(Qt::NoFocus);
    ui.NoticeText = new QLabel(ui.Notice);
    ui.NoticeText->setObjectName(QStringLiteral("NoticeText"));
    ui.NoticeText->setTextFormat(Qt::PlainText);
    ui.NoticeText->setGeometry(6, 2, ui.Notice->width() - 106, ui.Notice->height() - 4);
    ui.NoticeUndo = new QPushButton(ui.Notice);
    ui.NoticeUndo->setObjectName(QStringLiteral("NoticeUndo"));
    ui.NoticeUndo->setGeometry(ui.Notice->width() - 96, 3, 90, ui.Notice->height() - 6);
    ui.NoticeUndo->setFocusPolicy(Qt::NoFocus);
    ui.NoticeUndo->setAutoDefault(false);
    ui.Notice->hide();

    // While another logbook is visited, under the notice: what is shown and the way back.
    ui.VisitBar = new QFrame(canvas);
    ui.VisitBar->setObjectName(QStringLiteral("VisitBar"));
    ui.VisitBar->setGeometry(Twips(120, 660, 4440, 480));
    ui.VisitBar->setFrameStyle(QFrame::Box | QFrame::Plain);
    ui.VisitBar->setAutoFillBackground(true);
    ui.VisitText = new QLabel(ui.VisitBar);
    ui.VisitText->setObjectName(QStringLiteral("VisitText"));
    ui.VisitText->setTextFormat(Qt::PlainText);
    ui.VisitText->setWordWrap(true);
    ui.VisitText->setGeometry(6, 1, ui.VisitBar->width() - 96, ui.VisitBar->height() - 2);
    ui.VisitBack = new QPushButton(ui.VisitBar);
    ui.VisitBack->setObjectName(QStringLiteral("VisitBack"));
    ui.VisitBack->setGeometry(ui.VisitBar->width() - 86, 3, 80, ui.VisitBar->height() - 6);
    ui.VisitBack->setAutoDefault(false);
    ui.VisitBar->hide();

    // Frames are drawn first; everything else stands on them.
    for (QWidget* child : canvas->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<Frame*>(child))
            child->lower();
    }

    // Tab goes through the boxes from top to bottom.
    const QList<QWidget*> tabOrder = {
        ui.Text1,  ui.Text2,  ui.Text3,  ui.Text4, ui.Text5,  ui.Text13,   ui.Text6, ui.Text16,
        ui.Text17, ui.Text18, ui.Text19, ui.Text7, ui.Text10, ui.OpenFile, ui.Text9, ui.Text12};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // The window is 11880 x 8595 twips inside; no element moves with its size.
    window.resize(Px(11880), Px(8595));
}

} // namespace window
