// A check box that toggles when clicked anywhere in its area, as on Windows.
#pragma once

#include <QCheckBox>

namespace window {

class CheckBox : public QCheckBox
{
    Q_OBJECT
public:
    CheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

protected:
    // Qt's own takes only the indicator and the caption's text.
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};

} // namespace window
