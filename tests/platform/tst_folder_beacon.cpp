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

#include <QElapsedTimer>
#include <QScopeGuard>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The user id another user's programs run under, in tests run as root.
constexpr uid_t OtherUser = 65534;

// A program of another user listening on a socket made in folder (which that
// user may enter), as another local user could; it writes "called" beside
// the socket when anyone calls. Ends with the test (killed).
pid_t ListenAsAnotherUser(const QString& folder, const QString& socketPath)
{
    const QByteArray path = QFile::encodeName(socketPath);
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    if (::setgid(OtherUser) != 0 || ::setuid(OtherUser) != 0)
        ::_exit(2);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket, 4) != 0)
        ::_exit(3);
    ::alarm(30);
    for (int caller; (caller = ::accept(socket, nullptr, nullptr)) >= 0;) {
        const QByteArray called = QFile::encodeName(folder + "/called");
        (void)::close(::open(called.constData(), O_CREAT | O_WRONLY, 0666));
        (void)::close(caller);
    }
    ::_exit(0);
}

} // namespace

class FolderBeaconTest : public QObject
{
    Q_OBJECT

private slots:
    // The tests' own runtime folder, which only this user may enter.
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }
    void aSecondCallBringsTheWindowForward()
    {
        QTemporaryDir a;
        QTemporaryDir b;
        platform::FolderBeacon beacon;
        QVERIFY(beacon.Listen(a.path()));
        QSignalSpy forward(&beacon, &platform::FolderBeacon::comeForward);
        // The same folder, reached by another path, or through a link.
        QVERIFY(platform::FolderBeacon::CallWindowOf(a.path() + "/."));
        QTRY_COMPARE(forward.count(), 1);
        QVERIFY(QFile::link(a.path(), b.path() + "/link"));
        QVERIFY(platform::FolderBeacon::CallWindowOf(b.path() + "/link"));
        QTRY_COMPARE(forward.count(), 2);
        // Another folder has no window.
        QVERIFY(!platform::FolderBeacon::CallWindowOf(b.path()));
        QCOMPARE(forward.count(), 2);
        // A socket name fits the system's limit, whatever the folder's path.
        QVERIFY(platform::FolderBeacon::NameFor(a.path() + QString(300, 'x')).size() < 100);
    }

    void aSocketLeftByACrashIsTakenOver()
    {
        QTemporaryDir folder;
        // What a crash leaves: the socket's file, nobody listening.
        const QString left = platform::FolderBeacon::PathFor(folder.path());
        QVERIFY(left.startsWith(m_runtime.path() + "/"));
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
        const QString path = platform::FolderBeacon::PathFor(folder.path());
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
            caller.connectToServer(platform::FolderBeacon::PathFor(folder.path()));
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
        program.setProcessEnvironment(environment);
        program.start(VANTORIX_PROGRAM, {folder.path()});
        QVERIFY(program.waitForStarted());
        // A start that does not find the window opens its own: it would never
        // end by itself, so the test ends it and fails in seconds.
        const auto stop = qScopeGuard([&program] { program.kill(); });
        QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning, 5000);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardError(), QByteArray());
        QTRY_COMPARE(forward.count(), 1);
        // Nothing was made in the folder: the window there does the work.
        QVERIFY(QDir(folder.path()).isEmpty());
    }

    // Another user's socket at its place, or a socket of this user's answered
    // by another user's program, is no window: never called ("come forward"
    // never sent), and the start opens its own window.
    void anotherUsersSocketIsNoWindow_data()
    {
        QTest::addColumn<bool>("ownedHere");
        QTest::newRow("another user's socket") << false;
        QTest::newRow("this user's socket, another user's program") << true;
    }
    void anotherUsersSocketIsNoWindow()
    {
        QFETCH(bool, ownedHere);
        if (::geteuid() != 0)
            QSKIP("another user's programs can be started only by root");
        QTemporaryDir folder;
        QTemporaryDir shared; // where the other user may make its socket
        QVERIFY(QFile::setPermissions(shared.path(), QFile::Permissions(0x7777)));
        const QString made = shared.path() + "/socket";
        const pid_t other = ListenAsAnotherUser(shared.path(), made);
        const auto stop = qScopeGuard([other] {
            ::kill(other, SIGKILL);
            (void)::waitpid(other, nullptr, 0);
        });
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(made), 5000);
        const QString path = platform::FolderBeacon::PathFor(folder.path());
        QVERIFY(QFile::rename(made, path));
        if (ownedHere)
            QCOMPARE(::chown(QFile::encodeName(path).constData(), ::geteuid(), ::getegid()), 0);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!platform::FolderBeacon::CallWindowOf(folder.path()));
        QVERIFY(timer.elapsed() < 3000);
        QTest::qWait(100);
        // Called, it heard nothing: the connection ended before a word.
        QCOMPARE(QFileInfo::exists(shared.path() + "/called"), ownedHere);
        // This user's window takes its place.
        platform::FolderBeacon beacon;
        QVERIFY(beacon.Listen(folder.path()));
        QSignalSpy forward(&beacon, &platform::FolderBeacon::comeForward);
        QVERIFY(platform::FolderBeacon::CallWindowOf(folder.path()));
        QTRY_COMPARE(forward.count(), 1);
    }

    // A runtime folder others may enter is not used; nor is a folder of the
    // temporary folder that is not this user's: then there is no socket.
    void onlyAFolderOfTheUsersOwn()
    {
        QTemporaryDir folder;
        QTemporaryDir open;
        QVERIFY(QFile::setPermissions(open.path(), QFile::Permissions(0x7777)));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open.path()));
        const auto back = qScopeGuard(
            [this] { qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path())); });
        const QString own = QDir::tempPath() + QStringLiteral("/vantorix-%1").arg(::geteuid());
        QCOMPARE(QFileInfo(platform::FolderBeacon::PathFor(folder.path())).path(), own);
        QCOMPARE(QFile::permissions(own) & 0x0077, QFile::Permissions());
        if (::geteuid() != 0)
            return;
        QVERIFY(QDir(own).removeRecursively());
        QVERIFY(QDir().mkpath(own));
        QCOMPARE(::chown(QFile::encodeName(own).constData(), OtherUser, OtherUser), 0);
        const auto removed = qScopeGuard([own] { QDir(own).removeRecursively(); });
        QCOMPARE(platform::FolderBeacon::PathFor(folder.path()), QString());
        platform::FolderBeacon beacon;
        QVERIFY(!beacon.Listen(folder.path()));
        QVERIFY(!platform::FolderBeacon::CallWindowOf(folder.path()));
    }

private:
    QTemporaryDir m_runtime;
};

QTEST_GUILESS_MAIN(FolderBeaconTest)
#include "tst_folder_beacon.moc"
