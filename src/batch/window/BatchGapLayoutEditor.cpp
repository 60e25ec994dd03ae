#include "batch/window/BatchGapLayoutEditor.h"

#include "foundation/types/MemIniFile.h"
#include "ui/foundation/ColorRoutines.h"
#include "ui/framework/ZARQPropertyGrid.h"
#include "ui/report/archive/SetupReportAppearance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QColor>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

namespace {

// In the order of the funding options, and of the split a proportional
// increase takes while there is no Roth contribution to be in proportion to.
const QStringList FundingChoices{QStringLiteral("Both, Proportionally"), QStringLiteral("Both, the Same Value"),
                                 QStringLiteral("Roth Only"), QStringLiteral("Pre-Tax Only")};
const QStringList SplitChoices{QStringLiteral("All Pre-Tax"), QStringLiteral("All Roth"), QStringLiteral("Evenly")};

// The summary charts by id, from bgscAgeRange on.
const QString ChartCaptions[] = {QStringLiteral("Participants by Age"), QStringLiteral("Participants by Annual Income"),
                                 QStringLiteral("Participants by Years of Service"),
                                 QStringLiteral("Participants by Current Contribution"),
                                 QStringLiteral("Participants by Retirement Income Replaced"),
                                 QStringLiteral("Average Retirement Income Sources")};

QString ColorText(TColor aColor)
{
    return ToQColor(aColor).name().toUpper();
}

} // namespace

TfrmBatchGapReportLayoutEditor::TfrmBatchGapReportLayoutEditor(TDBAccess& aDB, QWidget* aOwner)
    : TBatchLayoutEditorOf(aDB, tcitBatchGap, QStringLiteral("Participant Gap Report Layouts"), aOwner)
{
    setObjectName(QStringLiteral("TfrmBatchGapReportLayoutEditor"));
    // Room for the groups and the tier table without scrolling at once.
    grdLayout->setMinimumSize(680, 600);
    speRetireIncomePercent = LayoutNumber(grdLayout, 0, 200, 2, QStringLiteral(" %"));
    speRetireInflation = LayoutNumber(grdLayout, 0, 20, 2, QStringLiteral(" %"));
    spePreRetireReturn = LayoutNumber(grdLayout, 0, 20, 2, QStringLiteral(" %"));
    speRetireROR = LayoutNumber(grdLayout, 0, 20, 2, QStringLiteral(" %"));
    cbLifeExpectMethod = new QComboBox(grdLayout);
    cbLifeExpectMethod->addItems({QStringLiteral("IRS Tables"), QStringLiteral("Years after Retirement"),
                                  QStringLiteral("Age")});
    speLifeExpectAge = LayoutNumber(grdLayout, 50, 120, 0);
    speLifeExpectYears = LayoutNumber(grdLayout, 1, 60, 1);
    speCustomRetireAge = LayoutWhole(grdLayout, 1, 99);
    chkIncludeSocialSecurity = new QCheckBox(grdLayout);
    chkUseMinimumRaise = new QCheckBox(grdLayout);
    speMinimumAnnualRaise = LayoutNumber(grdLayout, 0, 20, 2, QStringLiteral(" %"));
    cbWordChoiceRaises = LayoutChoice(grdLayout, {QStringLiteral("Raises"), QStringLiteral("Increases")});
    cbRothIncFundOption = LayoutChoice(grdLayout, FundingChoices);
    cbRothProportionalIncOption = LayoutChoice(grdLayout, SplitChoices);
    cbRothContribChangeBasis = LayoutChoice(grdLayout, {QStringLiteral("The Same for All"), QStringLiteral("By Income Tier"),
                                                  QStringLiteral("By Age Tier")});
    tblRothTiers = new TLayoutTierTable(FundingChoices, SplitChoices, grdLayout);
    chkVisibleGrids = new QCheckBox(grdLayout);
    chkCharts3D = new QCheckBox(grdLayout);
    chkShowIncomeAboveNeed = new QCheckBox(grdLayout);
    edtSummaryColors = new QLineEdit(grdLayout);
    edtSummaryColors->setPlaceholderText(QStringLiteral("#2E75B6, #70AD47, ..."));
    for (QCheckBox*& c : chkSummaryCharts)
        c = new QCheckBox(grdLayout);
    clrSSAct = new TReportColorButton(grdLayout);
    clrPreTaxAct = new TReportColorButton(grdLayout);
    clrShortfall = new TReportColorButton(grdLayout);
    const QString need = QStringLiteral("Retirement Income");
    const QString rates = QStringLiteral("Rates");
    const QString life = QStringLiteral("Life Expectancy");
    const QString other = QStringLiteral("Retirement and Social Security");
    grdLayout->AddRow(need, QStringLiteral("Income Needed at Retirement"), speRetireIncomePercent);
    grdLayout->AddRow(rates, QStringLiteral("Inflation"), speRetireInflation);
    grdLayout->AddRow(rates, QStringLiteral("Return before Retirement"), spePreRetireReturn);
    grdLayout->AddRow(rates, QStringLiteral("Return during Retirement"), speRetireROR);
    grdLayout->AddRow(life, QStringLiteral("Method"), cbLifeExpectMethod);
    grdLayout->AddRow(life, QStringLiteral("Age"), speLifeExpectAge);
    grdLayout->AddRow(life, QStringLiteral("Years after Retirement"), speLifeExpectYears);
    grdLayout->AddRow(other, QStringLiteral("Custom Retirement Age"), speCustomRetireAge);
    grdLayout->AddRow(other, QStringLiteral("Include Social Security"), chkIncludeSocialSecurity);
    const QString raises = QStringLiteral("Raises");
    grdLayout->AddRow(raises, QStringLiteral("Use a Minimum Annual Raise"), chkUseMinimumRaise);
    grdLayout->AddRow(raises, QStringLiteral("Minimum Annual Raise"), speMinimumAnnualRaise);
    grdLayout->AddRow(raises, QStringLiteral("Word for Raises"), cbWordChoiceRaises);
    const QString roth = QStringLiteral("Roth Account");
    grdLayout->AddRow(roth, QStringLiteral("Increases Go To"), cbRothIncFundOption);
    grdLayout->AddRow(roth, QStringLiteral("Split without a Roth Contribution"), cbRothProportionalIncOption);
    grdLayout->AddRow(roth, QStringLiteral("Choice of the Increase"), cbRothContribChangeBasis);
    grdLayout->AddRow(roth, QStringLiteral("Tiers"), tblRothTiers);
    const QString summary = QStringLiteral("Summary Report");
    grdLayout->AddRow(summary, QStringLiteral("Show the Tables"), chkVisibleGrids);
    grdLayout->AddRow(summary, QStringLiteral("Charts in 3D"), chkCharts3D);
    grdLayout->AddRow(summary, QStringLiteral("Show Income above the Need"), chkShowIncomeAboveNeed);
    grdLayout->AddRow(summary, QStringLiteral("Bar Colors"), edtSummaryColors);
    const QString charts = QStringLiteral("Summary Charts");
    for (size_t i = 0; i < chkSummaryCharts.size(); ++i)
        grdLayout->AddRow(charts, ChartCaptions[i], chkSummaryCharts[i]);
    const QString colors = QStringLiteral("Income Source Colors");
    grdLayout->AddRow(colors, QStringLiteral("Social Security"), clrSSAct);
    grdLayout->AddRow(colors, QStringLiteral("Retirement Accounts"), clrPreTaxAct);
    grdLayout->AddRow(colors, QStringLiteral("Shortfall"), clrShortfall);
    FinishLayout();
    grdLayout->setColumnWidth(0, 300);
}

