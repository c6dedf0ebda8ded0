// Typed or pasted text is turned away whole when one of its characters has no Windows-1252 byte.
#include "window/text_validator.h"

#include "files/windows1252.h"

namespace window {

TextValidator::TextValidator(std::function<void(QChar)> refused, QObject* parent)
    : QValidator(parent), m_refused(std::move(refused))
{
}

QValidator::State TextValidator::validate(QString& input, int&) const
{
    for (const QChar c : input) {
        if (!files::IsWindows1252(c)) {
            if (m_refused)
                m_refused(c);
            return Invalid;
        }
    }
    return Acceptable;
}

} // namespace window
