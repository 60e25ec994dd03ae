#include "ui/framework/FlowChart.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <cmath>
#include <stdexcept>

QFont FlowChartFont(int aSize, bool aBold, bool aItalic)
{
    QFont f;
    f.setPointSize(aSize);
    f.setBold(aBold);
    f.setItalic(aItalic);
    return f;
}

// --- columns

TFCColumn& TFCColumn::SetText(int aIndex, const QString& aText, const QColor& aColor)
{
    LineText.at(static_cast<std::size_t>(aIndex)) = {aText, aColor};
    return *this;
}

TFCColumn& TFCColumn::SetNumCylinders(int aNum)
{
    Cylinders.resize(static_cast<std::size_t>(std::max(aNum, 0)));
    return *this;
}

TFCColumn& TFCColumn::AddCylinder(const QColor& aColor1, const QString& aText, double aValue)
{
    TFCCylinder c;
    c.Color1 = aColor1;
    c.Text = aText;
    c.Value = aValue;
    Cylinders.push_back(c);
    return *this;
}

TFCColumn& TFCColumn::SetCylinder(int aIndex, const QColor& aColor1, const QString& aText, double aValue)
{
    TFCCylinder& c = Cylinders.at(static_cast<std::size_t>(aIndex));
    c.Color1 = aColor1;
    c.Text = aText;
    c.Value = aValue;
    return *this;
}

TFCColumn& TFCColumn::SetArrowText(const QString& aText)
{
    FArrowText = aText;
    return *this;
}

TFCColumn& TFCColumn::SetVertArrow(bool aValue)
{
    FVertArrow = aValue;
    return *this;
}

void TFCColumn::RenderReset()
{
    for (TFCCylinder& c : Cylinders) {
        c.Top = 0;
        c.Height = 0;
    }
}

// --- the chart

TFlowChart::TFlowChart()
{
    SetNumColumns(2);
    for (TFCPropertyHolder* h : std::initializer_list<TFCPropertyHolder*>{&FColumnProperties, &FCylinderProperties, &FArrowProperties})
        h->OnChange = [this] { Changed(); };
}

TFlowChart::~TFlowChart() = default;

void TFlowChart::SetNumColumns(int aValue)
{
    if (aValue == NumColumns())
        return;
    const std::size_t n = static_cast<std::size_t>(std::max(aValue, 2));
    while (FColumns.size() < n)
        FColumns.push_back(std::make_unique<TFCColumn>());
    while (FColumns.size() > n)
        FColumns.pop_back();
}

void TFlowChart::SetColor(const QColor& aValue)
{
    FColor = aValue;
    Changed();
}

void TFlowChart::SetShowTextShadows(bool aValue)
{
    FShowTextShadows = aValue;
    Changed();
}

namespace FlowChartDraw {

QFont Scaled(const QFont& aFont, int aScale)
{
    QFont f = aFont;
    f.setPointSize(std::max(1, aFont.pointSize() * aScale));
    return f;
}

int RowHeight(QPainter& aCanvas) { return static_cast<int>(std::trunc(1.5 * QFontMetrics(aCanvas.font(), aCanvas.device()).height())); }

QColor Shade(const QColor& aColor, int aStrength)
{
    const double k = 1.0 - aStrength / 100.0;
    return QColor(static_cast<int>(aColor.red() * k), static_cast<int>(aColor.green() * k), static_cast<int>(aColor.blue() * k));
}

} // namespace FlowChartDraw

using namespace FlowChartDraw;