void TfrmBatchGapReportLayoutEditor::ShowValues(int aID, const QString& aName, TMemIniFile& aIni)
{
    LoadLayout(aID, aName, aIni);
    speRetireIncomePercent->setValue(FLayout.RetireIncomePercent);
    speRetireInflation->setValue(FLayout.RetireInflation);
    spePreRetireReturn->setValue(FLayout.PreRetireReturn);
    speRetireROR->setValue(FLayout.RetireROR);
    cbLifeExpectMethod->setCurrentIndex(static_cast<int>(FLayout.LifeExpectMethod));
    speLifeExpectAge->setValue(FLayout.LifeExpectAge);
    speLifeExpectYears->setValue(FLayout.LifeExpectYears);
    speCustomRetireAge->setValue(FLayout.RetireAge.CustomRetireAge);
    chkIncludeSocialSecurity->setChecked(FLayout.SocialSecurity.Include);
    chkUseMinimumRaise->setChecked(FLayout.SocialSecurity.UseMinimumRaise);
    speMinimumAnnualRaise->setValue(FLayout.SocialSecurity.MinimumAnnualRaise);
    cbWordChoiceRaises->setCurrentIndex(static_cast<int>(FLayout.WordChoiceRaises));
    cbRothIncFundOption->setCurrentIndex(static_cast<int>(FLayout.RothAct.IncFundOption));
    cbRothProportionalIncOption->setCurrentIndex(static_cast<int>(FLayout.RothAct.ProportionalIncOption));
    cbRothContribChangeBasis->setCurrentIndex(static_cast<int>(FLayout.RothAct.ContribChangeBasis));
    std::vector<TLayoutTierTable::TRow> rows;
    for (const TBGRothContribTier& tier : FLayout.RothAct.Tiers.Items)
        rows.push_back({tier.Limit, static_cast<int>(tier.IncFundOption), static_cast<int>(tier.ProportionalIncOption)});
    tblRothTiers->SetRows(rows);
    chkVisibleGrids->setChecked(FLayout.SummaryOptions.VisibleGrids);
    chkCharts3D->setChecked(FLayout.SummaryOptions.Charts3D);
    chkShowIncomeAboveNeed->setChecked(FLayout.ShowIncomeAboveNeed);
    QStringList colorTexts;
    for (TColor c : FLayout.SummaryOptions.Colors)
        colorTexts << ColorText(c);
    edtSummaryColors->setText(colorTexts.join(QStringLiteral(", ")));
    for (QCheckBox* c : chkSummaryCharts)
        c->setChecked(false);
    for (const TBGSummaryChart& chart : FLayout.SummaryOptions.Charts)
        if (chart.ID >= bgscAgeRange && chart.ID <= bgscIncomeSources)
            chkSummaryCharts[static_cast<size_t>(chart.ID - bgscAgeRange)]->setChecked(chart.Visible);
    clrSSAct->SetColorValue(FLayout.ChartOptions.SSActColor);
    clrPreTaxAct->SetColorValue(FLayout.ChartOptions.PreTaxActColor);
    clrShortfall->SetColorValue(FLayout.ChartOptions.ShortfallColor);
}

