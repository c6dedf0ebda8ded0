/*
 * Tell shows a message at once at depth 0, otherwise keeps it in a single slot that the outermost
 * Scope empties into the same dialogs.
 */
#include "window/teller.h"
#include "labels/messages.h"

#include "platform/dialogs.h"
#include "session/session.h"

#include <utility>

namespace window {

Teller::Teller(platform::Dialogs& dialogs, const session::Session& session)
    : m_dialogs(dialogs), m_session(session)
{
}

void Teller::Tell(labels::Message message, const QStringList& args)
{
    if (m_ended)
        return;
    const QString text = m_session.Text(message, args);
    const bool failure = !labels::IsNotice(message);
    if (m_depth == 0) {
        m_dialogs.ShowMessage(text);
    } else if (failure || !m_heldFailure) {
        // A later failure replaces an earlier one; only a notice after a failure is dropped.
        m_held = text;
        m_heldFailure = failure;
    }
}

void Teller::Tell(const session::Told& told)
{
    Tell(told.message, told.args);
}

bool Teller::TellOnce(const QString& key, labels::Message message, const QStringList& args)
{
    if (m_told.contains(key))
        return false;
    // The key counts as told even if its message is then held and replaced.
    m_told.insert(key);
    Tell(message, args);
    return true;
}

Teller::Scope::Scope(Teller& teller) : m_teller(teller)
{
    ++m_teller.m_depth;
}

Teller::Scope::~Scope()
{
    if (--m_teller.m_depth > 0 || m_teller.m_held.isEmpty())
        return;
    // Emptied before showing, so the next command starts with no held text.
    const QString text = std::exchange(m_teller.m_held, QString());
    m_teller.m_heldFailure = false;
    // End may have come after the message was held.
    if (!m_teller.m_ended)
        m_teller.m_dialogs.ShowMessage(text);
}

} // namespace window