void TFlowChart::Render(QPainter& aCanvas, const QRect& aRect, int aScale)
{
    const int s = std::max(aScale, 1);
    FPenWidth = s;
    FDrawnTexts.clear();
    for (auto& c : FColumns)
        c->RenderReset();
    aCanvas.save();
    aCanvas.setRenderHint(QPainter::Antialiasing, true);
    aCanvas.fillRect(aRect, FColor);
    QFont canvasFont = FColumnProperties.FirstColumnCaptionsFont;
    canvasFont.setPointSize(13 * s);
    aCanvas.setFont(canvasFont);

    const TColumnProperties& cp = FColumnProperties;
    FTopMargin = cp.Margin;
    FBottomMargin = 2 * cp.Margin;
    const int columns = NumColumns();
    const int colW = (aRect.width() - (2 * cp.OuterMargin - cp.Margin) * s) / columns;
    const int colH = aRect.height() - (FTopMargin + FBottomMargin) * s;
    const int inner = colW - cp.Margin * s;
    for (int i = 0; i < columns; ++i) {
        TFCColumn& c = GetColumn(i);
        c.Left = i * colW + cp.OuterMargin * s;
        c.Top = FTopMargin * s;
        c.Width = inner;
        c.Height = colH;
    }
    FCylinderMargin = static_cast<int>(std::trunc(inner * 0.1));
    FCylinderWidth = inner - 2 * FCylinderMargin;
    FCylinderDepth = (3 * FCylinderWidth) / 8;

    const int rowH0 = RowHeight(aCanvas);
    int textBlock = static_cast<int>(std::trunc(4.8 * rowH0));
    if (cp.ExclusionRatioShowRow)
        textBlock += rowH0;

    for (int i = 0; i < columns; ++i) {
        aCanvas.setFont(canvasFont);
        TFCColumn& c = GetColumn(i);
        c.CylinderTop = c.Top + textBlock;
        c.CylinderHeight = c.Height - textBlock;
        FCylinderSpacing = static_cast<int>(std::lround(c.CylinderHeight * FCylinderProperties.VerticalMargin() / 200.0));
        LayoutCylinders(c, s);
        if (i == 0) {
            // A later column's last cylinder sits level with the principal
            // cylinder that funds it; one without a funding cylinder stacks alone.
            TFCColumn& principal = GetColumn(0);
            for (int j = 1; j < columns; ++j) {
                TFCColumn& later = GetColumn(j);
                if (later.Cylinders.empty() || j - 1 >= principal.NumCylinders())
                    continue;
                later.Cylinders.back().Top = principal.Cylinders[static_cast<std::size_t>(j - 1)].Top;
                later.Cylinders.back().Height = principal.Cylinders[static_cast<std::size_t>(j - 1)].Height;
            }
        }
        DrawColumn(aCanvas, i, s);
    }
    DrawPeriodArrows(aCanvas, s);
    aCanvas.restore();
}

void TFlowChart::LayoutCylinders(TFCColumn& aColumn, int aScale)
{
    const int spacing = FCylinderSpacing;
    const double avail = aColumn.CylinderHeight - FCylinderDepth + spacing;
    const double minSlot = 25.0 * aScale + spacing;
    const std::size_t n = aColumn.Cylinders.size();
    std::vector<double> slotSizes(n);
    double sum = 0;
    for (std::size_t k = 0; k < n; ++k) {
        slotSizes[k] = std::max(avail * aColumn.Cylinders[k].Value, minSlot);
        sum += slotSizes[k];
    }
    const double excess = sum - avail;
    if (excess > 0) {
        int above = 0;
        for (double v : slotSizes)
            if (v > minSlot)
                ++above;
        if (above > 0)
            for (double& v : slotSizes)
                if (v > minSlot)
                    v = std::max(v - excess / above, minSlot);
    }
    for (std::size_t k = 0; k < n; ++k)
        if (aColumn.Cylinders[k].Height == 0)
            aColumn.Cylinders[k].Height = static_cast<int>(std::trunc(slotSizes[k])) - spacing;
    int y = aColumn.CylinderTop + static_cast<int>(avail);
    for (std::size_t k = n; k-- > 0;) {
        TFCCylinder& c = aColumn.Cylinders[k];
        if (y > 0 && c.Top == 0) {
            c.Top = y - (c.Height + spacing);
            y = c.Top;
        } else {
            y = c.Top;
        }
    }
    int t = y > 0 && y > aColumn.CylinderTop ? y : aColumn.CylinderTop;
    for (TFCCylinder& c : aColumn.Cylinders) {
        c.Top = t;
        c.Left = aColumn.Left + FCylinderMargin;
        c.Right = aColumn.Left + FCylinderWidth + FCylinderMargin;
        c.Width = FCylinderWidth;
        c.Bottom = t + c.Height;
        t += c.Height + spacing;
    }
}

