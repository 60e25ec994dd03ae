#pragma once

// A diagram of money moving through consecutive periods: columns with up to
// six text lines over a stack of 3D cylinders whose heights follow their
// values, gradient arrows from each cylinder of the first column to the
// column it funds, and an optional vertical arrow into a column's top
// cylinder. It draws onto any paint device at an integer scale and owns no window.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

struct TFCCylinder
{
    double Value = 0;
    int Height = 0;
    int Top = 0;
    int Left = 0;
    int Right = 0;
    int Width = 0;
    int Bottom = 0;
    QColor Color1;
    QString Text;
};

struct TTextLine
{
    QString Text;
    QColor Color;
};

class TFCColumn
{
public:
    TFCColumn& SetText(int aIndex, const QString& aText, const QColor& aColor);
    TFCColumn& SetNumCylinders(int aNum);
    TFCColumn& AddCylinder(const QColor& aColor1, const QString& aText, double aValue);
    // Raises std::out_of_range for an index at or beyond the count.
    TFCColumn& SetCylinder(int aIndex, const QColor& aColor1, const QString& aText, double aValue);
    TFCColumn& SetArrowText(const QString& aText);
    TFCColumn& SetVertArrow(bool aValue);
    void RenderReset();

    int NumCylinders() const { return static_cast<int>(Cylinders.size()); }
    bool VertArrow() const { return FVertArrow; }
    const QString& ArrowText() const { return FArrowText; }
    const TTextLine& Line(int aIndex) const { return LineText.at(static_cast<std::size_t>(aIndex)); }

    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int CylinderTop = 0;
    int CylinderHeight = 0;
    std::array<TTextLine, 6> LineText;
    std::vector<TFCCylinder> Cylinders;

private:
    bool FVertArrow = false;
    QString FArrowText;
};

class TFCPropertyHolder
{
public:
    virtual ~TFCPropertyHolder() = default;
    std::function<void()> OnChange;

protected:
    void Changed()
    {
        if (OnChange)
            OnChange();
    }
};

QFont FlowChartFont(int aSize, bool aBold = false, bool aItalic = false);

class TColumnProperties : public TFCPropertyHolder
{
public:
    QColor Color{59, 90, 62};
    QColor BorderColor{82, 126, 86};
    QColor DividerColor{Qt::white};
    int Margin = 15;
    int OuterMargin = 15;
    bool LastColumnCenterAge = true;
    bool LastColumnImageScaled = true;
    bool ExclusionRatioShowRow = true;
    bool ShowCondensedAges = true;
    // A font's text colour is kept beside it.
    QFont FirstColumnCaptionsFont = FlowChartFont(12);
    QFont PrincipalAmountsFont = FlowChartFont(13);
    QFont AgesFont = FlowChartFont(11);
    QFont PayoutAndExclusionFont = FlowChartFont(13);
    QFont PeriodNameFont = FlowChartFont(12, false, true);
    QColor FirstColumnCaptionsColor{Qt::white};
    QColor PrincipalAmountsColor{Qt::white};
    QColor AgesColor{Qt::white};
    QColor PayoutAndExclusionColor{241, 185, 91};
    QColor PeriodNameColor{Qt::black};
    void SetFont(QFont& aTarget, const QFont& aFont)
    {
        aTarget = aFont;
        Changed();
    }
};

class TCylinderProperties : public TFCPropertyHolder
{
public:
    int Shadow3DStrength() const { return FShadow3DStrength; }
    void SetShadow3DStrength(int aValue) { FShadow3DStrength = std::clamp(aValue, 0, 100); }
    int VerticalMargin() const { return FVerticalMargin; }
    void SetVerticalMargin(int aValue) { FVerticalMargin = std::clamp(aValue, 0, 20); }
    QColor CurrentColor{128, 161, 131};
    QColor FutureColor{242, 192, 102};
    QColor OutlineColor{Qt::white};
    QFont MoneyAmountFont = FlowChartFont(12);
    QColor MoneyAmountColor{Qt::white};

private:
    int FShadow3DStrength = 40;
    int FVerticalMargin = 5;
};

