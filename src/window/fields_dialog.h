// Edit > Fields…: the kind of each field that may count (text, number or
// time), its name in each language, its unit and whether its total means
// something.
#pragma once

#include "labels/field_kinds.h"
#include "labels/label_files.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace window {

class FieldsDialog final : public QDialog
{
    Q_OBJECT

public:
    // captions: the label file's, naming each field; kinds: as kept.
    FieldsDialog(const labels::LabelSet& captions, const labels::FieldKinds& kinds,
                 const QString& languageCode, QWidget* parent);
    // The kinds as the dialog leaves them.
    labels::FieldKinds Kinds() const;

private:
    struct Row
    {
        QComboBox* kind = nullptr;
        QLineEdit* nameF = nullptr;
        QLineEdit* nameE = nullptr;
        QLineEdit* unit = nullptr;
        QCheckBox* summed = nullptr;
    };
    std::array<Row, store::FieldsPerEntry> m_rows{};
};

} // namespace window