void TFlowChart::ShadowText(QPainter& aCanvas, const QRect& aRect, const QString& aText, const QColor& aColor,
                            int aFlags, int aScale)
{
    FDrawnTexts << aText;
    const int flags = aFlags | Qt::TextSingleLine;
    if (FShowTextShadows) {
        aCanvas.setPen(QColor(48, 48, 48));
        aCanvas.drawText(aRect.translated(aScale, aScale), flags, aText);
    }
    aCanvas.setPen(aColor);
    aCanvas.drawText(aRect, flags, aText);
}

void TFlowChart::DrawCells(QPainter& aCanvas, const QRect& aRow, const QString& aText, const QColor& aColor, int aRowH,
                           int aScale)
{
    const QStringList cells = aText.split(QLatin1Char('|'));
    const int n = static_cast<int>(cells.size());
    const int w = aRow.right() + 1 - aRow.left();
    const int cell = static_cast<int>(std::trunc(static_cast<double>(w) / n));
    QFont font = aCanvas.font();
    const QFont saved = font;
    auto textWidth = [&aCanvas](const QString& t) { return QFontMetrics(aCanvas.font(), aCanvas.device()).horizontalAdvance(t); };
    if (textWidth(aText) > w && FColumnProperties.ShowCondensedAges) {
        ShadowText(aCanvas, aRow, cells.first() + QStringLiteral("..") + cells.last(), aColor, Qt::AlignCenter, aScale);
        return;
    }
    while (textWidth(aText) > w && font.pointSize() > 1) {
        font.setPointSize(font.pointSize() - 1);
        aCanvas.setFont(font);
    }
    QPen divider(FColumnProperties.DividerColor);
    for (int k = 1; k < n; ++k) {
        aCanvas.setPen(divider);
        const int x = aRow.left() + k * cell;
        aCanvas.drawLine(x, aRow.top() + aScale - 1, x, aRow.top() + aRowH - aScale);
    }
    for (int k = 0; k < n; ++k)
        ShadowText(aCanvas, QRect(aRow.left() + k * cell, aRow.top(), cell, aRow.height()), cells.at(k), aColor,
                   Qt::AlignCenter, aScale);
    aCanvas.setFont(saved);
}

