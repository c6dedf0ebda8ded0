// The dialogs of the running program, shown over its window.
#pragma once

#include "platform/dialogs.h"

class QWidget;

namespace platform {

class QtDialogs final : public Dialogs
{
public:
    void SetParent(QWidget* parent) { m_parent = parent; }

    void ShowMessage(const QString& text) override;
    bool Confirm(const QString& question) override;
    QString OpenFile(const QString& startFolder) override;
    void Beep() override;

private:
    QWidget* m_parent = nullptr;
};

} // namespace platform
