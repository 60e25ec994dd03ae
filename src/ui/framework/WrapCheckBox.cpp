#include "WrapCheckBox.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

constexpr int TextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

} // namespace

TZARQWrapCheckBox::TZARQWrapCheckBox(const QString& aText, QWidget* aParent) : QCheckBox(aText, aParent)
{
    // Buttons refuse to shrink below one line by default.
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int TZARQWrapCheckBox::IndicatorWidth() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this) +
           style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
}

QRect TZARQWrapCheckBox::TextRect(int aWidth, int aHeight) const
{
    const int left = IndicatorWidth() + 2;
    return QRect(left, 0, std::max(1, aWidth - left - 2), aHeight);
}

QSize TZARQWrapCheckBox::sizeHint() const
{
    // One line where the layout has room for it.
    return QCheckBox::sizeHint();
}

QSize TZARQWrapCheckBox::minimumSizeHint() const
{
    // Narrow down to the caption's longest word; the lines grow downwards.
    int word = 0;
    for (const QString& w : text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        word = std::max(word, fontMetrics().horizontalAdvance(w));
    const int width = IndicatorWidth() + 4 + word;
    return QSize(width, heightForWidth(width));
}

int TZARQWrapCheckBox::heightForWidth(int aWidth) const
{
    const QRect text = fontMetrics().boundingRect(TextRect(aWidth, 100000), TextFlags, this->text());
    return std::max(QCheckBox::sizeHint().height(), text.height() + 4);
}

void TZARQWrapCheckBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The indicator as the style draws it, beside the caption's first line.
    QStyleOptionButton indicator = option;
    const int size = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
    const QRect text = TextRect(width(), height());
    const QRect wrapped = fontMetrics().boundingRect(text, TextFlags, this->text());
    indicator.rect = QRect(0, std::max(0, wrapped.top() + (fontMetrics().height() - size) / 2),
                           style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this), size);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &indicator, &p, this);
    style()->drawItemText(&p, text, TextFlags, option.palette, isEnabled(), this->text(), QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = wrapped.adjusted(-1, 0, 1, 0);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

bool TZARQWrapCheckBox::hitButton(const QPoint& aPos) const
{
    // The whole box, every line of the caption included.
    return rect().contains(aPos);
}
