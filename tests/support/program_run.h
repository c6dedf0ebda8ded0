// Running the program itself in a folder, as a script or a scheduled task
// runs it: without a display, whatever the test's own environment has.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace test {

struct ProgramRun
{
    bool finished = false;
    int exitCode = -1; // -1 when it did not end by itself
    QString output;    // the data the program writes is UTF-8
    QString errors;    // its messages are in the system's encoding
};

inline ProgramRun RunProgram(const QString& program, const QString& folder,
                             const QStringList& arguments, int timeoutMs = 60000)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProgramRun run;
    run.finished = process.waitForFinished(timeoutMs);
    if (run.finished && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace test
