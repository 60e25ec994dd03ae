#include "gap/projection/ChartPercentOfIncome.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <cmath>

namespace {

// Base metrics at a scale factor of 1.
constexpr int CPIArrowHeadWidth = 9;
constexpr int CPIArrowFullWidth = 16;
constexpr int CPIArrowHeadHalf = 7;
constexpr int CPIArrowTailHalf = 3;
constexpr int CPIArrowCaptionGap = 3;
constexpr int CPIBarArrowGap = 1;
constexpr int CPIChartLeftMargin = 15;
constexpr int CPIMargin = 10;

QRect CPIMeasure(QPainter& aPainter, const QFont& aFont, const QString& aText, int aLeft, int aTop, int aRight)
{
    if (aText.isEmpty())
        return QRect(aLeft, aTop, std::max(0, aRight - aLeft), 0);
    aPainter.save();
    aPainter.setFont(aFont);
    const QRect r = aPainter.boundingRect(QRect(aLeft, aTop, std::max(1, aRight - aLeft), 10000),
                                          Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, aText);
    aPainter.restore();
    return QRect(aLeft, aTop, std::max(1, aRight - aLeft), r.height());
}

} // namespace

TChartPercentOfIncome::TChartPercentOfIncome(QWidget* aParent) : QWidget(aParent)
{
    setObjectName(QStringLiteral("TChartPercentOfIncome"));
    FChartLineColor = palette().color(QPalette::WindowText);
    FShortfallColor = palette().color(QPalette::Mid);
    FIncomeColor = palette().color(QPalette::Highlight);
    setMinimumSize(220, 200);
}

int TChartPercentOfIncome::ScaleMax(int aPercent)
{
    int m = 0;
    if (aPercent < 500)
        m = static_cast<int>(std::ceil(aPercent * 0.04)) * 25;
    else if (aPercent < 1000)
        m = static_cast<int>(std::ceil(aPercent * 0.02)) * 50;
    else
        m = static_cast<int>(std::ceil(aPercent * 0.01)) * 100;
    return std::max(m, 100);
}

int TChartPercentOfIncome::ScaleLabelCount(int aBarHeight, int aTextHeight)
{
    const int n = aTextHeight > 0 ? aBarHeight / (2 * aTextHeight) : 0;
    if (n < 4)
        return 2;
    if (n <= 5)
        return 5;
    if (n <= 9)
        return 6;
    return 11;
}

template <class T>
void TChartPercentOfIncome::Change(T& aField, const T& aValue)
{
    if (aField == aValue)
        return;
    aField = aValue;
    update();
}

void TChartPercentOfIncome::ChangeText(QString& aField, const QString& aValue)
{
    const QString v = aValue.trimmed();
    if (aField.compare(v, Qt::CaseInsensitive) == 0)
        return;
    aField = v;
    update();
}

void TChartPercentOfIncome::SetPercent(int aValue) { Change(FPercent, aValue); }
void TChartPercentOfIncome::SetShowBarBorder(bool aValue) { Change(FShowBarBorder, aValue); }
void TChartPercentOfIncome::SetAllowScaling(bool aValue) { Change(FAllowScaling, aValue); }
void TChartPercentOfIncome::SetShowTopLine(bool aValue) { Change(FShowTopLine, aValue); }
void TChartPercentOfIncome::SetShowBottomLine(bool aValue) { Change(FShowBottomLine, aValue); }
void TChartPercentOfIncome::SetHeader(const QString& aValue) { ChangeText(FHeader, aValue); }
void TChartPercentOfIncome::SetFooter(const QString& aValue) { ChangeText(FFooter, aValue); }
void TChartPercentOfIncome::SetSubFooter(const QString& aValue) { ChangeText(FSubFooter, aValue); }
void TChartPercentOfIncome::SetTargetCaption(const QString& aValue) { ChangeText(FTargetCaption, aValue); }
void TChartPercentOfIncome::SetTargetSubCaption(const QString& aValue) { ChangeText(FTargetSubCaption, aValue); }
void TChartPercentOfIncome::SetChartLineColor(const QColor& aValue) { Change(FChartLineColor, aValue); }
void TChartPercentOfIncome::SetShortfallColor(const QColor& aValue) { Change(FShortfallColor, aValue); }
void TChartPercentOfIncome::SetIncomeColor(const QColor& aValue) { Change(FIncomeColor, aValue); }
void TChartPercentOfIncome::SetFooterPosition(TChartFooterPostion aValue) { Change(FFooterPosition, aValue); }

QFont TChartPercentOfIncome::Font(int aPointSize, bool aBold) const
{
    QFont f = QApplication::font();
    f.setPointSize(aPointSize);
    f.setBold(aBold);
    return f;
}