class TArrowProperties : public TFCPropertyHolder
{
public:
    QColor VerticalArrowTopColor{238, 189, 102};
    QColor VerticalArrowBottomColor{254, 247, 236};
    QFont PeriodArrowFont = FlowChartFont(11, true, true);
    QColor PeriodArrowLeftColor{242, 191, 101};
    QColor PeriodArrowRightColor{235, 143, 51};
    QColor PeriodArrowOutlineColor{Qt::white};
};

class TFlowChart
{
public:
    TFlowChart();
    ~TFlowChart();

    int NumColumns() const { return static_cast<int>(FColumns.size()); }
    // Never fewer than 2.
    void SetNumColumns(int aValue);
    // Raises std::out_of_range for an index at or beyond the count.
    TFCColumn& GetColumn(int aCol) const { return *FColumns.at(static_cast<std::size_t>(aCol)); }

    const QColor& Color() const { return FColor; }
    void SetColor(const QColor& aValue);
    bool ShowTextShadows() const { return FShowTextShadows; }
    void SetShowTextShadows(bool aValue);
    int TopMargin() const { return FTopMargin; }
    int BottomMargin() const { return FBottomMargin; }
    int CylinderWidth() const { return FCylinderWidth; }
    int CylinderDepth() const { return FCylinderDepth; }
    int CylinderSpacing() const { return FCylinderSpacing; }
    // The last render's period-arrow height and the pen width it used.
    int ArrowHeight() const { return FArrowHeight; }
    int PenWidth() const { return FPenWidth; }
    // The pixel size of the money font at the last render.
    int LastMoneyFontSize() const { return FLastMoneyFontSize; }
    // Texts the last render drew, in order (for checks and reports).
    const QStringList& DrawnTexts() const { return FDrawnTexts; }

    TColumnProperties& ColumnProperties() { return FColumnProperties; }
    TCylinderProperties& CylinderProperties() { return FCylinderProperties; }
    TArrowProperties& ArrowProperties() { return FArrowProperties; }

    void Render(QPainter& aCanvas, const QRect& aRect, int aScale);

    std::function<void()> OnChange;
    std::function<void(const QString&)> OnStatus;

private:
    void LayoutCylinders(TFCColumn& aColumn, int aScale);
    void DrawColumn(QPainter& aCanvas, int aIndex, int aScale);
    void DrawCylinder(QPainter& aCanvas, const TFCCylinder& aCyl, const QColor& aShade, bool aTextOnTop, int aScale);
    void DrawVertArrow(QPainter& aCanvas, int aX, int aY1, int aY2, int aWidth, int aScale);
    void DrawPeriodArrows(QPainter& aCanvas, int aScale);
    void DrawCells(QPainter& aCanvas, const QRect& aRow, const QString& aText, const QColor& aColor, int aRowH,
                   int aScale);
    void ShadowText(QPainter& aCanvas, const QRect& aRect, const QString& aText, const QColor& aColor, int aFlags,
                    int aScale);
    void Changed()
    {
        if (OnChange)
            OnChange();
    }

    QColor FColor{Qt::white};
    bool FShowTextShadows = true;
    std::vector<std::unique_ptr<TFCColumn>> FColumns;
    int FTopMargin = 15;
    int FBottomMargin = 30;
    int FCylinderMargin = 0;
    int FCylinderWidth = 0;
    int FCylinderDepth = 0;
    int FCylinderSpacing = 0;
    int FArrowHeight = 0;
    int FPenWidth = 1;
    int FLastMoneyFontSize = 0;
    QStringList FDrawnTexts;
    TColumnProperties FColumnProperties;
    TCylinderProperties FCylinderProperties;
    TArrowProperties FArrowProperties;
};
