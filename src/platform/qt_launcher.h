// The text editor started as a process, and the help window.
#pragma once

#include "platform/launcher.h"

#include <QStringList>

#include <memory>

class QProcess;
class QTextBrowser;

namespace platform {

// The editor command: VANTORIX_EDITOR when set ("code --wait" is split into
// the program and its arguments), else Notepad from the system folder on
// Windows, else the desktop's default through xdg-open, which returns at once.
// A VANTORIX_EDITOR that splits into no word gives no program.
struct EditorCommand
{
    QString program;
    QStringList arguments;
    bool returnsAtOnce = false;
};
EditorCommand EditorCommandFromEnvironment();

class QtLauncher final : public Launcher
{
public:
    QtLauncher();
    ~QtLauncher() override;

    EditorStart StartEditor(const QString& file,
                            std::function<void(const EditorProblem& problem)> ended) override;
    void ShowHelp(const QUrl& page) override;

private:
    QProcess* m_editor = nullptr;
    std::unique_ptr<QTextBrowser> m_help;
};

} // namespace platform
