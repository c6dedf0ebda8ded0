// The kinds of the fields that count: the dialog and the boxes' placeholders.
#include "window/main_window.h"

#include "platform/dialogs.h"
#include "window/fields_dialog.h"

#include <QLineEdit>

namespace window {

void MainWindow::OnFields()
{
    FieldsDialog dialog(m_labels, m_session.FieldKinds(), m_state.LanguageCode, this);
    if (!m_dialogs.Run(dialog) || m_ended)
        return;
    (void)Tell(m_session.KeepFieldKinds(dialog.Kinds()));
    ApplyFieldKinds();
    ApplyEntryListLanguage();
    ApplyStatisticsSource();
}

void MainWindow::ApplyFieldKinds()
{
    QStringList ignored;
    const labels::FieldKinds kinds = m_session.FieldKinds(&ignored);
    // What the settings file holds that cannot be read is said once a session.
    const QString key = QStringLiteral("fields:") + m_state.LogbookName.toCaseFolded() +
                        QLatin1Char('|') + ignored.join(QLatin1Char('|'));
    if (!ignored.isEmpty() && !m_reportedLabelFiles.contains(key)) {
        m_reportedLabelFiles.insert(key);
        Tell(labels::Message::FieldsIgnored, {ignored.join(QStringLiteral(", "))});
    }
    for (int k = 1; k <= store::FieldsPerEntry; ++k) {
        if (labels::CanHaveKind(k))
            FieldBoxes[static_cast<std::size_t>(k - 1)]->setPlaceholderText(
                kinds[static_cast<std::size_t>(k - 1)].Placeholder(m_state.LanguageCode));
    }
}

} // namespace window
