// One window per folder: the socket a folder's window listens on, and a second
// start of the program on that folder, which brings the window forward and ends.
#include "platform/folder_beacon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class FolderBeaconTest : public QObject
{
    Q_OBJECT

private slots:
    void aSecondCallBringsTheWindowForward()
    {
        QTemporaryDir a;
        QTemporaryDir b;
        platform::FolderBeacon beacon;
        QVERIFY(beacon.Listen(a.path()));
        QSignalSpy forward(&beacon, &platform::FolderBeacon::comeForward);
        // The same folder, reached by another path.
        QVERIFY(platform::FolderBeacon::CallWindowOf(a.path() + "/."));
        QTRY_COMPARE(forward.count(), 1);
        // Another folder has no window.
        QVERIFY(!platform::FolderBeacon::CallWindowOf(b.path()));
        QCOMPARE(forward.count(), 1);
        // A socket name fits the system's limit, whatever the folder's path.
        QVERIFY(platform::FolderBeacon::NameFor(a.path() + QString(300, 'x')).size() < 100);
    }

    void aSocketLeftByACrashIsTakenOver()
    {
        QTemporaryDir folder;
        // What a crash leaves: the socket's file, nobody listening.
        const QString left =
            QDir::tempPath() + "/" + platform::FolderBeacon::NameFor(folder.path());
        QFile file(left);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(!platform::FolderBeacon::CallWindowOf(folder.path()));
        platform::FolderBeacon beacon;
        QVERIFY(beacon.Listen(folder.path()));
        QSignalSpy forward(&beacon, &platform::FolderBeacon::comeForward);
        QVERIFY(platform::FolderBeacon::CallWindowOf(folder.path()));
        QTRY_COMPARE(forward.count(), 1);
    }

    // Only this user may call; a window closed takes its socket with it, but
    // not one another window has put in its place.
    void theSocketIsTheOwnersAndGoesWithTheWindow()
    {
        QTemporaryDir folder;
        const QString path =
            QDir::tempPath() + "/" + platform::FolderBeacon::NameFor(folder.path());
        {
            platform::FolderBeacon beacon;
            QVERIFY(beacon.Listen(folder.path()));
            QVERIFY(QFileInfo::exists(path));
            const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup |
                                              QFile::ExeGroup | QFile::ReadOther |
                                              QFile::WriteOther | QFile::ExeOther;
            QCOMPARE(QFile::permissions(path) & others, QFile::Permissions());
        }
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!platform::FolderBeacon::CallWindowOf(folder.path()));

        platform::FolderBeacon first;
        QVERIFY(first.Listen(folder.path()));
        {
            platform::FolderBeacon second;
            QVERIFY(second.Listen(folder.path()));
            QSignalSpy forward(&second, &platform::FolderBeacon::comeForward);
            QVERIFY(platform::FolderBeacon::CallWindowOf(folder.path()));
            QTRY_COMPARE(forward.count(), 1);
            QTemporaryDir other;
            QVERIFY(first.Listen(other.path())); // the first lets its folder go
            QVERIFY(platform::FolderBeacon::CallWindowOf(folder.path()));
            QTRY_COMPARE(forward.count(), 2);
        }
    }

    // A caller that says something else, says it in pieces, or hangs up
    // half-way brings nothing forward, and the window still takes calls.
    void onlyTheWholeLineCounts_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<int>("forward");
        QTest::newRow("the line") << QList<QByteArray>{"come forward\n"} << 1;
        QTest::newRow("in pieces") << QList<QByteArray>{"come ", "forward\n"} << 1;
        QTest::newRow("another line") << QList<QByteArray>{"go away\n"} << 0;
        QTest::newRow("hung up half-way") << QList<QByteArray>{"come forw"} << 0;
        QTest::newRow("nothing") << QList<QByteArray>{} << 0;
        QTest::newRow("no end") << QList<QByteArray>{QByteArray(1000, 'x')} << 0;
    }

    void onlyTheWholeLineCounts()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(int, forward);
        QTemporaryDir folder;
        platform::FolderBeacon beacon;
        QVERIFY(beacon.Listen(folder.path()));
        QSignalSpy called(&beacon, &platform::FolderBeacon::comeForward);
        {
            QLocalSocket caller;
            caller.connectToServer(platform::FolderBeacon::NameFor(folder.path()));
            QVERIFY(caller.waitForConnected(1000));
            for (const QByteArray& piece : pieces) {
                caller.write(piece);
                QVERIFY(caller.waitForBytesWritten(1000));
                QTest::qWait(20);
            }
        }
        QVERIFY(platform::FolderBeacon::CallWindowOf(folder.path()));
        QTRY_COMPARE(called.count(), forward + 1);
        QTest::qWait(50);
        QCOMPARE(called.count(), forward + 1);
    }

    // The program started on a folder a window shows: it ends at once, exit 0,
    // without a word, and the window was called.
    void theProgramStartedAgainEndsAndCallsTheWindow()
    {
        QTemporaryDir folder;
        platform::FolderBeacon beacon;
        QVERIFY(beacon.Listen(folder.path()));
        QSignalSpy forward(&beacon, &platform::FolderBeacon::comeForward);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        QTemporaryDir runtime; // Qt's own warning about a missing one is no word of ours
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        program.setProcessEnvironment(environment);
        program.start(VANTORIX_PROGRAM, {folder.path()});
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning, 20000);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardError(), QByteArray());
        QTRY_COMPARE(forward.count(), 1);
        // Nothing was made in the folder: the window there does the work.
        QVERIFY(QDir(folder.path()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(FolderBeaconTest)
#include "tst_folder_beacon.moc"
