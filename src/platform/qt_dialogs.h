// The dialogs of the running program, shown over its window.
#pragma once

#include "platform/dialogs.h"

// Declares the Qt implementation of the Dialogs interface, whose only state is the window its
// dialogs are shown over.
class QWidget;

namespace platform {

class QtDialogs final : public Dialogs
{
public:
    // Call it once the window exists; until then the dialogs open without a parent. It applies to
    // dialogs opened afterwards, not to a progress dialog already started.
    void SetParent(QWidget* parent) { m_parent = parent; }

    void ShowMessage(const QString& text) override;
    bool Confirm(const QString& question) override;
    bool Choose(const QString& question, const QString& first, const QString& second) override;
    std::optional<bool> ChooseOrLeave(const QString& question, const QString& first,
                                      const QString& second) override;
    QString OpenFile(const QString& startFolder, const QString& filter) override;
    QString SaveFile(const QString& suggestedPath, const QString& filter) override;
    QString ChooseFolder(const QString& title, const QString& startFolder) override;
    void Beep() override;
    void ShowAbout(const QString& title, const QString& text) override;
    int ChooseRow(const Table& table) override;
    bool Run(QDialog& dialog) override;
    std::optional<QStringList> AskValues(const Form& form) override;
    bool ChoosePrinter(QPrinter& printer, PrintOptions& options) override;
    void ShowPrintPreview(QPrinter& printer, PrintOptions& options,
                          const std::function<void(QPrinter&)>& paint) override;
    std::unique_ptr<Progress> StartProgress(const QString& label, const QString& cancelText,
                                            int maximum) override;

private:
    // Not owned. The window must outlive its use here, or be replaced with SetParent(nullptr)
    // before it is destroyed, since the dialogs take this pointer as it is.
    QWidget* m_parent = nullptr;
};

} // namespace platform
