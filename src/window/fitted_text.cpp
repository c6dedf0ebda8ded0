// Shrinking a label's text to the room it has.
#include "window/fitted_text.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVariant>

namespace window {

void FitText(QLabel& label, const QString& text, int room)
{
    // The font the layout gave, kept on the label: every text starts from it.
    const char* const BaseFont = "fittedBaseFont";
    if (!label.property(BaseFont).isValid())
        label.setProperty(BaseFont, label.font());
    QFont font = label.property(BaseFont).value<QFont>();
    const auto width = [&text](const QFont& f) { return QFontMetrics(f).horizontalAdvance(text); };
    while (width(font) > room && font.pointSizeF() - 1 >= SmallestFittedPointSize)
        font.setPointSizeF(font.pointSizeF() - 1);
    label.setFont(font);
    const bool whole = width(font) <= room;
    label.setText(whole ? text
                        : QFontMetrics(font).elidedText(text, Qt::ElideRight, std::max(room, 0)));
    label.setToolTip(whole && font == label.property(BaseFont).value<QFont>() ? QString() : text);
    label.setAccessibleName(text);
    label.adjustSize();
    if (label.width() > room)
        label.resize(std::max(room, 0), label.height());
}

} // namespace window