bool TfrmBatchGapReportLayoutEditor::ReadValues()
{
    // The colour list first: nothing is taken over while it is refused.
    std::vector<TColor> palette;
    for (const QString& entry : ListEntries(edtSummaryColors->text())) {
        const QColor c = QColor::fromString(entry);
        if (!entry.startsWith(QLatin1Char('#')) || !c.isValid()) {
            Prompts.Error(QStringLiteral("Bar Colors: \"%1\" is not a color of the form #RRGGBB.").arg(entry), windowTitle());
            return false;
        }
        palette.push_back(FromQColor(c));
    }
    FLayout.RetireIncomePercent = speRetireIncomePercent->value();
    FLayout.RetireInflation = speRetireInflation->value();
    FLayout.PreRetireReturn = spePreRetireReturn->value();
    FLayout.RetireROR = speRetireROR->value();
    FLayout.LifeExpectMethod = static_cast<TBPLifeExpectMethod>(std::max(0, cbLifeExpectMethod->currentIndex()));
    FLayout.LifeExpectAge = speLifeExpectAge->value();
    FLayout.LifeExpectYears = speLifeExpectYears->value();
    FLayout.RetireAge.CustomRetireAge = speCustomRetireAge->value();
    FLayout.SocialSecurity.Include = chkIncludeSocialSecurity->isChecked();
    FLayout.SocialSecurity.UseMinimumRaise = chkUseMinimumRaise->isChecked();
    FLayout.SocialSecurity.MinimumAnnualRaise = speMinimumAnnualRaise->value();
    FLayout.WordChoiceRaises = LayoutChoiceValue<TBPWordChoiceRaises>(cbWordChoiceRaises);
    FLayout.RothAct.IncFundOption = LayoutChoiceValue<TBGShortfallIncFundingOption>(cbRothIncFundOption);
    FLayout.RothAct.ProportionalIncOption = LayoutChoiceValue<TBPProportionalIncOption>(cbRothProportionalIncOption);
    FLayout.RothAct.ContribChangeBasis = LayoutChoiceValue<TBPContribChangeBasis>(cbRothContribChangeBasis);
    FLayout.RothAct.Tiers.Items.clear();
    for (const TLayoutTierTable::TRow& r : tblRothTiers->Rows())
        FLayout.RothAct.Tiers.Items.push_back({r.Limit, static_cast<TBGShortfallIncFundingOption>(r.Funding),
                                               static_cast<TBPProportionalIncOption>(r.Split)});
    FLayout.SummaryOptions.VisibleGrids = chkVisibleGrids->isChecked();
    FLayout.SummaryOptions.Charts3D = chkCharts3D->isChecked();
    FLayout.ShowIncomeAboveNeed = chkShowIncomeAboveNeed->isChecked();
    FLayout.SummaryOptions.Colors = palette;
    // The stored order of the charts is the report's; a chart the list lacks joins at its end.
    std::vector<TBGSummaryChart>& list = FLayout.SummaryOptions.Charts;
    for (int id = bgscAgeRange; id <= bgscIncomeSources; ++id) {
        const bool visible = chkSummaryCharts[static_cast<size_t>(id - bgscAgeRange)]->isChecked();
        auto it = std::find_if(list.begin(), list.end(), [id](const TBGSummaryChart& c) { return c.ID == id; });
        if (it != list.end())
            it->Visible = visible;
        else if (visible)
            list.push_back({id, true});
    }
    FLayout.ChartOptions.SSActColor = clrSSAct->ColorValue();
    FLayout.ChartOptions.PreTaxActColor = clrPreTaxAct->ColorValue();
    FLayout.ChartOptions.ShortfallColor = clrShortfall->ColorValue();
    return true;
}