TChartPercentOfIncome::TLayout TChartPercentOfIncome::ComputeLayout(QPainter& aPainter, const QRect& aRect,
                                                                   TChartFooterPostion aFooter) const
{
    const double s = FScale;
    const int margin = static_cast<int>(CPIMargin * s);
    const int leftMargin = static_cast<int>(CPIChartLeftMargin * s);
    TLayout l;
    const int left = aRect.left() + margin;
    const int right = aRect.right() - margin;
    l.Header = CPIMeasure(aPainter, Font(11, true), FHeader, left, aRect.top() + margin, right);
    l.ChartTop = FHeader.isEmpty() ? aRect.top() : l.Header.bottom() + margin;
    if (FShowTopLine)
        l.ChartTop += margin;
    if (aFooter == cfpBottom) {
        QRect f = CPIMeasure(aPainter, Font(11, false), FFooter, left, 0, right);
        QRect sf = CPIMeasure(aPainter, Font(11, true), FSubFooter, left, 0, right);
        const int bottom = aRect.bottom() - margin;
        f.moveTop(bottom - f.height() - sf.height());
        sf.moveTop(f.top() + f.height());
        l.Footer = f;
        l.SubFooter = sf;
        l.ChartBottom = f.top() - margin;
    } else {
        l.ChartBottom = aRect.bottom() - margin;
    }
    if (FShowBottomLine)
        l.ChartBottom -= 2 * margin;
    const QFontMetrics values(Font(9, false));
    const QFontMetrics percent(Font(9, true));
    l.ScaleWidth = values.horizontalAdvance(QString::number(ScaleMax(FPercent)) + QLatin1Char('%'));
    const int barWidth = std::max(percent.horizontalAdvance(QString::number(FPercent) + QLatin1Char('%')),
                                  static_cast<int>(40 * s));
    l.Bar = QRect(QPoint(aRect.left() + leftMargin + l.ScaleWidth, l.ChartTop + margin),
                  QPoint(aRect.left() + leftMargin + l.ScaleWidth + barWidth, l.ChartBottom - margin));
    l.Fill = FShowBarBorder ? l.Bar.adjusted(2, 1, -2, -1) : l.Bar;
    const int m = ScaleMax(FPercent);
    l.Level = l.Bar.top() + static_cast<int>(l.Bar.height() * (1.0 - static_cast<double>(FPercent) / m));
    l.LabelCount = ScaleLabelCount(l.Bar.height(), values.height());
    const int arrowX = l.Bar.right() + static_cast<int>(std::lround(CPIBarArrowGap * s));
    const int captionLeft = arrowX + static_cast<int>(std::lround(CPIArrowFullWidth * s)) +
                            static_cast<int>(std::lround(CPIArrowCaptionGap * s));
    QRect cap = CPIMeasure(aPainter, Font(11, false), FTargetCaption, captionLeft, 0, aRect.right() - margin);
    QRect sub = CPIMeasure(aPainter, Font(11, false), FTargetSubCaption, captionLeft, 0, aRect.right() - margin);
    int top = l.Level - (cap.height() + sub.height()) / 2;
    top = std::max(top, std::max(l.ChartTop, 10));
    cap.moveTop(top);
    sub.moveTop(cap.top() + cap.height());
    l.Caption = cap;
    l.SubCaption = sub;
    if (aFooter == cfpBottomRight) {
        QRect f = CPIMeasure(aPainter, Font(11, false), FFooter, l.Bar.right() + margin, 0, aRect.right() - margin);
        QRect sf = CPIMeasure(aPainter, Font(11, true), FSubFooter, l.Bar.right() + margin, 0, aRect.right() - margin);
        f.moveTop(l.Bar.bottom() - f.height() - sf.height());
        sf.moveTop(f.top() + f.height());
        l.Footer = f;
        l.SubFooter = sf;
    }
    return l;
}

