// What a screen reader and Qt's own dialogs say: a name for every control a
// user can reach, in the current language, and Qt's texts in that language too.
#include "support/window_fixture.h"

#include "platform/qt_dialogs.h"
#include "window/folders.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using test::WindowFixture;

namespace {

// The name must be the objectName of an action somewhere under the window, as the result of the
// search is used without a test.
void Trigger(const WindowFixture& f, const char* name)
{
    f.window->findChild<QAction*>(name)->trigger();
}

// The name a screen reader says for each control that takes the focus, by objectName.
QMap<QString, QString> SpokenNames(const QWidget* top)
{
    // Keyed by objectName, so of two controls with the same objectName the later one found
    // replaces the earlier.
    QMap<QString, QString> names;
    for (QWidget* widget : top->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show if top were shown, so the walk also works
        // on a window not yet on screen. Names starting with "qt_" belong to the inner parts Qt
        // builds into its own widgets.
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(top) ||
            widget->objectName().isEmpty() || widget->objectName().startsWith("qt_"))
            continue;
        QAccessibleInterface* const spoken = QAccessible::queryAccessibleInterface(widget);
        // A control without an interface is kept with an empty name rather than dropped, so that
        // EveryNameGivenOnce reports it.
        names.insert(widget->objectName(), spoken ? spoken->text(QAccessible::Name) : QString());
    }
    return names;
}

// Every one-line text shown in the window: each must fit its widget whole
// (a fitted caption is shortened to fit, and says itself whole in its tooltip).
QStringList TextsCut(const QWidget* top)
{
    QStringList cut;
    for (QWidget* widget : top->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(top) || widget->objectName().startsWith("qt_"))
            continue;
        QString text;
        // The width in pixels that the text may take, measured differently for each kind of widget
        // below.
        int room = 0;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // A wrapped label may use several lines, and markup would be measured as if its tags
            // were shown. A label left to detect its own format is caught by mightBeRichText,
            // since textFormat does not say RichText for it.
            if (label->wordWrap() || label->textFormat() == Qt::RichText ||
                Qt::mightBeRichText(label->text()))
                continue;
            text = label->text();
            // The contents rectangle leaves out the label's frame and margins, where no text is
            // drawn.
            room = label->contentsRect().width();
        } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            QStyleOptionButton option;
            // The style works from the option alone: initFrom gives it the widget's rectangle,
            // state and font, without which the contents rectangle below would have no size to
            // start from.
            option.initFrom(check);
            text = check->text();
            room =
                check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check).width();
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            text = button->text();
            // The whole width of the button counts as room, with nothing taken off for its border.
            room = button->width();
        } else {
            continue;
        }
        // The mnemonic mark is not drawn as a character, so it must not add to the width.
        text.remove('&');
        // A text with a line break would be measured as one long line and be reported wrongly.
        if (text.isEmpty() || text.contains('\n'))
            continue;
        // Measured with the widget's own font, so a form whose fonts were scaled is judged at its
        // present size. A text exactly as wide as its room passes: 60 in 60 fits, 61 in 60 is
        // reported as (61 > 60).
        const int width = QFontMetrics(widget->font()).horizontalAdvance(text);
        if (width > room)
            cut.append(QStringLiteral("%1 \"%2\" (%3 > %4)")
                           .arg(widget->objectName(), text)
                           .arg(width)
                           .arg(room));
    }
    return cut;
}

