// A coloured frame with its caption on the top border line.
#pragma once

#include <QColor>
#include <QGroupBox>

namespace window {

class Frame : public QGroupBox
{
    Q_OBJECT
public:
    Frame(const QColor& colour, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
};

} // namespace window
