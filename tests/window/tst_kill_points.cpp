// Killed at any moment: a scripted session (edits, moves, print flags, erase,
// restore, delete, search, undo, redo, date order, insert, import, restore of
// a copy) runs in a child process that ends at once after its Nth write, for
// N from a seeded list, so that a failure replays. After each kill the folder
// is opened again, as the next start opens it, and then the entry file has its
// full size, no record is longer than a field can be, and every entry
// position holds what it held before the interrupted command or what it holds
// after it; so does every print flag, which lives in the other file and is
// written after the entry's records. A command that changes both files of
// many entries (a delete, a date order, an insert, an import, a restore of a
// copy), and any undo or redo, leaves each entry with its own print flag:
// both before, or both after.
#include "files/test_seams.h"
#include "labels/messages.h"
#include "session/session.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>

#include <cstdlib>

namespace {

constexpr quint32 Seed = 20270102;
constexpr int Commands = 40;
constexpr int KillPoints = 80;
constexpr int KilledExitCode = 77;
constexpr int EntryBytes = 15 * 109;
constexpr int Positions = 401; // the 400 entries and the scratch entry

// The kinds of command drawn; those from DateOrder on change both files of many entries.
enum Kind
{
    EditAndMove,
    Move = 2,
    PrintTick,
    Erase,
    Restore,
    Delete,
    Undo,
    Redo,
    Search,
    DateOrder,
    InsertBlank,
    Import,
    RestoreCopy,
    Kinds,
};

// Each of them writes both files as one change (an undo or a redo of any of
// the others too).
bool ChangesBothFiles(int kind)
{
    return kind == Delete || kind == Undo || kind == Redo || kind >= DateOrder;
}

// One command of the session, drawn from random; the same seed gives the same session.
int RunCommand(window::MainWindow& w, FakeDialogs& dialogs, const QString& folder,
               QRandomGenerator& random, int i)
{
    const auto action = [&w](const char* name) { w.findChild<QAction*>(name)->trigger(); };
    const auto box = [&w](const char* name) { return w.findChild<QLineEdit*>(name); };
    const auto button = [&w](const char* name) { return w.findChild<QPushButton*>(name); };
    const auto check = [&w](const char* name) { return w.findChild<QCheckBox*>(name); };
    const auto move = [&] {
        test::ScrollTo(w.findChild<QScrollBar*>("HScroll1"), random.bounded(12));
    };
    static constexpr const char* Editable[] = {"Text1", "Text4", "Text7", "Text9", "Text16"};
    const int kind = static_cast<int>(random.bounded(static_cast<quint32>(Kinds)));
    dialogs.confirmAnswer = true;
    switch (kind) {
    case EditAndMove:
    case EditAndMove + 1:
        box(Editable[random.bounded(5)])->setText(QStringLiteral("w%1").arg(i));
        move();
        break;
    case Move:
        move();
        break;
    case PrintTick:
        check("ImpYN")->click();
        break;
    case Erase:
        test::SetChecked(check("Efface1"), true);
        button("Efface")->click();
        break;
    case Restore:
        test::SetChecked(check("Efface1"), true);
        button("Restore")->click();
        break;
    case Delete:
        test::SetChecked(check("Efface1"), false);
        button("Efface")->click();
        test::SetChecked(check("Efface1"), true);
        break;
    case Undo:
        action("Undo");
        break;
    case Redo:
        action("Redo");
        break;
    case Search:
        box("Text12")->setText(QStringLiteral("w"));
        button("Rech")->click();
        break;
    case DateOrder:
        action("DateOrder");
        break;
    case InsertBlank:
        move();
        action("InsertBlank");
        break;
    case Import:
        dialogs.openFileAnswers = {folder + "/in.csv"};
        action("ImportCsv");
        break;
    default:
        dialogs.rowAnswers = {0}; // the newest copy
        action("RestoreCopy");
        break;
    }
    return kind;
}

// The child: the session on folder, ended after killAfter writes (0: never).
// Before command i it appends i to the commands' list (and, once drawn, its
// kind); with a snapshot folder, the files after command i are copied there
// as i.DON and i.IMP.
int RunSession(const QString& folder, int killAfter, const QString& snapshots)
{
    int writes = 0;
    files::Seams().afterWrite = [&writes, killAfter] {
        if (++writes == killAfter)
            std::_Exit(KilledExitCode);
    };
    QFile commands(folder + "/commands.txt");
    if (!commands.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 2;
    const auto begin = [&commands](int i) { commands.write('\n' + QByteArray::number(i)); };
    const auto snapshot = [&](int i) {
        if (snapshots.isEmpty())
            return;
        QFile::copy(folder + "/Journal.DON", QStringLiteral("%1/%2.DON").arg(snapshots).arg(i));
        QFile::copy(folder + "/Vantorix.IMP", QStringLiteral("%1/%2.IMP").arg(snapshots).arg(i));
    };

    FakeDialogs dialogs;
    platform::QtLauncher launcher;
    begin(0);
    auto w = std::make_unique<window::MainWindow>(dialogs, launcher, folder);
    if (!w->Start())
        return 3;
    snapshot(0);
    QRandomGenerator random(Seed);
    for (int i = 1; i <= Commands; ++i) {
        begin(i);
        // The kind goes in once drawn, before the command writes.
        QRandomGenerator peek = random;
        commands.write(' ' + QByteArray::number(peek.bounded(static_cast<quint32>(Kinds))));
        RunCommand(*w, dialogs, folder, random, i);
        snapshot(i);
    }
    begin(Commands + 1);
    w->close();
    snapshot(Commands + 1);
    QFile count(folder + "/writes.txt");
    return count.open(QIODevice::WriteOnly) && count.write(QByteArray::number(writes)) > 0 ? 0 : 4;
}

bool CopyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QString& name : QDir(from).entryList(QDir::Files))
        if (!QFile::copy(from + "/" + name, to + "/" + name))
            return false;
    return true;
}