// Builds the reverse map, from spoken name to objectName, while walking the names. With A and B
// both spoken "Date", A is entered first and B then fails with "B and A are both called Date". A
// name of blanks alone counts as none. A failed check returns from this helper, not from the test
// that called it, though the test is still marked as failed.
void EveryNameGivenOnce(const QMap<QString, QString>& names)
{
    QMap<QString, QString> owner;
    for (auto it = names.begin(); it != names.end(); ++it) {
        QVERIFY2(!it.value().trimmed().isEmpty(), qPrintable(it.key() + " has no name"));
        QVERIFY2(!owner.contains(it.value()),
                 qPrintable(it.key() + " and " + owner.value(it.value()) + " are both called " +
                            it.value()));
        owner.insert(it.value(), it.key());
    }
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data first fills a table, and the
// test of the same name then runs once for each row, reading its columns with QFETCH. The tests
// build their own fixture, so the window under test is not shared between rows, while the
// application object is: its palette and default locale must be put back by the test that changes
// them.
class AccessibilityTest : public QObject
{
    Q_OBJECT
private slots:
    void everyControlHasItsOwnName_data();
    void everyControlHasItsOwnName();
    void firstStartQuestionIsSpoken_data();
    void firstStartQuestionIsSpoken();
    void qtTextsFollowTheLanguage();
    void readableInADarkTheme();
    void everyTextFitsItsPlace_data();
    void everyTextFitsItsPlace();
    void formGrowsAsAWhole_data();
    void formGrowsAsAWhole();
};

// Each row holds the texts expected in one language. The French row needs no switch, because the
// fixture's window starts in French.
void AccessibilityTest::everyControlHasItsOwnName_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("firstNote");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("clearFilter");
    QTest::addColumn<QString>("menuBar");
    QTest::addColumn<QString>("groupBy");
    QTest::newRow("French") << "F"
                            << "Notes, ligne 1"
                            << "Page 2 sur 400"
                            << "Effacer le filtre"
                            << "Barre de menus"
                            << "Grouper par";
    QTest::newRow("English") << "E"
                             << "Notes, line 1"
                             << "Entry 2 of 400"
                             << "Clear the filter"
                             << "Menu bar"
                             << "Group by";
}

// Walks the main window, then the list of entries, then the statistics, gathering the names of
// each with SpokenNames and checking them apart: a name may come back in another window but not
// twice in the same one.
void AccessibilityTest::everyControlHasItsOwnName()
{
    QFETCH(QString, language);
    QFETCH(QString, firstNote);
    QFETCH(QString, entry);
    QFETCH(QString, clearFilter);
    QFETCH(QString, menuBar);
    QFETCH(QString, groupBy);
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->show();
    if (language == "E")
        Trigger(f, "SwitchLanguage");
    // The scroll bar counts from 0 and the spoken entry from 1, so the value 1 is the "Entry 2 of
    // 400" of the table. Moving off the first entry shows that the name follows the move.
    test::ScrollTo(f.Bar("HScroll1"), 1);
    const QMap<QString, QString> names = SpokenNames(f.window.get());
    EveryNameGivenOnce(names);
    // An empty map would pass EveryNameGivenOnce, so a minimum count makes sure that the walk
    // really found the form's controls.
    QVERIFY(names.size() > 30);
    QCOMPARE(names.value("Text5"), firstNote);
    // The last character alone is compared, which serves both languages with one expected value.
    QCOMPARE(names.value("Text19").right(1), QString("7"));
    QCOMPARE(names.value("Record"), entry);
    // Those the mouse reaches are named too.
    for (const char* name : {"HScroll1", "HScroll2", "Image1", "Image2", "Efface1"})
        QVERIFY2(!f.Find<QWidget>(name)->accessibleName().isEmpty(), name);
    // Where a name is not enough, a description.
    for (const char* name : {"Efface1", "Restore", "ImpT", "Record", "Image1", "Text8"})
        QVERIFY2(!f.Find<QWidget>(name)->accessibleDescription().isEmpty(), name);
    // A button's tooltip says its command's keys.
    QVERIFY(f.Find<QWidget>("Impr")->toolTip().endsWith("(Ctrl+P)"));
    // Only the end of the tooltip is compared; the translated words before the keys are free to
    // differ.
    QVERIFY(f.Find<QWidget>("Command1")->toolTip().endsWith("(F1)"));
    QVERIFY(f.Find<QWidget>("Rafrais")->toolTip().endsWith("(Ctrl+S)"));
    QVERIFY(f.window->findChild<QAction*>("Undo")->toolTip().endsWith("(Ctrl+Z)"));
    // The list of entries too.
    Trigger(f, "Entries");
    QWidget* const list = f.window->findChild<QWidget*>("EntryList");
    QVERIFY(list);
    const QMap<QString, QString> listNames = SpokenNames(list);
    EveryNameGivenOnce(listNames);
    // Being in the map also proves that the filter and the table are visible and take the focus,
    // as SpokenNames leaves the others out.
    QVERIFY(listNames.contains("EntryFilter") && listNames.contains("EntryTable"));
    // The filter's clear button, which the mouse reaches.
    for (QToolButton* button : list->findChildren<QToolButton*>())
        QCOMPARE(button->accessibleName(), clearFilter);
    list->close();
    // The menu bar.
    QCOMPARE(f.window->findChild<QWidget*>("MenuBar")->accessibleName(), menuBar);
    // And the statistics.
    Trigger(f, "Statistics");
    QWidget* const statistics = f.window->findChild<QWidget*>("Statistics");
    QVERIFY(statistics);
    // EveryNameGivenOnce checks that the names found are not empty; the loop after it checks that
    // the expected controls were found at all.
    const QMap<QString, QString> statisticsNames = SpokenNames(statistics);
    EveryNameGivenOnce(statisticsNames);
    for (const char* name :
         {"StatisticsGrouping", "StatisticsAllLogbooks", "StatisticsMeasure", "StatisticsTable",
          "StatisticsCopy", "StatisticsExportCsv", "StatisticsSaveChart"})
        QVERIFY2(statisticsNames.contains(name), name);
    // The choices are said by their labels, whatever they show; the splitter
    // has a name; the chart says that the table holds its numbers.
    // (On Linux a combo box's spoken name is its value; its label comes by its relation.)
    for (const char* name : {"StatisticsGrouping", "StatisticsMeasure"}) {
        // The name is reached from the choice's side, through the interfaces that stand in a Label
        // relation to it, so the link between label and control is tested and not just the two
        // texts.
        QWidget* const choice = statistics->findChild<QWidget*>(name);
        QStringList labels;
        for (const auto& [label, relation] :
             QAccessible::queryAccessibleInterface(choice)->relations(QAccessible::Label))
            labels.append(label->text(QAccessible::Name));
        // Exactly one label is required, which also makes the call to first() below valid.
        QCOMPARE(labels.size(), 1);
        // The label's text may run on after the control's name, so only its beginning must agree.
        QVERIFY2(labels.first().startsWith(choice->accessibleName()), name);
        if (QLatin1String(name) == "StatisticsGrouping")
            QCOMPARE(choice->accessibleName(), groupBy);
    }
    QVERIFY(!statistics->findChild<QWidget*>("StatisticsSplitter")->accessibleName().isEmpty());
    QVERIFY(!statistics->findChild<QWidget*>("StatisticsChart")->accessibleDescription().isEmpty());
    statistics->close();
}

