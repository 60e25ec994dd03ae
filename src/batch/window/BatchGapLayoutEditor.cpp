#include "batch/window/BatchGapLayoutEditor.h"

#include "foundation/types/MemIniFile.h"
#include "ui/framework/ZARQPropertyGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QDoubleSpinBox* Percent(QWidget* aParent, double aMax)
{
    auto* e = new QDoubleSpinBox(aParent);
    e->setRange(0, aMax);
    e->setDecimals(2);
    e->setSuffix(QStringLiteral(" %"));
    return e;
}

// In the order of the funding options, and of the split a proportional
// increase takes while there is no Roth contribution to be in proportion to.
const QStringList FundingChoices{QStringLiteral("Both, Proportionally"), QStringLiteral("Both, the Same Value"),
                                 QStringLiteral("Roth Only"), QStringLiteral("Pre-Tax Only")};
const QStringList SplitChoices{QStringLiteral("All Pre-Tax"), QStringLiteral("All Roth"), QStringLiteral("Evenly")};

enum TTierColumn { tcLimit, tcFunding, tcSplit };

} // namespace

TfrmBatchGapReportLayoutEditor::TfrmBatchGapReportLayoutEditor(TDBAccess& aDB, QWidget* aOwner)
    : TBatchLayoutEditor(aDB, tcitBatchGap, QStringLiteral("Participant Gap Report Layouts"), aOwner)
{
    setObjectName(QStringLiteral("TfrmBatchGapReportLayoutEditor"));
    // Room for the groups and the tier table without scrolling at once.
    grdLayout->setMinimumSize(560, 600);
    speRetireIncomePercent = Percent(grdLayout, 200);
    speRetireInflation = Percent(grdLayout, 20);
    spePreRetireReturn = Percent(grdLayout, 20);
    speRetireROR = Percent(grdLayout, 20);
    cbLifeExpectMethod = new QComboBox(grdLayout);
    cbLifeExpectMethod->addItems({QStringLiteral("IRS Tables"), QStringLiteral("Years after Retirement"),
                                  QStringLiteral("Age")});
    speLifeExpectAge = new QDoubleSpinBox(grdLayout);
    speLifeExpectAge->setRange(50, 120);
    speLifeExpectAge->setDecimals(0);
    speLifeExpectYears = new QDoubleSpinBox(grdLayout);
    speLifeExpectYears->setRange(1, 60);
    speLifeExpectYears->setDecimals(1);
    speCustomRetireAge = new QSpinBox(grdLayout);
    speCustomRetireAge->setRange(1, 99);
    chkIncludeSocialSecurity = new QCheckBox(grdLayout);
    chkUseMinimumRaise = new QCheckBox(grdLayout);
    speMinimumAnnualRaise = Percent(grdLayout, 20);
    cbWordChoiceRaises = LayoutChoice(grdLayout, {QStringLiteral("Raises"), QStringLiteral("Increases")});
    cbRothIncFundOption = LayoutChoice(grdLayout, FundingChoices);
    cbRothProportionalIncOption = LayoutChoice(grdLayout, SplitChoices);
    cbRothContribChangeBasis = LayoutChoice(grdLayout, {QStringLiteral("The Same for All"), QStringLiteral("By Income Tier"),
                                                  QStringLiteral("By Age Tier")});
    auto* tiers = new QWidget(grdLayout);
    auto* tiersLayout = new QVBoxLayout(tiers);
    tiersLayout->setContentsMargins(0, 0, 0, 0);
    tblRothTiers = new QTableWidget(0, 3, tiers);
    tblRothTiers->setHorizontalHeaderLabels({QStringLiteral("Up To"), QStringLiteral("Increases Go To"), QStringLiteral("Split")});
    tblRothTiers->verticalHeader()->hide();
    tblRothTiers->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tblRothTiers->setMinimumHeight(110);
    auto* tierButtons = new QHBoxLayout;
    btnAddRothTier = new QPushButton(QStringLiteral("Add Tier"), tiers);
    btnDeleteRothTier = new QPushButton(QStringLiteral("Delete Tier"), tiers);
    tierButtons->addWidget(btnAddRothTier);
    tierButtons->addWidget(btnDeleteRothTier);
    tierButtons->addStretch(1);
    tiersLayout->addWidget(tblRothTiers);
    tiersLayout->addLayout(tierButtons);
    connect(btnAddRothTier, &QPushButton::clicked, this, [this] { AddRothTierRow({}); });
    connect(btnDeleteRothTier, &QPushButton::clicked, this, [this] {
        if (tblRothTiers->currentRow() >= 0)
            tblRothTiers->removeRow(tblRothTiers->currentRow());
    });
    chkVisibleGrids = new QCheckBox(grdLayout);
    chkCharts3D = new QCheckBox(grdLayout);
    chkShowIncomeAboveNeed = new QCheckBox(grdLayout);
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
    grdLayout->AddRow(roth, QStringLiteral("Tiers"), tiers);
    const QString summary = QStringLiteral("Summary Report");
    grdLayout->AddRow(summary, QStringLiteral("Show the Tables"), chkVisibleGrids);
    grdLayout->AddRow(summary, QStringLiteral("Charts in 3D"), chkCharts3D);
    grdLayout->AddRow(summary, QStringLiteral("Show Income above the Need"), chkShowIncomeAboveNeed);
    FinishLayout();
}