void TChartPercentOfIncome::PaintContent(QPainter& aPainter, const QRect& aRect)
{
    FScale = FAllowScaling ? devicePixelRatioF() : 1.0;
    aPainter.setRenderHint(QPainter::Antialiasing, false);
    TChartFooterPostion footer = FFooterPosition;
    TLayout l = ComputeLayout(aPainter, aRect, footer);
    const QRect captionBlock = l.Caption.united(l.SubCaption);
    if (footer == cfpBottomRight && !FFooter.isEmpty() && captionBlock.intersects(l.Footer.united(l.SubFooter))) {
        footer = cfpBottom;
        l = ComputeLayout(aPainter, aRect, footer);
        l.FooterMovedToBottom = true;
    }
    FLayout = l;
    const int margin = static_cast<int>(CPIMargin * FScale);
    const QColor text = palette().color(QPalette::WindowText);
    auto drawText = [&](const QRect& aRect2, const QFont& aFont, const QString& aText) {
        if (aText.isEmpty())
            return;
        aPainter.setFont(aFont);
        aPainter.setPen(text);
        aPainter.drawText(aRect2, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, aText);
    };
    drawText(l.Header, Font(11, true), FHeader);
    if (FShowTopLine) {
        aPainter.setPen(FChartLineColor);
        const int y = l.ChartTop - margin;
        aPainter.drawLine(aRect.left(), y, aRect.right(), y);
    }
    if (footer == cfpBottom) {
        drawText(l.Footer, Font(11, false), FFooter);
        drawText(l.SubFooter, Font(11, true), FSubFooter);
    }
    if (FShowBottomLine) {
        aPainter.setPen(FChartLineColor);
        const int y = l.ChartBottom + 2 * margin;
        aPainter.drawLine(aRect.left(), y, aRect.right() - margin, y);
    }
    // The scale.
    const QFont values = Font(9, false);
    const QFontMetrics fm(values);
    const int h = fm.height();
    const int m = ScaleMax(FPercent);
    const int c = l.LabelCount;
    aPainter.setFont(values);
    aPainter.setPen(FChartLineColor);
    for (int i = 0; i < c; ++i) {
        const int label = static_cast<int>(std::lround(static_cast<double>(i) * m / (c - 1)));
        const int top = l.Bar.bottom() - i * (l.Bar.height() / (c - 1)) - static_cast<int>(static_cast<double>(c - i) / c * h);
        aPainter.drawText(QRect(aRect.left(), top, l.ScaleWidth + 10, h), Qt::AlignRight | Qt::AlignTop,
                          QString::number(label) + QLatin1Char('%'));
    }
    if (FShowBarBorder) {
        aPainter.setPen(FChartLineColor);
        aPainter.setBrush(Qt::NoBrush);
        aPainter.drawRect(l.Bar);
    }
    if (FPercent < 100)
        aPainter.fillRect(l.Fill, FShortfallColor);
    aPainter.fillRect(QRect(QPoint(l.Fill.left(), std::max(l.Level, l.Fill.top())), l.Fill.bottomRight()), FIncomeColor);
    // The percent inside the bar.
    const QFont pf = Font(9, true);
    aPainter.setFont(pf);
    aPainter.setPen(palette().color(QPalette::HighlightedText));
    const int textTop = std::min(l.Level + 5, l.Fill.bottom() - h - 5);
    aPainter.drawText(QRect(l.Fill.left(), textTop, l.Fill.width(), h), Qt::AlignHCenter | Qt::AlignTop,
                      QString::number(FPercent) + QLatin1Char('%'));
    // The arrow, pointing left at the level.
    const double s = FScale;
    const int tipX = l.Bar.right() + static_cast<int>(std::lround(CPIBarArrowGap * s));
    const int head = static_cast<int>(std::lround(CPIArrowHeadWidth * s));
    const int full = static_cast<int>(std::lround(CPIArrowFullWidth * s));
    const int headHalf = static_cast<int>(std::lround(CPIArrowHeadHalf * s));
    const int tailHalf = static_cast<int>(std::lround(CPIArrowTailHalf * s));
    const int y = l.Level;
    const QPolygon arrow({QPoint(tipX, y), QPoint(tipX + head, y - headHalf), QPoint(tipX + head, y - tailHalf),
                          QPoint(tipX + full, y - tailHalf), QPoint(tipX + full, y + tailHalf),
                          QPoint(tipX + head, y + tailHalf), QPoint(tipX + head, y + headHalf)});
    const QColor arrowColor = palette().color(QPalette::Link);
    aPainter.setPen(arrowColor);
    aPainter.setBrush(arrowColor);
    aPainter.drawPolygon(arrow);
    aPainter.setBrush(Qt::NoBrush);
    drawText(l.Caption, Font(11, false), FTargetCaption);
    drawText(l.SubCaption, Font(11, false), FTargetSubCaption);
    if (footer == cfpBottomRight) {
        drawText(l.Footer, Font(11, false), FFooter);
        drawText(l.SubFooter, Font(11, true), FSubFooter);
    }
}

void TChartPercentOfIncome::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintContent(p, rect());
}

QImage TChartPercentOfIncome::CreateBitmap(const QRect& aRect)
{
    QImage image(aRect.width() + 1, aRect.height() + 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(palette().color(QPalette::Window));
    QPainter p(&image);
    PaintContent(p, QRect(QPoint(0, 0), aRect.size()));
    return image;
}

void TChartPercentOfIncome::CreateMetafile(const QRect& aRect, QPicture& aPicture)
{
    QPainter p(&aPicture);
    PaintContent(p, QRect(QPoint(0, 0), aRect.size()));
}