void AccessibilityTest::firstStartQuestionIsSpoken_data()
{
    QTest::addColumn<QLocale::Language>("system");
    QTest::addColumn<QString>("useThisFolder");
    QTest::newRow("French system") << QLocale::French << "Utiliser ce dossier";
    QTest::newRow("English system") << QLocale::English << "Use this folder";
}

// The question of the first start, as the program asks it (Qt's own message
// box): each of its controls has a name in the system's language, and
// Escape leaves it without a folder being made.
void AccessibilityTest::firstStartQuestionIsSpoken()
{
    // The question blocks inside its own event loop, so the order is turned round: the timer is
    // set first, StartFolder then opens the box, and the lambda runs within that loop, reads the
    // names and presses Escape. StartFolder returns after that, and the checks are made on what
    // the lambda stored.
    QFETCH(QLocale::Language, system);
    QFETCH(QString, useThisFolder);
    QTemporaryDir home;
    // Settings in the user's INI format now go to the temporary folder, which keeps the run away
    // from the real user's settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    QStandardPaths::setTestModeEnabled(true);
    // The default locale plays the part of the system's language, so it must be set before the
    // question is built.
    QLocale::setDefault(QLocale(system));
    platform::QtDialogs dialogs;
    QMap<QString, QString> names;
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        // The box exists only while StartFolder is running, so it can be found nowhere but here.
        QWidget* const question = QApplication::activeModalWidget();
        QVERIFY(question);
        // The buttons are read directly, since SpokenNames would leave out those without an
        // objectName of their own.
        for (QPushButton* button : question->findChildren<QPushButton*>()) {
            if (button->isVisibleTo(question))
                buttons.append(
                    QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name));
        }
        // The names must be taken before the key press, which closes the box.
        names = SpokenNames(question);
        QTest::keyClick(question, Qt::Key_Escape);
    });
    const std::optional<QString> folder = window::StartFolder(home.path(), home.path(), dialogs);
    // Put back before the first check: a failing check returns at once and would leave the row's
    // locale to the tests that follow.
    QLocale::setDefault(QLocale::system());
    QVERIFY(!folder);
    QCOMPARE(buttons.size(), 2);
    QVERIFY2(buttons.contains(useThisFolder), qPrintable(buttons.join(", ")));
    EveryNameGivenOnce(names);
    // Only folders are listed, so a settings file written into the temporary folder does not make
    // this fail.
    QVERIFY(QDir(home.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

void AccessibilityTest::qtTextsFollowTheLanguage()
{
    // Without the French catalogue Qt's own button would stay in English whatever the program did,
    // so there would be nothing to test.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_fr.qm"))
        QSKIP("Qt's translations (qt6-translations-l10n) are not installed");
    WindowFixture f;
    QVERIFY(f.Start());
    const auto cancel = [] {
        // A new box is made at each call because a standard button takes its text when it is
        // created; one kept from before would not show which translation is installed now. The
        // mnemonic mark is removed, as its place varies.
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text().remove('&');
    };
    QCOMPARE(cancel(), QString("Annuler"));
    Trigger(f, "SwitchLanguage");
    QCOMPARE(cancel(), QString("Cancel"));
    // The second switch shows that Qt's French texts can be brought back after they were taken
    // away, not merely loaded at the start.
    Trigger(f, "SwitchLanguage");
    QCOMPARE(cancel(), QString("Annuler"));
}

// Sets a dark palette for the whole application, opens the window under it and measures the
// darkest pixel of some of its widgets as they are really painted.
void AccessibilityTest::readableInADarkTheme()
{
    // A desktop with a dark theme: light texts on dark boxes.
    const QPalette before = QApplication::palette();
    QPalette dark;
    // The first pair is spelled out because it gives the list its element type; the others are
    // converted to it.
    for (auto [role, colour] : {std::pair{QPalette::Window, QColor(0x20, 0x20, 0x20)},
                                {QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0)},
                                {QPalette::Base, QColor(0x30, 0x30, 0x30)},
                                {QPalette::Text, QColor(0xE0, 0xE0, 0xE0)},
                                {QPalette::Button, QColor(0x30, 0x30, 0x30)},
                                {QPalette::ButtonText, QColor(0xE0, 0xE0, 0xE0)}})
        dark.setColor(role, colour);
    // Set before the window is built, so that its widgets are created under the dark theme, as on
    // such a desktop.
    QApplication::setPalette(dark);
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->show();
    // The form keeps its light colours: every text on it is drawn dark.
    const auto darkestPixel = [](QWidget* widget) {
        const QImage image = widget->grab().toImage();
        // Lightness runs from 0 for black to 255 for white, so the search starts at the top and
        // can only go down.
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                darkest = std::min(darkest, QColor(image.pixel(x, y)).lightness());
        return darkest;
    };
    for (const char* name :
         {"Total", "Text14", "Text11", "Text8", "Rafrais", "Rech", "Command3", "Text1"}) {
        QWidget* const widget = f.Find<QWidget>(name);
        // An empty box has no letters to measure, so it is given some.
        if (auto* box = qobject_cast<QLineEdit*>(widget); box && box->text().isEmpty())
            box->setText("12:34");
        // The theme's light text, 0xE0 in all three channels, has a lightness of 224, far above
        // the limit of 90; black text has 0. Smoothed edges of letters are lighter than their
        // strokes, hence the darkest pixel and not an average.
        QVERIFY2(darkestPixel(widget) < 90, name);
    }
    // The palette belongs to the application, which the later tests share.
    QApplication::setPalette(before);
}

void AccessibilityTest::everyTextFitsItsPlace_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("French") << "F";
    QTest::newRow("English") << "E";
}

