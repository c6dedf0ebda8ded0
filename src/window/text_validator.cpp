// Typed or pasted text is turned away whole when one of its characters has no Windows-1252 byte.
#include "window/text_validator.h"

#include "files/windows1252.h"

namespace window {

TextValidator::TextValidator(std::function<void(QChar)> refused, QObject* parent)
    : TextValidator(std::move(refused), &files::IsWindows1252, parent)
{
}

TextValidator::TextValidator(std::function<void(QChar)> refused, std::function<bool(QChar)> holds,
                             QObject* parent)
    : QValidator(parent), m_refused(std::move(refused)), m_holds(std::move(holds))
{
}

QValidator::State TextValidator::validate(QString& input, int&) const
{
    // A box holds one line: line breaks in pasted text become spaces, as one
    // line of text is what the field stores and shows.
    for (QChar& c : input) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    for (const QChar c : input) {
        if (!m_holds(c)) {
            if (m_refused)
                m_refused(c);
            return Invalid;
        }
    }
    return Acceptable;
}

} // namespace window
