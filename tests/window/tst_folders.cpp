// The folder to work in: the one a start without a folder takes, switching
// folders in the running window, and the folders used lately.
#include "support/window_fixture.h"
#include "window/folders.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

#include <sys/stat.h>

using test::WindowFixture;

namespace {

enum class Home
{
    NotHome,     // started elsewhere
    WithLogbook, // the home folder already holds a logbook
    LastUsed,    // a folder was used before
    UseProposed, // the question answered with the folder proposed
    ChooseOther, // another folder chosen, the home folder refused first
    Cancelled,
    ThroughLink,       // the home named through a link to it
    LeftTheQuestion,   // Escape, or the question closed: not now
    UseProposedFrench, // the same on a French system: the folder named in French
};

} // namespace

class FoldersTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        test::PrivateSettings();
        window::ProgramSettings().clear();
    }
    void startFolder_data();
    void startFolder();
    void openFolderOpensThereFirst();
    void openFolderThatCannotBeOpened_data();
    void openFolderThatCannotBeOpened();
    void recentFolders();
};

void FoldersTest::startFolder_data()
{
    QTest::addColumn<Home>("home");
    QTest::addColumn<QString>("expected"); // under the temporary folder; "-": none
    QTest::newRow("started elsewhere") << Home::NotHome << "elsewhere";
    QTest::newRow("home with a logbook") << Home::WithLogbook << "home";
    QTest::newRow("home: the last folder used") << Home::LastUsed << "last";
    QTest::newRow("home: Logbook proposed and taken") << Home::UseProposed << "home/Logbook";
    QTest::newRow("home: another folder chosen") << Home::ChooseOther << "other";
    QTest::newRow("home: cancelled") << Home::Cancelled << "-";
    QTest::newRow("home reached through a link: still the home") << Home::ThroughLink << "-";
    QTest::newRow("home: the question left with Escape") << Home::LeftTheQuestion << "-";
    QTest::newRow("home, French system: its folder proposed")
        << Home::UseProposedFrench << "home/Journal de bord";
}

void FoldersTest::startFolder()
{
    QFETCH(Home, home);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString homeFolder = dir.filePath("home");
    for (const char* name : {"home", "elsewhere", "last", "other"})
        QVERIFY(QDir().mkpath(dir.filePath(name)));
    QString current = homeFolder;
    FakeDialogs dialogs;
    switch (home) {
    case Home::NotHome:
        current = dir.filePath("elsewhere");
        break;
    case Home::WithLogbook:
        QVERIFY(test::WriteBytes(dir.filePath("home/langlogo.cfg"), "E\r\n"));
        break;
    case Home::LastUsed:
        window::RememberFolder(dir.filePath("last"));
        break;
    case Home::UseProposed:
        dialogs.chooseFirst = true;
        break;
    case Home::ChooseOther:
        dialogs.chooseFirst = false;
        // The home folder, then a logbook's copies folder, are refused in turn.
        QVERIFY(QDir().mkpath(dir.filePath("kept/BACKUP")));
        QVERIFY(test::WriteBytes(dir.filePath("kept/LANGLOGO.CFG"), "E\r\n"));
        dialogs.folderAnswers = {homeFolder, dir.filePath("kept/BACKUP"), dir.filePath("other")};
        break;
    case Home::Cancelled:
        dialogs.chooseFirst = false;
        break;
    case Home::UseProposedFrench:
        QLocale::setDefault(QLocale::French);
        dialogs.chooseFirst = true;
        break;
    case Home::LeftTheQuestion:
        dialogs.leaveQuestion = true;
        dialogs.folderAnswers = {dir.filePath("other")}; // never asked
        break;
    case Home::ThroughLink:
        // The home is named through a link to it; the program starts in its real path.
        QVERIFY(QFile::link(homeFolder, dir.filePath("home-link")));
        dialogs.chooseFirst = false;
        break;
    }
    const std::optional<QString> folder = window::StartFolder(
        current, home == Home::ThroughLink ? dir.filePath("home-link") : homeFolder, dialogs);
    QLocale::setDefault(QLocale::system());
    if (home == Home::UseProposedFrench)
        QVERIFY(dialogs.FirstQuestion().contains("Journal de bord"));
    QCOMPARE(folder.has_value(), expected != "-");
    if (folder)
        QCOMPARE(QDir::cleanPath(*folder), dir.filePath(expected));
    // The home folder and the copies' folder were refused, each with the reason.
    QCOMPARE(dialogs.messages.size(), home == Home::ChooseOther ? 2 : 0);
    if (home == Home::ChooseOther)
        QVERIFY2(dialogs.LastMessage().contains("kept"), qPrintable(dialogs.LastMessage()));
    // Left: no folder chooser, nothing made.
    if (home == Home::LeftTheQuestion) {
        QCOMPARE(dialogs.folderAnswers.size(), 1);
        QVERIFY(!QFileInfo::exists(dir.filePath("home/Logbook")));
    }
    // Nothing was written into the home folder.
    if (home != Home::WithLogbook)
        QVERIFY(QDir(homeFolder).entryList(QDir::Files).isEmpty());
}