void TFlowChart::DrawColumn(QPainter& aCanvas, int aIndex, int aScale)
{
    const int s = aScale;
    TFCColumn& c = GetColumn(aIndex);
    const TColumnProperties& cp = FColumnProperties;
    const int rowH = RowHeight(aCanvas);
    const int right = c.Left + c.Width;
    aCanvas.fillRect(QRect(QPoint(c.Left, c.Top + rowH), QPoint(right - 1, c.Top + c.Height - 1)), cp.BorderColor);
    aCanvas.fillRect(QRect(QPoint(c.Left + 4 * s, c.Top + 2 * rowH), QPoint(right - 4 * s - 1, c.Top + c.Height - 4 * s - 1)),
                     cp.Color);
    if (!c.Line(2).Text.isEmpty()) {
        QPen pen(cp.DividerColor, 2 * s, Qt::SolidLine);
        aCanvas.setPen(pen);
        aCanvas.drawLine(c.Left + s - 1, c.Top + 3 * rowH, right - s, c.Top + 3 * rowH);
        if (cp.ExclusionRatioShowRow)
            aCanvas.drawLine(c.Left + s - 1, c.Top + 4 * rowH, right - s, c.Top + 4 * rowH);
    }
    int r = 0;
    for (int line = 0; line < 6; ++line) {
        if (line == 3 && !cp.ExclusionRatioShowRow)
            continue;
        const QRect row(QPoint(c.Left, c.Top + r * rowH), QPoint(right - 1, c.Top + (r + 1) * rowH - 1));
        ++r;
        const TTextLine& t = c.Line(line);
        if (t.Text.isEmpty())
            continue;
        const QFont* font = nullptr;
        QColor own;
        if (aIndex == 0 && line <= 3) {
            font = &cp.FirstColumnCaptionsFont;
            own = cp.FirstColumnCaptionsColor;
        } else if (line == 0) {
            font = &cp.PeriodNameFont;
            own = cp.PeriodNameColor;
        } else if (line == 1) {
            font = &cp.AgesFont;
        } else if (line <= 3) {
            font = &cp.PayoutAndExclusionFont;
        } else {
            font = &cp.PrincipalAmountsFont;
        }
        aCanvas.setFont(Scaled(*font, s));
        if (t.Text.contains(QLatin1Char('|'))) {
            DrawCells(aCanvas, row, t.Text, t.Color, rowH, s);
        } else if (line == 0) {
            FDrawnTexts << t.Text;
            aCanvas.setPen(own.isValid() ? own : t.Color);
            aCanvas.drawText(row, Qt::AlignCenter | Qt::TextSingleLine, t.Text);
        } else {
            ShadowText(aCanvas, row, t.Text, t.Color, Qt::AlignHCenter | (line == 5 ? Qt::AlignTop : Qt::AlignVCenter), s);
        }
    }
    QFont canvasFont = cp.FirstColumnCaptionsFont;
    canvasFont.setPointSize(13 * s);
    aCanvas.setFont(canvasFont);
    if (c.VertArrow() && !c.Cylinders.empty()) {
        const TFCCylinder& c0 = c.Cylinders.front();
        const int rows = cp.ExclusionRatioShowRow ? 6 : 5;
        DrawVertArrow(aCanvas, c0.Left + c0.Width / 2, c.Top + (rows - 2) * rowH + 2 * s, c0.Top + 2 * s, c0.Width / 5, s);
    }
    for (std::size_t k = c.Cylinders.size(); k-- > 0;) {
        const TFCCylinder& cyl = c.Cylinders[k];
        DrawCylinder(aCanvas, cyl, Shade(cyl.Color1, FCylinderProperties.Shadow3DStrength()), aIndex != 0, s);
    }
}

void TFlowChart::DrawCylinder(QPainter& aCanvas, const TFCCylinder& aCyl, const QColor& aShade, bool aTextOnTop,
                              int aScale)
{
    const int s = aScale;
    const int x = aCyl.Left;
    const int y = aCyl.Top;
    const int h = aCyl.Height;
    const int wc = FCylinderWidth;
    const int d = FCylinderDepth;
    QLinearGradient g(x, 0, x + wc, 0);
    g.setColorAt(0, aCyl.Color1);
    g.setColorAt(1, aShade);
    aCanvas.setPen(Qt::NoPen);
    aCanvas.setBrush(g);
    aCanvas.drawEllipse(QRect(x, y + h - 4 * s, wc, d));
    aCanvas.fillRect(QRect(QPoint(x, y + d / 2), QPoint(x + wc - 1, y + h - 4 * s + d / 2 - 1)), g);
    aCanvas.setBrush(aCyl.Color1);
    aCanvas.setPen(QPen(FCylinderProperties.OutlineColor, s));
    aCanvas.drawEllipse(QRect(x, y, wc, d));
    aCanvas.setBrush(Qt::NoBrush);
    if (!aCyl.Text.isEmpty()) {
        QFont f = Scaled(FCylinderProperties.MoneyAmountFont, s);
        FLastMoneyFontSize = f.pointSize();
        aCanvas.setFont(f);
        const QRect box = aTextOnTop ? QRect(QPoint(x, y), QPoint(x + wc - 1, y + d - 1))
                                     : QRect(QPoint(x, y + d), QPoint(x + wc - 1, y + h - 4 * s + d - 1));
        ShadowText(aCanvas, box, aCyl.Text, FCylinderProperties.MoneyAmountColor, Qt::AlignCenter, s);
    }
}

