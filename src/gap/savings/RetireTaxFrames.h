#pragma once

// The chart sub-frames of the Taxation page: the need, income, shortfall
// and additional-savings views of the tax-wise results. Each rebuilds its
// chart from the analysis on every display update and changes nothing in it.

#include "gap/savings/TaxCalcBaseTaxFrame.h"
#include "gap/savings/TaxationChartData.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// A sub-frame holding one chart drawn from a TTaxChart.
class TframeRetireTaxChart : public TframeBaseRetireTaxation
{
    Q_OBJECT
public:
    TframeRetireTaxChart(TframeBaseRetireTaxationClass aClass, QWidget* aOwner, TRetireCalcs& aCalcs);

    void SetThumbnailView(bool aOn) override;
    void RefreshLayout() override;
    void UpdateDisplay() override;
    void SkinChanged() override;

    QCustomPlot* Chart() const { return FChart; }
    const TTaxChart& ChartValues() const { return FValues; }

protected:
    virtual TTaxChart BuildChart() = 0;
    // Marks over the bars (the additional-savings frame's "Show Values in Chart").
    virtual bool ShowBarMarks() const { return false; }
    void DrawChart();
    QVBoxLayout* FrameLayout() const { return FLayout; }

    TTaxChart FValues;

private:
    QVBoxLayout* FLayout = nullptr;
    bool FThumbnail = false;
};

class TframeTaxYearlyTaxBrackets : public TframeRetireTaxChart
{
    Q_OBJECT
public:
    using TframeRetireTaxChart::TframeRetireTaxChart;
    static TframeBaseRetireTaxationClass ClassInfo();
    QString GetChartName() const override { return QStringLiteral("IncomeBracketYear"); }

protected:
    TTaxChart BuildChart() override { return BuildYearlyTaxBracketsChart(RetireCalcs()); }
};

class TframeIncomeNeededByTaxBracket : public TframeRetireTaxChart
{
    Q_OBJECT
public:
    using TframeRetireTaxChart::TframeRetireTaxChart;
    static TframeBaseRetireTaxationClass ClassInfo();
    QString GetChartName() const override { return QStringLiteral("NeedBracket"); }

protected:
    TTaxChart BuildChart() override { return BuildIncomeNeededByBracketChart(RetireCalcs()); }
};

class TframeIncomeVsTaxationbyYear : public TframeRetireTaxChart
{
    Q_OBJECT
public:
    using TframeRetireTaxChart::TframeRetireTaxChart;
    static TframeBaseRetireTaxationClass ClassInfo();
    QString GetChartName() const override { return QStringLiteral("NeedBracketYear"); }

protected:
    TTaxChart BuildChart() override { return BuildIncomeVsTaxesByYearChart(RetireCalcs()); }
};

class TframeIncomevsTaxation : public TframeRetireTaxChart
{
    Q_OBJECT
public:
    using TframeRetireTaxChart::TframeRetireTaxChart;
    static TframeBaseRetireTaxationClass ClassInfo();
    QString GetChartName() const override { return QStringLiteral("IncomeBracket"); }

protected:
    TTaxChart BuildChart() override { return BuildIncomeVsTaxesChart(RetireCalcs()); }
};

class TframeTaxByAct : public TframeRetireTaxChart
{
    Q_OBJECT
public:
    TframeTaxByAct(TframeBaseRetireTaxationClass aClass, QWidget* aOwner, TRetireCalcs& aCalcs);
    static TframeBaseRetireTaxationClass ClassInfo();
    QString GetChartName() const override { return QStringLiteral("AccountTaxBracket"); }
    TTaxationDisplayMode DisplayMode() const { return FDisplayMode; }
    QPushButton* TaxBracketDistButton() const { return FbtnTaxBracketDist; }
    QPushButton* ActualTaxBracketButton() const { return FbtnActualTaxBracket; }

protected:
    TTaxChart BuildChart() override;

private:
    void SetButtons();
    TTaxationDisplayMode FDisplayMode = tdmIncomeTaxDistBracket;
    QPushButton* FbtnTaxBracketDist = nullptr;
    QPushButton* FbtnActualTaxBracket = nullptr;
};

class TframeTaxYearlyShortfall : public TframeRetireTaxChart
{
    Q_OBJECT
public:
    using TframeRetireTaxChart::TframeRetireTaxChart;
    static TframeBaseRetireTaxationClass ClassInfo();
    QString GetChartName() const override { return QStringLiteral("ShortfallBracketYear"); }

protected:
    TTaxChart BuildChart() override { return BuildYearlyShortfallChart(RetireCalcs()); }
};

class TframeShortfallByBracket : public TframeRetireTaxChart
{
    Q_OBJECT
public:
    using TframeRetireTaxChart::TframeRetireTaxChart;
    static TframeBaseRetireTaxationClass ClassInfo();
    QString GetChartName() const override { return QStringLiteral("ShortfallBracket"); }

protected:
    TTaxChart BuildChart() override { return BuildShortfallByBracketChart(RetireCalcs()); }
};

class TframeTaxAddSavingsByTaxBracket : public TframeRetireTaxChart
{
    Q_OBJECT
public:
    TframeTaxAddSavingsByTaxBracket(TframeBaseRetireTaxationClass aClass, QWidget* aOwner, TRetireCalcs& aCalcs);
    static TframeBaseRetireTaxationClass ClassInfo();
    QString GetChartName() const override { return QStringLiteral("AddSavings"); }
    void UpdateDisplay() override;
    // "AddSavings_ByActType" draws the account-type view, any other sub-name
    // the bracket view; the screen's view comes back afterwards.
    bool GetImage(const QString& aChartName, const QSize& aSize, QPicture* aPicture, QPixmap* aPixmap,
                  bool aSimple) override;

    TAddSavingsView DisplayMode() const { return FDisplayMode; }
    QPushButton* ByBracketButton() const { return FbtnAddSavingsByBracket; }
    QPushButton* ByActTypeButton() const { return FbtnAddSavingsByActType; }
    QCheckBox* ShowMarks() const { return FchkShowMarks; }
    QLabel* AddSavingsNote() const { return FlliAddSavingsNote; }

protected:
    TTaxChart BuildChart() override { return BuildAddSavingsChart(RetireCalcs(), FChartView); }
    bool ShowBarMarks() const override;

private:
    void SetButtons();
    void UpdateChart(TAddSavingsView aView);
    TAddSavingsView FDisplayMode = asvByTaxBracket;
    // The view being drawn; differs from the screen's only while a report draws the other.
    TAddSavingsView FChartView = asvByTaxBracket;
    QPushButton* FbtnAddSavingsByBracket = nullptr;
    QPushButton* FbtnAddSavingsByActType = nullptr;
    QCheckBox* FchkShowMarks = nullptr;
    QLabel* FlliAddSavingsNote = nullptr;
};

// Registers the eight chart sub-frames.
void RegisterTaxationChartFrames();