void FoldersTest::openFolderOpensThereFirst()
{
    WindowFixture f;
    QVERIFY(f.Start());
    QTemporaryDir other;
    QVERIFY(test::WriteBytes(other.filePath("Journal-unsaved-entry.txt"), "kept\r\n"));
    f.Box("Text4")->setText("saved before leaving");
    WindowFixture g; // the window the program opens on the other folder
    bool firstLockHeld = false;
    f.window->SetFolderOpener([&](const QString& folder) {
        g.window = std::make_unique<window::MainWindow>(g.dialogs, g.launcher, folder + "/");
        // The first folder's lock is still held while the other one is taken.
        firstLockHeld = QFileInfo::exists(f.Folder() + "Vantorix.LCK");
        return g.window->Start();
    });
    f.dialogs.folderAnswers = {other.path()};
    f.window->findChild<QAction*>("OpenFolder")->trigger();
    QVERIFY(firstLockHeld);
    QCOMPARE(test::StoredField(f.Folder(), 0, 4), QString("saved before leaving"));
    QVERIFY(!f.window->isVisible());
    QVERIFY(g.window->isVisible());
    // The other folder is treated as at start: its files, its daily copy, its notices.
    QVERIFY(QFileInfo::exists(other.filePath("Journal.DON")));
    QVERIFY(QFileInfo::exists(other.filePath("Vantorix.LCK")));
    QCOMPARE(QDir(other.filePath("BACKUP")).entryList({"Journal-*.DON"}).size(), 1);
    QCOMPARE(g.dialogs.messages.size(), 1);
    QVERIFY(g.dialogs.FirstMessage().contains("Journal-unsaved-entry.txt"));
    f.window.reset();
    QVERIFY(!QFileInfo::exists(f.Folder() + "Vantorix.LCK"));

    // A folder another copy of the program has open is not switched to.
    WindowFixture h;
    QVERIFY(h.Start());
    g.window->SetFolderOpener([&](const QString& folder) {
        window::MainWindow third(h.dialogs, h.launcher, folder + "/");
        return third.Start();
    });
    g.dialogs.folderAnswers = {h.dir.path()};
    g.window->findChild<QAction*>("OpenFolder")->trigger();
    QVERIFY(g.window->isVisible());
    QVERIFY(h.dialogs.LastMessage().contains(QDir::toNativeSeparators(h.dir.path())));
}

void FoldersTest::openFolderThatCannotBeOpened_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("told");
    QTest::newRow("its logbook a FIFO") << "fifo"
                                        << "n'a pas été ouvert";
    QTest::newRow("a file") << "file"
                            << "n'a pas été ouvert";
    QTest::newRow("the folder's own copies") << "BACKUP"
                                             << "n'a pas été ouvert";
    QTest::newRow("the folder's own photos, another case") << "photos"
                                                           << "n'a pas été ouvert";
}

void FoldersTest::openFolderThatCannotBeOpened()
{
    QFETCH(QString, chosen);
    QFETCH(QString, told);
    WindowFixture f;
    QVERIFY(f.Start());
    QTemporaryDir other;
    QString folder = other.path();
    if (chosen == "fifo") {
        QVERIFY(test::WriteBytes(other.filePath("LANGLOGO.CFG"), "F\r\nLOGO.JPG\r\n"));
        QVERIFY(::mkfifo(QFile::encodeName(other.filePath("Journal.DON")).constData(), 0600) == 0);
    } else if (chosen == "file") {
        folder = other.filePath("a-file");
        QVERIFY(test::WriteBytes(folder, "text"));
    } else {
        folder = f.Folder() + chosen;
    }
    const QStringList inside = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden);
    WindowFixture g;
    f.window->SetFolderOpener([&](const QString& path) {
        g.window = std::make_unique<window::MainWindow>(g.dialogs, g.launcher, path + "/");
        g.window->SetOpenedFromAnotherWindow();
        return g.window->Start();
    });
    f.dialogs.folderAnswers = {folder};
    f.window->findChild<QAction*>("OpenFolder")->trigger();
    // This window stays, and says so in the folder's language, once.
    QVERIFY(f.window->isVisible());
    const QStringList said = f.dialogs.messages + g.dialogs.messages;
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().contains(told), qPrintable(said.first()));
    QVERIFY2(!said.first().contains("fermer") && !said.first().contains("close"),
             qPrintable(said.first()));
    // Nothing is made in a folder that is not a logbook's; the FIFO stays one.
    if (chosen == "fifo")
        QVERIFY(QFileInfo(other.filePath("Journal.DON")).exists());
    else
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden), inside);
}

void FoldersTest::recentFolders()
{
    WindowFixture a;
    QVERIFY(a.Start());
    WindowFixture b;
    QVERIFY(b.Start());
    const QString first = QDir::cleanPath(a.dir.path());
    const QString second = QDir::cleanPath(b.dir.path());
    QCOMPARE(window::RecentFolders(), QStringList({second, first}));
    // Kept to five, newest first, a folder used again moving up.
    QList<std::shared_ptr<QTemporaryDir>> more;
    for (int i = 0; i < 5; ++i) {
        more.append(std::make_shared<QTemporaryDir>());
        window::RememberFolder(more.last()->path());
    }
    window::RememberFolder(second);
    QCOMPARE(window::RecentFolders().size(), 5);
    QCOMPARE(window::RecentFolders().first(), second);
    QVERIFY(!window::RecentFolders().contains(first));
    // A folder that is gone is left out.
    more.last().reset();
    QCOMPARE(window::RecentFolders().size(), 4);

    // The menu offers the others; an item opens its folder.
    QString opened;
    b.window->SetFolderOpener([&](const QString& folder) {
        opened = folder;
        return false;
    });
    auto* const file = b.window->findChild<QMenu*>("FileMenu");
    emit file->aboutToShow();
    auto* const recent = b.window->findChild<QMenu*>("RecentFolders");
    QCOMPARE(recent->actions().size(), 3);
    QCOMPARE(recent->title(), QString("Dossiers ré&cents"));
    recent->actions().first()->trigger();
    QCOMPARE(QDir::cleanPath(opened),
             QDir::cleanPath(QDir::fromNativeSeparators(recent->actions().first()->text())));
    QVERIFY(b.window->isVisible()); // the opener said no: the window stays
}

QTEST_MAIN(FoldersTest)
#include "tst_folders.moc"
