// Keeps out of a text box every character that the logbook's 8-bit files (or
// another file) cannot hold.
#pragma once

#include <QValidator>

#include <functional>

namespace window {

class TextValidator : public QValidator
{
    Q_OBJECT
public:
    // refused is called with the first character turned away.
    TextValidator(std::function<void(QChar)> refused, QObject* parent);
    // The same for another file's characters: holds says which it can store.
    TextValidator(std::function<void(QChar)> refused, std::function<bool(QChar)> holds,
                  QObject* parent);
    State validate(QString& input, int& position) const override;

private:
    std::function<void(QChar)> m_refused;
    std::function<bool(QChar)> m_holds;
};

} // namespace window
