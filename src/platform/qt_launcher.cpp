// Starting the editor with QProcess, and the help in a QTextBrowser.
#include "platform/qt_launcher.h"

#include <QDir>
#include <QProcess>
#include <QShortcut>
#include <QTextBrowser>

#include <utility>

namespace platform {

EditorCommand EditorCommandFromEnvironment()
{
    const QString configured = qEnvironmentVariable("VANTORIX_EDITOR").trimmed();
    if (!configured.isEmpty()) {
        QStringList words = QProcess::splitCommand(configured);
        if (words.isEmpty() || words.first().isEmpty())
            return {}; // '""' or '"': no program to start
        const QString program = words.takeFirst();
        return {program, words, false};
    }
#ifdef Q_OS_WIN
    const QString system = qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows"));
    return {QDir(system).filePath(QStringLiteral("System32/notepad.exe")), {}, false};
#else
    return {QStringLiteral("xdg-open"), {}, true};
#endif
}

QtLauncher::QtLauncher() = default;

QtLauncher::~QtLauncher()
{
    // An editor still open is the user's: ending the logbook must not end it
    // with their changes, so its process is let go instead of destroyed (a
    // QProcess ends its process when it is destroyed).
    if (m_editor && m_editor->state() != QProcess::NotRunning) {
        static QList<QProcess*> letGo;
        m_editor->disconnect();
        letGo.append(std::exchange(m_editor, nullptr));
    }
    delete m_editor;
}

Launcher::EditorStart
QtLauncher::StartEditor(const QString& file,
                        std::function<void(const EditorProblem& problem)> ended)
{
    using Kind = EditorProblem::Kind;
    if (m_editor && m_editor->state() != QProcess::NotRunning)
        return {false, false, {Kind::AlreadyOpen, {}, 0}};
    const EditorCommand command = EditorCommandFromEnvironment();
    if (command.program.isEmpty())
        return {false, false, {Kind::BadCommand, qEnvironmentVariable("VANTORIX_EDITOR"), 0}};
    delete m_editor;
    m_editor = new QProcess;
    m_editor->setProgram(command.program);
    m_editor->setArguments(command.arguments + QStringList{QDir::toNativeSeparators(file)});
    m_editor->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(m_editor, &QProcess::finished, m_editor,
                     [ended = std::move(ended),
                      program = command.program](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit)
                             ended({Kind::Crashed, program, 0});
                         else if (code != 0)
                             ended({Kind::ExitCode, program, code});
                         else
                             ended({});
                     });
    m_editor->start();
    if (!m_editor->waitForStarted(10000)) {
        delete m_editor;
        m_editor = nullptr;
        return {false, false, {Kind::NotStarted, command.program, 0}};
    }
    return {true, command.returnsAtOnce, {}};
}

void QtLauncher::ShowHelp(const QUrl& page)
{
    if (!m_help) {
        m_help = std::make_unique<QTextBrowser>();
        m_help->setObjectName(QStringLiteral("HelpBrowser"));
        // The help never keeps the program running: closing the logbook
        // window ends it, and releases the folder's lock.
        m_help->setAttribute(Qt::WA_QuitOnClose, false);
        // Titled by its page, so that it is told apart from the logbook window;
        // Escape closes it, as it closes a dialog.
        QObject::connect(m_help.get(), &QTextBrowser::sourceChanged, m_help.get(), [this] {
            m_help->setWindowTitle(m_help->documentTitle() + QStringLiteral(" — Vantorix"));
        });
        auto* const close = new QShortcut(QKeySequence(Qt::Key_Escape), m_help.get());
        QObject::connect(close, &QShortcut::activated, m_help.get(), &QWidget::close);
        // Links inside the help stay in it; links to the web open in the browser.
        m_help->setOpenExternalLinks(true);
        m_help->resize(720, 640);
    }
    m_help->setSource(page);
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

} // namespace platform
