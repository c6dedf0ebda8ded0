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
    // The caption on the top border: shrunk to the frame's width, down to a
    // readable size, cut with "…" below it; then its tooltip says it whole.
    void SetCaption(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What the caption's text can take: the frame less the caption's margins.
    int CaptionRoom() const { return width() - 15; }
    QColor m_colour;
};

} // namespace window