int RunChild(const QString& folder, int killAfter, const QString& snapshots)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {"--scripted-run", folder, QString::number(killAfter), snapshots});
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit)
        return -1;
    return child.exitCode();
}

} // namespace

class KillPointsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void killedAfterAnyWriteLosesNothing_data();
    void killedAfterAnyWriteLosesNothing();

private:
    QTemporaryDir m_dir;
    int m_totalWrites = 0;
    QString Template() const { return m_dir.path() + "/template"; }
    QString Snapshot(int i, const char* suffix) const
    {
        // Before the start: the template's files.
        if (i < 0)
            return Template() + (qstrcmp(suffix, "DON") == 0 ? "/Journal.DON" : "/Vantorix.IMP");
        return QStringLiteral("%1/snapshots/%2.%3").arg(m_dir.path()).arg(i).arg(suffix);
    }
};

void KillPointsTest::initTestCase()
{
    // A folder with its label files and a logbook of ten entries and an erased one.
    {
        FakeDialogs dialogs;
        platform::QtLauncher launcher;
        QVERIFY(QDir().mkpath(Template()));
        window::MainWindow first(dialogs, launcher, Template());
        QVERIFY(first.Start());
    }
    // Ten entries dated against their order, every other one ticked for printing.
    QMap<int, QStringList> entries;
    QByteArray flags(2 * store::EntryCapacity, '\0');
    for (int p = 0; p < 10; ++p) {
        entries.insert(
            p, {QStringLiteral("%1/01/2024").arg(20 - p), {}, {}, QStringLiteral("x%1").arg(p)});
        flags[2 * p] = static_cast<char>(p % 2);
    }
    entries.insert(400, {"erased before"});
    QVERIFY(test::WriteBytes(Template() + "/Journal.DON", test::LogbookBytes(entries)));
    QVERIFY(test::WriteBytes(Template() + "/Vantorix.IMP", flags));
    QVERIFY(test::WriteBytes(Template() + "/in.csv", "Date;Lieu;Début;Fin;Imprimer Oui/Non\r\n"
                                                     "05/04/2023;Lyon;8:00;9:30;1\r\n"
                                                     "06/04/2023;Nice;;;0\r\n"));
    QVERIFY(QDir(Template() + "/BACKUP").removeRecursively());

    // The session run to its end, its files kept after every command.
    const QString reference = m_dir.path() + "/reference";
    QVERIFY(CopyFolder(Template(), reference));
    QVERIFY(QDir().mkpath(m_dir.path() + "/snapshots"));
    QCOMPARE(RunChild(reference, 0, m_dir.path() + "/snapshots"), 0);
    m_totalWrites = test::ReadBytes(reference + "/writes.txt").toInt();
    QVERIFY(m_totalWrites > Commands / 2);
}