void TFlowChart::DrawVertArrow(QPainter& aCanvas, int aX, int aY1, int aY2, int aWidth, int aScale)
{
    const int w0 = std::max(30 * aScale, aWidth);
    const int wa = static_cast<int>(std::lround(1.5 * w0));
    const int shaft = static_cast<int>(std::lround(0.8 * wa));
    const int head = wa / 2;
    const int ha = aY2 - aY1;
    if (ha <= 0)
        return;
    const int left = aX - wa / 2;
    QPolygon shape;
    shape << QPoint(wa - shaft, ha) << QPoint(wa - shaft, head) << QPoint(0, head) << QPoint(wa / 2, 0)
          << QPoint(wa, head) << QPoint(shaft, head) << QPoint(shaft, ha);
    shape.translate(left, aY1);
    QLinearGradient g(0, aY1, 0, aY2);
    g.setColorAt(0, FArrowProperties.VerticalArrowTopColor);
    g.setColorAt(1, FArrowProperties.VerticalArrowBottomColor);
    aCanvas.setPen(Qt::NoPen);
    aCanvas.setBrush(g);
    aCanvas.drawPolygon(shape);
    aCanvas.setBrush(Qt::NoBrush);
}

void TFlowChart::DrawPeriodArrows(QPainter& aCanvas, int aScale)
{
    const int s = aScale;
    int m = 37 * s;
    TFCColumn& principal = GetColumn(0);
    if (!principal.Cylinders.empty()) {
        int h = principal.Cylinders.front().Height;
        for (const TFCCylinder& c : principal.Cylinders)
            h = std::min(h, c.Height);
        if (h < m)
            m = h - 1;
        else if (2 * m < h)
            m = h / 2;
    }
    FArrowHeight = m;
    const int d = FCylinderDepth;
    for (int k = 0; k < principal.NumCylinders() && k + 1 < NumColumns(); ++k) {
        const TFCCylinder& from = principal.Cylinders[static_cast<std::size_t>(k)];
        TFCColumn& to = GetColumn(k + 1);
        const int toLeft = to.Cylinders.empty() ? to.Left + FCylinderMargin : to.Cylinders.front().Left;
        const QRect r(QPoint(from.Right, from.Bottom + d / 2 - m), QPoint(toLeft - s - 1, from.Bottom + d / 2 - 1));
        const int wp = r.width();
        const int hp = r.height();
        if (wp <= 0 || hp <= 0)
            continue;
        const int b = static_cast<int>(std::lround((hp - hp / 1.5) / 2));
        const int c = static_cast<int>(std::lround(hp / 1.5 * 0.75));
        const int l = wp - c;
        QPolygon shape;
        shape << QPoint(0, b) << QPoint(l, b) << QPoint(l, 0) << QPoint(wp, hp / 2) << QPoint(l, hp) << QPoint(l, hp - b)
              << QPoint(0, hp - b);
        shape.translate(r.topLeft());
        QLinearGradient g(r.left(), 0, r.right(), 0);
        g.setColorAt(0, FArrowProperties.PeriodArrowLeftColor);
        g.setColorAt(1, FArrowProperties.PeriodArrowRightColor);
        aCanvas.setBrush(g);
        aCanvas.setPen(QPen(FArrowProperties.PeriodArrowOutlineColor, 2 * s, Qt::SolidLine));
        aCanvas.drawPolygon(shape);
        aCanvas.setBrush(Qt::NoBrush);
        const QString text = to.ArrowText();
        if (text.isEmpty())
            continue;
        const QRect textBox(QPoint(r.left(), r.top() + b), QPoint(r.right() - c, r.bottom() - b));
        QFont f = Scaled(FArrowProperties.PeriodArrowFont, s);
        aCanvas.setFont(f);
        while (QFontMetrics(f, aCanvas.device()).height() > textBox.height() && f.pointSize() > 1) {
            f.setPointSize(f.pointSize() - 1);
            aCanvas.setFont(f);
        }
        ShadowText(aCanvas, textBox, text, Qt::white, Qt::AlignRight | Qt::AlignVCenter, s);
    }
}