// Run at 100 % and, as tst_accessibility_150, with QT_SCALE_FACTOR=1.5. With
// VANTORIX_SCREENSHOTS set to a folder, the windows walked are saved there.
void AccessibilityTest::everyTextFitsItsPlace()
{
    QFETCH(QString, language);
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->show();
    if (language == "E")
        Trigger(f, "SwitchLanguage");
    // Empty when the variable is not set, and then no picture is saved.
    const QString shots = qEnvironmentVariable("VANTORIX_SCREENSHOTS");
    const auto walk = [&](QWidget* top, const QString& name) {
        QVERIFY(top);
        // Waits until the window is on screen, so that its widgets are measured after they were
        // laid out.
        QVERIFY(QTest::qWaitForWindowExposed(top));
        // The last part of the file name is the scale in percent: the English list at a pixel
        // ratio of 1.5 is saved as list-E-150.png.
        if (!shots.isEmpty())
            QVERIFY(top->grab().save(QStringLiteral("%1/%2-%3-%4.png")
                                         .arg(shots, name, language)
                                         .arg(qRound(top->devicePixelRatioF() * 100))));
        const QStringList cut = TextsCut(top);
        // A cut text ends this walk only; the lambda returns and the next window is still opened
        // and walked.
        QVERIFY2(cut.isEmpty(), qPrintable(name + ": " + cut.join("; ")));
    };
    walk(f.window.get(), "window");
    Trigger(f, "Entries");
    QWidget* const list = f.window->findChild<QWidget*>("EntryList");
    walk(list, "list");
    list->close();
    Trigger(f, "Statistics");
    QWidget* const statistics = f.window->findChild<QWidget*>("Statistics");
    walk(statistics, "statistics");
    statistics->close();
}