void TfrmBatchGapReportLayoutEditor::ShowValues(int aID, const QString& aName, TMemIniFile& aIni)
{
    FLayout = TBatchGapReportLayout(aID, aName);
    FLayout.LoadSettings(aIni, TdmZARQConfigs::LayoutSection());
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
    tblRothTiers->setRowCount(0);
    for (const TBGRothContribTier& tier : FLayout.RothAct.Tiers.Items)
        AddRothTierRow(tier);
    chkVisibleGrids->setChecked(FLayout.SummaryOptions.VisibleGrids);
    chkCharts3D->setChecked(FLayout.SummaryOptions.Charts3D);
    chkShowIncomeAboveNeed->setChecked(FLayout.ShowIncomeAboveNeed);
}

void TfrmBatchGapReportLayoutEditor::AddRothTierRow(const TBGRothContribTier& aTier)
{
    const int row = tblRothTiers->rowCount();
    tblRothTiers->insertRow(row);
    // An income in dollars or an age in years, as the choice of the increase says.
    auto* limit = new QDoubleSpinBox(tblRothTiers);
    limit->setRange(0, 99999999);
    limit->setDecimals(0);
    limit->setGroupSeparatorShown(true);
    limit->setValue(aTier.Limit);
    auto* funding = LayoutChoice(tblRothTiers, FundingChoices);
    funding->setCurrentIndex(static_cast<int>(aTier.IncFundOption));
    auto* split = LayoutChoice(tblRothTiers, SplitChoices);
    split->setCurrentIndex(static_cast<int>(aTier.ProportionalIncOption));
    tblRothTiers->setCellWidget(row, tcLimit, limit);
    tblRothTiers->setCellWidget(row, tcFunding, funding);
    tblRothTiers->setCellWidget(row, tcSplit, split);
}

std::vector<TBGRothContribTier> TfrmBatchGapReportLayoutEditor::RothTiers() const
{
    std::vector<TBGRothContribTier> tiers;
    for (int row = 0; row < tblRothTiers->rowCount(); ++row) {
        TBGRothContribTier t;
        t.Limit = static_cast<QDoubleSpinBox*>(tblRothTiers->cellWidget(row, tcLimit))->value();
        t.IncFundOption = LayoutChoiceValue<TBGShortfallIncFundingOption>(
            static_cast<QComboBox*>(tblRothTiers->cellWidget(row, tcFunding)));
        t.ProportionalIncOption =
            LayoutChoiceValue<TBPProportionalIncOption>(static_cast<QComboBox*>(tblRothTiers->cellWidget(row, tcSplit)));
        tiers.push_back(t);
    }
    std::stable_sort(tiers.begin(), tiers.end(),
                     [](const TBGRothContribTier& a, const TBGRothContribTier& b) { return a.Limit < b.Limit; });
    return tiers;
}

bool TfrmBatchGapReportLayoutEditor::ReadValues()
{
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
    FLayout.RothAct.Tiers.Items = RothTiers();
    FLayout.SummaryOptions.VisibleGrids = chkVisibleGrids->isChecked();
    FLayout.SummaryOptions.Charts3D = chkCharts3D->isChecked();
    FLayout.ShowIncomeAboveNeed = chkShowIncomeAboveNeed->isChecked();
    return true;
}

void TfrmBatchGapReportLayoutEditor::WriteValues(const QString& aName, TMemIniFile& aIni) const
{
    TBatchGapReportLayout layout(FLayout);
    layout.Name = aName;
    layout.SaveSettings(aIni, TdmZARQConfigs::LayoutSection());
}

void TfrmBatchGapReportLayoutEditor::WriteDefaults(const QString& aName, TMemIniFile& aIni) const
{
    TBatchGapReportLayout(-1, aName).SaveSettings(aIni, TdmZARQConfigs::LayoutSection());
}