void KillPointsTest::killedAfterAnyWriteLosesNothing_data()
{
    QTest::addColumn<int>("killAfter");
    QRandomGenerator random(Seed);
    QList<int> points = {1, m_totalWrites};
    while (points.size() < std::min(KillPoints, m_totalWrites)) {
        const int n = random.bounded(1, m_totalWrites + 1);
        if (!points.contains(n))
            points.append(n);
    }
    for (int n : points)
        QTest::addRow("killed after write %d of %d (seed %u)", n, m_totalWrites, Seed) << n;
}

void KillPointsTest::killedAfterAnyWriteLosesNothing()
{
    QFETCH(int, killAfter);
    const QString folder = m_dir.path() + QStringLiteral("/killed-%1").arg(killAfter);
    QVERIFY(CopyFolder(Template(), folder));
    QCOMPARE(RunChild(folder, killAfter, QString()), KilledExitCode);
    const QList<QByteArray> last =
        test::ReadBytes(folder + "/commands.txt").trimmed().split('\n').last().split(' ');
    const int interrupted = last.first().toInt();
    const bool bothFiles = last.size() > 1 && ChangesBothFiles(last[1].toInt());

    // The next start: a change of both files that did not finish is put back.
    {
        session::Session next(folder, "E");
        QVERIFY(next.Lock().Holds());
        const session::Outcome finished = next.FinishInterruptedChange();
        QVERIFY(finished.done);
        for (const session::Told& told : finished.told)
            QCOMPARE(told.message, labels::Message::JournalPutBack);
    }
    QVERIFY(!QFileInfo::exists(folder + "/Vantorix.JNL"));

    const QByteArray entries = test::ReadBytes(folder + "/Journal.DON");
    const QByteArray flags = test::ReadBytes(folder + "/Vantorix.IMP");
    const QByteArray entriesBefore = test::ReadBytes(Snapshot(interrupted - 1, "DON"));
    const QByteArray entriesAfter = test::ReadBytes(Snapshot(interrupted, "DON"));
    const QByteArray flagsBefore = test::ReadBytes(Snapshot(interrupted - 1, "IMP"));
    const QByteArray flagsAfter = test::ReadBytes(Snapshot(interrupted, "IMP"));
    QCOMPARE(entries.size(), Positions * EntryBytes);
    QCOMPARE(entriesAfter.size(), Positions * EntryBytes);
    for (qsizetype at = 0; at < entries.size(); at += 109) {
        const int length = static_cast<unsigned char>(entries[at]) |
                           static_cast<unsigned char>(entries[at + 1]) << 8;
        QVERIFY2(length <= 107, qPrintable(QStringLiteral("record at byte %1").arg(at)));
    }
    for (int p = 0; p < Positions; ++p) {
        const QByteArray entry = entries.mid(p * EntryBytes, EntryBytes);
        QVERIFY2(entry == entriesBefore.mid(p * EntryBytes, EntryBytes) ||
                     entry == entriesAfter.mid(p * EntryBytes, EntryBytes),
                 qPrintable(QStringLiteral("entry %1, command %2").arg(p + 1).arg(interrupted)));
        const QByteArray flag = flags.mid(p * 2, 2);
        QVERIFY2(flag == flagsBefore.mid(p * 2, 2) || flag == flagsAfter.mid(p * 2, 2),
                 qPrintable(QStringLiteral("flag %1, command %2").arg(p + 1).arg(interrupted)));
        if (bothFiles)
            QVERIFY2((entry == entriesBefore.mid(p * EntryBytes, EntryBytes) &&
                      flag == flagsBefore.mid(p * 2, 2)) ||
                         (entry == entriesAfter.mid(p * EntryBytes, EntryBytes) &&
                          flag == flagsAfter.mid(p * 2, 2)),
                     qPrintable(QStringLiteral("entry %1 and its print flag, command %2")
                                    .arg(p + 1)
                                    .arg(interrupted)));
    }
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A French folder, whose captions name the CSV's columns.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    test::PrivateSettings();
    if (argc == 5 && qstrcmp(argv[1], "--scripted-run") == 0)
        return RunSession(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]),
                          QString::fromLocal8Bit(argv[4]));
    KillPointsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kill_points.moc"
