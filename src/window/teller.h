// The window's word to the user: one message a command, each problem of the
// folder's files once a session, and nothing at all once the program is
// ended from outside.
#pragma once

#include "labels/message_id.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace platform {
class Dialogs;
}
namespace session {
class Session;
struct Told;
} // namespace session

namespace window {

class Teller
{
public:
    Teller(platform::Dialogs& dialogs, const session::Session& session);

    // Shown at once outside a command; within one, held (see Scope).
    void Tell(labels::Message message, const QStringList& args = {});
    void Tell(const session::Told& told);
    // Told once a session for each key (a label file's problem, a photo name
    // outside the photo folder): false when it had been told already.
    bool TellOnce(const QString& key, labels::Message message, const QStringList& args = {});

    // Ended from outside: nobody is there to read or answer anything.
    bool Ended() const { return m_ended; }
    void End() { m_ended = true; }

    // One command, at most one message: while a Scope lives, the messages
    // that the command gives are held back, and the last one, the command's
    // own word, is shown when the outermost one ends. A failure is never
    // replaced by a notice (a photo name, a renamed copy).
    class Scope
    {
    public:
        explicit Scope(Teller& teller);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Teller& m_teller;
    };

private:
    platform::Dialogs& m_dialogs;
    const session::Session& m_session;
    int m_depth = 0;
    QString m_held;
    bool m_heldFailure = false; // the held message tells a failure, not a notice
    bool m_ended = false;
    QSet<QString> m_told; // the keys told once
};

} // namespace window
