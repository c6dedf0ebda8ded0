// Shrinking a label's text to the room it has.
#include "window/fitted_text.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVariant>

namespace window {

// Makes texts fit a width in pixels by shrinking the font step by step, then cutting with "…" if
// the smallest size is still too wide. FitInto only computes the result; FitCaption applies it to
// a button, while FitText has its own loop for labels. Both keep the widget's first font in a
// property and start from it each time, so a short text after a long one gets its full size back.
void FitText(QLabel& label, const QString& text, int room)
{
    // The font the layout gave, kept on the label: every text starts from it.
    const char* const BaseFont = "fittedBaseFont";
    if (!label.property(BaseFont).isValid())
        label.setProperty(BaseFont, label.font());
    QFont font = label.property(BaseFont).value<QFont>();
    const auto width = [&text](const QFont& f) { return QFontMetrics(f).horizontalAdvance(text); };
    // Whole points, tested before each step: a base of 16 can go to 15 and 14, while 14.5 stays,
    // since 13.5 would be under the limit.
    while (width(font) > room && font.pointSizeF() - 1 >= SmallestFittedPointSize)
        font.setPointSizeF(font.pointSizeF() - 1);
    label.setFont(font);
    const bool whole = width(font) <= room;
    label.setText(whole ? text
                        : QFontMetrics(font).elidedText(text, Qt::ElideRight, std::max(room, 0)));
    // A text shown whole but in a smaller font still gets a tooltip.
    label.setToolTip(whole && font == label.property(BaseFont).value<QFont>() ? QString() : text);
    label.setAccessibleName(text);
    label.adjustSize();
    // adjustSize follows the label's own size hint, which can exceed the room, so the width is
    // capped afterwards.
    if (label.width() > room)
        label.resize(std::max(room, 0), label.height());
}

Fitted FitInto(const QFont& base, const QString& text, int room, qreal smallest)
{
    Fitted fitted{base, text, true, false};
    const auto width = [&text](const QFont& f) { return QFontMetrics(f).horizontalAdvance(text); };
    // Half points: from 8 down to a smallest of 7, the sizes tried are 7.5 and 7.
    while (width(fitted.font) > room && fitted.font.pointSizeF() - 0.5 >= smallest)
        fitted.font.setPointSizeF(fitted.font.pointSizeF() - 0.5);
    fitted.smaller = fitted.font != base;
    fitted.whole = width(fitted.font) <= room;
    if (!fitted.whole)
        fitted.shown =
            QFontMetrics(fitted.font).elidedText(text, Qt::ElideRight, std::max(room, 0));
    return fitted;
}

// The button must already have its final width, since the room is worked out from it; after a
// resize the caption has to be fitted again.
void FitCaption(QAbstractButton& button, const QString& text)
{
    const char* const BaseFont = "fittedBaseFont";
    if (!button.property(BaseFont).isValid())
        button.setProperty(BaseFont, button.font());
    const QFont base = button.property(BaseFont).value<QFont>();
    // The room the style leaves for the text: a check box's indicator and its
    // spacing, a push button's margins.
    int room = button.width();
    if (qobject_cast<QCheckBox*>(&button)) {
        room -= button.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &button) +
                button.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &button) + 2;
    } else {
        room -= 2 * (button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
                     button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button));
    }
    // "&" marks the key of a caption; it takes no room.
    const Fitted fitted =
        FitInto(base, QString(text).remove(QLatin1Char('&')), room, SmallestCaptionPointSize);
    button.setFont(fitted.font);
    // A caption that fits is set with its "&", so that its key still works.
    button.setText(fitted.whole ? text : fitted.shown);
    button.setToolTip(fitted.whole && !fitted.smaller ? QString()
                                                      : QString(text).remove(QLatin1Char('&')));
    button.setAccessibleName(QString(text).remove(QLatin1Char('&')));
}

} // namespace window
