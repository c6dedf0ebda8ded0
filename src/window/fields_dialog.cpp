// The fields dialog.
#include "window/fields_dialog.h"

#include "csv/csv_export.h"
#include "labels/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace window {
namespace {

using M = labels::Message;

} // namespace

// Lays out a grid row for each field that can have a kind, and turns the widgets back into a set
// of kinds. The constructor fills the rows from the kinds it is given and keeps their widgets in
// m_rows, at the field's number less one. A field that cannot have a kind leaves its row of null
// pointers, by which Kinds() knows to skip it. Nothing goes back to the caller while the user
// edits: it runs the dialog, then reads Kinds().
FieldsDialog::FieldsDialog(const labels::LabelSet& captions, const labels::FieldKinds& kinds,
                           const QString& languageCode, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FieldsDialog"));
    const auto text = [&languageCode](M message, const QStringList& args = {}) {
        return labels::MessageText(message, languageCode, args);
    };
    setWindowTitle(text(M::FieldsTitle));
    auto* const explanation = new QLabel(text(M::FieldsExplanation), this);
    explanation->setWordWrap(true);
    // Made without a parent: addLayout below hands it to the dialog's layout.
    auto* const grid = new QGridLayout;
    const QString headings[] = {
        QString(),           text(M::FieldsKind),  text(M::FieldsNameF), text(M::FieldsNameE),
        text(M::FieldsUnit), text(M::FieldsSummed)};
    for (int c = 0; c < 6; ++c)
        grid->addWidget(new QLabel(headings[c], this), 0, c);
    // Each field by the caption the CSV export gives it ("Notes 3" for a note line).
    const QStringList fieldNames = csv::Header(captions);
    int line = 1;
    for (int k = 1; k <= store::FieldsPerEntry; ++k) {
        if (!labels::CanHaveKind(k))
            continue;
        const labels::FieldKind& kind = kinds[static_cast<std::size_t>(k - 1)];
        Row& row = m_rows[static_cast<std::size_t>(k - 1)];
        const QString caption = fieldNames.value(k).trimmed();
        auto* const name = new QLabel(caption, this);
        row.kind = new QComboBox(this);
        row.kind->setObjectName(QStringLiteral("FieldKind%1").arg(k));
        // The order of these items must follow the values of labels::ValueKind: the index is cast
        // from the kind on the next line, and back to it in Kinds().
        row.kind->addItems({text(M::FieldsText), text(M::FieldsNumber), text(M::FieldsTime)});
        row.kind->setCurrentIndex(static_cast<int>(kind.kind));
        row.kind->setAccessibleName(caption);
        name->setBuddy(row.kind);
        row.nameF = new QLineEdit(kind.nameF, this);
        row.nameF->setObjectName(QStringLiteral("FieldNameF%1").arg(k));
        row.nameE = new QLineEdit(kind.nameE, this);
        row.nameE->setObjectName(QStringLiteral("FieldNameE%1").arg(k));
        row.unit = new QLineEdit(kind.unit, this);
        row.unit->setObjectName(QStringLiteral("FieldUnit%1").arg(k));
        row.unit->setMaximumWidth(80);
        row.summed = new QCheckBox(this);
        row.summed->setObjectName(QStringLiteral("FieldSummed%1").arg(k));
        row.summed->setChecked(kind.summed);
        row.nameF->setAccessibleName(caption + QStringLiteral(" — ") + headings[2]);
        row.nameE->setAccessibleName(caption + QStringLiteral(" — ") + headings[3]);
        row.unit->setAccessibleName(caption + QStringLiteral(" — ") + headings[4]);
        row.summed->setAccessibleName(caption + QStringLiteral(" — ") + headings[5]);
        // What a kind has is asked only of a field of that kind.
        const auto follow = [row] {
            // row is captured by copy, so the lambda keeps the widget pointers after the loop's
            // reference is gone; it must be made once all of them are set. Index 2, time, enables
            // the names and the total but not the unit.
            const int chosen = row.kind->currentIndex();
            for (QWidget* box : {static_cast<QWidget*>(row.nameF), static_cast<QWidget*>(row.nameE),
                                 static_cast<QWidget*>(row.summed)})
                box->setEnabled(chosen != 0);
            row.unit->setEnabled(chosen == 1);
        };
        connect(row.kind, &QComboBox::currentIndexChanged, this, follow);
        // The index was set before the connection, so the first state of the boxes has to be set
        // by hand.
        follow();
        grid->addWidget(name, line, 0);
        grid->addWidget(row.kind, line, 1);
        grid->addWidget(row.nameF, line, 2);
        grid->addWidget(row.nameE, line, 3);
        grid->addWidget(row.unit, line, 4);
        grid->addWidget(row.summed, line, 5, Qt::AlignCenter);
        ++line;
    }
    auto* const buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* const layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

// Starts from default kinds and overwrites those of the fields that have a row; the texts are
// trimmed on the way.
labels::FieldKinds FieldsDialog::Kinds() const
{
    labels::FieldKinds kinds;
    for (int k = 1; k <= store::FieldsPerEntry; ++k) {
        const Row& row = m_rows[static_cast<std::size_t>(k - 1)];
        if (!row.kind)
            continue;
        labels::FieldKind& kind = kinds[static_cast<std::size_t>(k - 1)];
        kind.kind = static_cast<labels::ValueKind>(row.kind->currentIndex());
        // A field that does not count comes back with its kind alone: names still standing in its
        // disabled boxes are not taken.
        if (!kind.IsCounted())
            continue;
        kind.nameF = row.nameF->text().trimmed();
        kind.nameE = row.nameE->text().trimmed();
        // The unit box keeps its text when disabled, so a field switched from number to time needs
        // its unit emptied here.
        kind.unit = kind.kind == labels::ValueKind::Number ? row.unit->text().trimmed() : QString();
        kind.summed = row.summed->isChecked();
    }
    return kinds;
}

} // namespace window
