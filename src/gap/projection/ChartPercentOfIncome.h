#pragma once

// A thermometer of one percentage: a bar filled to its level against a scale
// of percent labels, an arrow at the level with a caption beside it, a header
// above and a footer under the chart or at its right. It paints itself in the
// palette's colours, on screen and into a report picture alike.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPicture>
#include <QRect>
#include <QString>
#include <QWidget>

enum TChartFooterPostion { cfpBottom, cfpBottomRight };

class TChartPercentOfIncome : public QWidget
{
    Q_OBJECT
public:
    explicit TChartPercentOfIncome(QWidget* aParent = nullptr);

    // The top label of the scale for a percent: never below 100.
    static int ScaleMax(int aPercent);
    // How many scale labels a bar of aBarHeight shows for text aTextHeight high.
    static int ScaleLabelCount(int aBarHeight, int aTextHeight);

    int Percent() const { return FPercent; }
    void SetPercent(int aValue);
    bool ShowBarBorder() const { return FShowBarBorder; }
    void SetShowBarBorder(bool aValue);
    bool AllowScaling() const { return FAllowScaling; }
    void SetAllowScaling(bool aValue);
    bool ShowTopLine() const { return FShowTopLine; }
    void SetShowTopLine(bool aValue);
    bool ShowBottomLine() const { return FShowBottomLine; }
    void SetShowBottomLine(bool aValue);
    QString Header() const { return FHeader; }
    void SetHeader(const QString& aValue);
    QString Footer() const { return FFooter; }
    void SetFooter(const QString& aValue);
    QString SubFooter() const { return FSubFooter; }
    void SetSubFooter(const QString& aValue);
    QString TargetCaption() const { return FTargetCaption; }
    void SetTargetCaption(const QString& aValue);
    QString TargetSubCaption() const { return FTargetSubCaption; }
    void SetTargetSubCaption(const QString& aValue);
    QColor ChartLineColor() const { return FChartLineColor; }
    void SetChartLineColor(const QColor& aValue);
    QColor ShortfallColor() const { return FShortfallColor; }
    void SetShortfallColor(const QColor& aValue);
    QColor IncomeColor() const { return FIncomeColor; }
    void SetIncomeColor(const QColor& aValue);
    TChartFooterPostion FooterPosition() const { return FFooterPosition; }
    void SetFooterPosition(TChartFooterPostion aValue);

    // The panel painted at aRect into a new bitmap of aRect's size plus one.
    QImage CreateBitmap(const QRect& aRect);
    // The panel painted at aRect into a vector picture.
    void CreateMetafile(const QRect& aRect, QPicture& aPicture);

    // What the last paint laid out, for tests and the report.
    struct TLayout
    {
        QRect Header, Footer, SubFooter, Bar, Fill, Caption, SubCaption;
        int ChartTop = 0;
        int ChartBottom = 0;
        int Level = 0;
        int ScaleWidth = 0;
        int LabelCount = 0;
        bool FooterMovedToBottom = false;
    };
    const TLayout& LastLayout() const { return FLayout; }

protected:
    void paintEvent(QPaintEvent* aEvent) override;

private:
    void PaintContent(QPainter& aPainter, const QRect& aRect);
    TLayout ComputeLayout(QPainter& aPainter, const QRect& aRect, TChartFooterPostion aFooter) const;
    QFont Font(int aPointSize, bool aBold) const;
    template <class T>
    void Change(T& aField, const T& aValue);
    void ChangeText(QString& aField, const QString& aValue);

    int FPercent = 0;
    bool FShowBarBorder = false;
    bool FAllowScaling = true;
    bool FShowTopLine = false;
    bool FShowBottomLine = false;
    QString FHeader, FFooter, FSubFooter, FTargetCaption, FTargetSubCaption;
    QColor FChartLineColor;
    QColor FShortfallColor;
    QColor FIncomeColor;
    TChartFooterPostion FFooterPosition = cfpBottom;
    double FScale = 1.0;
    TLayout FLayout;
};