// A default QSize has the width -1, which keeps the first row out of the checks for small windows.
// For the designed 792 x 573, 1920 x 1080 leaves ample room to grow, while 600 x 400 is smaller
// both ways and must leave the factor at 1.
void AccessibilityTest::formGrowsAsAWhole_data()
{
    QTest::addColumn<bool>("fit");
    QTest::addColumn<QSize>("window"); // the window's size when fitted
    QTest::newRow("150 %, chosen") << false << QSize();
    QTest::newRow("maximised, fitted") << true << QSize(1920, 1080);
    QTest::newRow("fitted, smaller than the form") << true << QSize(600, 400);
}

// Records the designed places, fonts and names in a first window, changes the size by zooming or
// fitting, and compares every recorded element with its designed values times one factor. That
// window is then destroyed, and a second one shows whether the size was remembered and whether it
// can be undone exactly.
void AccessibilityTest::formGrowsAsAWhole()
{
    QFETCH(bool, fit);
    QFETCH(QSize, window);
    const char* const names[] = {"Text1",  "Text5",   "Frame3", "Label3",   "Image1",
                                 "Image2", "Rafrais", "ImpYN",  "HScroll1", "Total"};
    QMap<QString, QRect> designed;
    QMap<QString, qreal> points;
    QMap<QString, QString> spoken;
    {
        // The block ends the life of the first window before the second is started below.
        WindowFixture f;
        window::ProgramSettings().remove("Form"); // whatever a failed run left
        QVERIFY(f.Start());
        f.window->show();
        for (const char* name : names) {
            designed.insert(name, f.Find<QWidget>(name)->geometry());
            points.insert(name, f.Find<QWidget>(name)->font().pointSizeF());
        }
        // Taken at the designed size, to be compared with the names after the change.
        spoken = SpokenNames(f.window.get());
        if (fit) {
            Trigger(f, "FitForm");
            if (window.width() > 1000)
                f.window->showMaximized();
            // Sets the size that the row asks for, as the screen on which the window was maximised
            // may have another.
            f.window->resize(window);
        } else {
            // Two steps lead from 100 % to 150 %, as the factor of 1.5 below confirms.
            Trigger(f, "ZoomIn");
            Trigger(f, "ZoomIn");
        }
        QWidget* const canvas = f.Find<QWidget>("Form1Canvas");
        // The factor, from two elements far apart; the rest must follow it.
        const auto at = [&](const char* name) { return f.Find<QWidget>(name)->pos(); };
        // The distance between two elements does not change when the whole form is shifted, so
        // centring cannot disturb the factor. Elements designed 400 pixels apart and now 600 apart
        // would give 1.5.
        const qreal factor = static_cast<qreal>(at("Image1").x() - at("Frame3").x()) /
                             (designed["Image1"].x() - designed["Frame3"].x());
        if (!fit)
            QVERIFY(std::abs(factor - 1.5) < 0.01);
        else if (window.width() < 792)
            QVERIFY(std::abs(factor - 1) < 0.01); // never below the designed size
        else
            QVERIFY2(factor > 1.3, qPrintable(QString::number(factor)));
        const QRect text1 = f.Find<QWidget>("Text1")->geometry();
        // Every element at its place times the factor (the whole form shifted
        // to the centre when fitted), its font in proportion.
        const QPoint offset =
            f.Find<QWidget>("Frame3")->pos() - designed["Frame3"].topLeft() * factor;
        for (const char* name : names) {
            QWidget* const widget = f.Find<QWidget>(name);
            const QRect was = designed[name];
            // The shift is taken off only for direct children of the canvas. An element inside
            // another one is placed relative to its parent, which has already moved, so taking it
            // off again would put it in the wrong place.
            const QRect now = widget->geometry().translated(
                widget->parentWidget() == canvas ? -offset : QPoint());
            // Positions and sizes are whole pixels, so each may be off by its rounding; the offset
            // is rounded as well.
            QVERIFY2(std::abs(now.x() - was.x() * factor) <= 2 &&
                         std::abs(now.y() - was.y() * factor) <= 2,
                     name);
            if (QLatin1String(name) != "Label3") // sized to its text
                QVERIFY2(std::abs(now.width() - was.width() * factor) <= 2 &&
                             std::abs(now.height() - was.height() * factor) <= 2,
                         name);
            QVERIFY2(std::abs(widget->font().pointSizeF() - points[name] * factor) < 0.6, name);
        }
        if (fit && factor > 1.01) {
            // Centred: as much room left as right, above as below.
            QRect form;
            // Only direct children are joined, because geometry is relative to the parent and
            // deeper ones would be in other coordinates. Joining to the empty rectangle gives the
            // first child's own.
            for (QWidget* child :
                 canvas->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                form |= child->geometry();
            // QRect::right() is the last column inside the rectangle, hence the -1. On a canvas
            // 1000 wide, a form from 100 to 899 has 100 pixels free on the left and 1000 - 899 - 1
            // = 100 on the right.
            QVERIFY(std::abs(form.left() - (canvas->width() - form.right() - 1)) <= 3);
            QVERIFY(std::abs(form.top() - (canvas->height() - form.bottom() - 1)) <= 3 ||
                    std::abs(factor - 1) < 0.01);
        } else if (!fit) {
            QCOMPARE(text1.width(), qRound(designed["Text1"].width() * 1.5));
        }
        if (const QString shots = qEnvironmentVariable("VANTORIX_SCREENSHOTS"); !shots.isEmpty())
            QVERIFY(f.window->grab().save(
                QStringLiteral("%1/form-%2.png").arg(shots, QTest::currentDataTag())));
        // A window smaller than the form scrolls it, the form whole.
        if (window.width() > 0 && window.width() < 792) {
            // The canvas keeps its designed size instead of shrinking to 600 x 400. A maximum
            // above 0 means that the scroll bar has something to scroll.
            QCOMPARE(canvas->size(), QSize(792, 573));
            QVERIFY(f.Find<QScrollArea>("FormScroller")->horizontalScrollBar()->maximum() > 0);
        }
        // Names unchanged, texts whole, the logbook's name left of the logo.
        QCOMPARE(SpokenNames(f.window.get()), spoken);
        const QStringList cut = TextsCut(f.window.get());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
        QVERIFY(f.Find<QWidget>("Label3")->geometry().right() < f.Find<QWidget>("Image2")->x());
    }
    // Remembered: the next window starts at that size; Actual size brings
    // back the designed form exactly.
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->show();
    // The choice to fit must come back as it was left, whether it was on or off.
    QCOMPARE(f.window->findChild<QAction*>("FitForm")->isChecked(), fit);
    if (!fit) {
        QCOMPARE(f.Find<QWidget>("Text1")->width(), qRound(designed["Text1"].width() * 1.5));
        // 573 x 1.5 is 859.5, which rounds up to 860.
        QCOMPARE(f.Find<QWidget>("Form1Canvas")->size(), QSize(1188, 860)); // 792 x 573
    }
    Trigger(f, "ActualSize");
    // Going back to the actual size must also end the fitting, or the next resize would scale the
    // form again.
    QVERIFY(!f.window->findChild<QAction*>("FitForm")->isChecked());
    for (const char* name : names) {
        // Compared exactly, without the margins used above, so that any rounding left over from
        // the scaling would show. Label3 is passed over for its geometry, which follows its text,
        // but its font is still compared.
        if (QLatin1String(name) != "Label3")
            QCOMPARE(f.Find<QWidget>(name)->geometry(), designed[name]);
        QCOMPARE(f.Find<QWidget>(name)->font().pointSizeF(), points[name]);
    }
}

// Makes the application object and runs the slots. The class is declared in a source file, so the
// code that moc generates for it has to be included after it.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
