// Qt's message box, file dialog and beep.
#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace platform {

void QtDialogs::ShowMessage(const QString& text)
{
    QMessageBox::warning(m_parent, QStringLiteral("Vantorix"), text);
}

bool QtDialogs::Confirm(const QString& question)
{
    return QMessageBox::question(m_parent, QStringLiteral("Vantorix"), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

QString QtDialogs::OpenFile(const QString& startFolder)
{
    return QFileDialog::getOpenFileName(m_parent, QString(), startFolder);
}

void QtDialogs::Beep()
{
    QApplication::beep();
}

} // namespace platform
