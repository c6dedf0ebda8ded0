// Killed at any moment: a scripted session (edits, moves, print flags, erase,
// restore, delete, search, undo, redo) runs in a child process that ends at once after
// its Nth write, for N from a seeded list, so that a failure replays. After
// each kill the entry file has its full size, no record is longer than a
// field can be, and every entry position holds what it held before the
// interrupted command or what it holds after it; so does every print flag,
// which lives in the other file and is written after the entry's records.
#include "files/test_seams.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>

#include <cstdlib>

namespace {

constexpr quint32 Seed = 20261213;
constexpr int Commands = 40;
constexpr int KillPoints = 40;
constexpr int KilledExitCode = 77;
constexpr int EntryBytes = 15 * 109;
constexpr int Positions = 401; // the 400 entries and the scratch entry

// One command of the session, drawn from random; the same seed gives the same session.
void RunCommand(window::MainWindow& w, QRandomGenerator& random, int i)
{
    const auto box = [&w](const char* name) { return w.findChild<QLineEdit*>(name); };
    const auto button = [&w](const char* name) { return w.findChild<QPushButton*>(name); };
    const auto check = [&w](const char* name) { return w.findChild<QCheckBox*>(name); };
    const auto move = [&] {
        test::ScrollTo(w.findChild<QScrollBar*>("HScroll1"), random.bounded(12));
    };
    static constexpr const char* Editable[] = {"Text1", "Text4", "Text7", "Text9", "Text16"};
    switch (random.bounded(10)) {
    case 0:
    case 1:
        box(Editable[random.bounded(5)])->setText(QStringLiteral("w%1").arg(i));
        move();
        break;
    case 2:
        move();
        break;
    case 3:
        check("ImpYN")->click();
        break;
    case 4:
        test::SetChecked(check("Efface1"), true);
        button("Efface")->click();
        break;
    case 5:
        test::SetChecked(check("Efface1"), true);
        button("Restore")->click();
        break;
    case 6:
        test::SetChecked(check("Efface1"), false);
        button("Efface")->click();
        test::SetChecked(check("Efface1"), true);
        break;
    case 7:
        w.findChild<QAction*>("Undo")->trigger();
        break;
    case 8:
        w.findChild<QAction*>("Redo")->trigger();
        break;
    default:
        box("Text12")->setText(QStringLiteral("w"));
        button("Rech")->click();
        break;
    }
}

// The child: the session on folder, ended after killAfter writes (0: never).
// Before command i it appends i to the journal; with a snapshot folder, the
// files after command i are copied there as i.DON and i.IMP.
int RunSession(const QString& folder, int killAfter, const QString& snapshots)
{
    int writes = 0;
    files::Seams().afterWrite = [&writes, killAfter] {
        if (++writes == killAfter)
            std::_Exit(KilledExitCode);
    };
    QFile journal(folder + "/journal.txt");
    if (!journal.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 2;
    const auto begin = [&journal](int i) { journal.write(QByteArray::number(i) + '\n'); };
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
        RunCommand(*w, random, i);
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
    QMap<int, QStringList> entries;
    for (int p = 0; p < 10; ++p)
        entries.insert(p, {QStringLiteral("e%1").arg(p + 1), {}, {}, QStringLiteral("x%1").arg(p)});
    entries.insert(400, {"erased before"});
    QVERIFY(test::WriteBytes(Template() + "/Journal.DON", test::LogbookBytes(entries)));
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
    const QList<QByteArray> journal =
        test::ReadBytes(folder + "/journal.txt").trimmed().split('\n');
    const int interrupted = journal.last().toInt();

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
    }
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], "--scripted-run") == 0)
        return RunSession(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]),
                          QString::fromLocal8Bit(argv[4]));
    KillPointsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kill_points.moc"
