#include "gap/settings/SetupPension.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

struct TBoxDef
{
    const char* Name;
    const char* Caption;
    bool TPensionConfig::*Value;
    int Group; // 0 top, 1 Quick Gap, 2 limits, 3 Gap Analysis, 4 market hit, 5 scenarios
};

const TBoxDef Boxes[] = {
    {"lcbAllowGlidePaths", "Allow Glide Paths in the Quick Gap and Gap Analysis Calculators",
     &TPensionConfig::AllowGlidePaths, 0},
    {"lcbRMDfrom401kRoth", "Illustrate RMDs from 401(k) Roth Accounts", &TPensionConfig::RMDsFrom401kRoth, 0},
    {"lcbQGShowBothCOLAs", "Allow for Different COLA Rates Prior to And During Retirement", &TPensionConfig::QG2COLAs,
     1},
    {"lcbAllowDeferredRetireForDBPlans", "Allow DB Plans to have Deferred Retirement",
     &TPensionConfig::QuickGapAllowDBDeferredRetire, 1},
    {"lcbAllowFlatTax", "Allow Flat Tax", &TPensionConfig::AllowFlatTax, 1},
    {"lcbQuickGapDBAlwaysShowAddFundsYOSPrompts",
     "For DB Plans, Always Show the \"Additional Years of Service\" and\n\"Additional Funds\" Prompts and other "
     "information",
     &TPensionConfig::QuickGapDBAlwaysShowAddFundsYOSPrompts, 1},
    {"lcbQuickGapAlwaysShowCashActPayoutStartMethod",
     "For DC Plans and DB Cash Accounts, Always Show Start Payout Method",
     &TPensionConfig::QuickGapAlwaysShowCashActPayoutStartMethod, 1},
    {"lcbIndexAnnualLimits",
     "Index the Maximum Employee and Employer Contribution Limits of\nDefined Contribution Retirement Plans with "
     "Inflation",
     &TPensionConfig::IndexAnnualLimits, 2},
    {"lcbGapAnalysisHideTabesNotEnabled", "Hide Tabs that are not Enabled",
     &TPensionConfig::GapAnalysisHideDisabledPages, 3},
    {"lcbAllowMarketHit", "Display \"Market Hit\" Option in \"Retirement Years Chart\"",
     &TPensionConfig::MarketHitAllowed, 4},
    {"lcbMaretHitAffetsFedSummaryActsAccum",
     "Market Hit Affects Federal Summary Accounts/TSP Account in Accumulation",
     &TPensionConfig::MarketHitAffectsTSPInAccum, 4},
    {"lcbMarketHitAffectsSideFundDist", "Market Hit Affects Side Fund Balance in Distribution",
     &TPensionConfig::MarketHitAffectsSideFundInDist, 4},
    {"lcbScenarioCalcAddMonthlySavings", "Additional Monthly Savings Needed",
     &TPensionConfig::ScenarioCalcAddMonthlySavings, 5},
    {"lcbScenarioCalcAddLumpSumToday", "Additional Lump Sum Needed Today", &TPensionConfig::ScenarioCalcAddLumpSumToday,
     5},
    {"lcbScenarioCalcAddLumpSumRetire", "Additional Lump Sum Needed at Retirement",
     &TPensionConfig::ScenarioCalcAddLumpSumRetire, 5},
    {"lcbScenarioCalcFirstShortfallDate", "First Date Shortfall Occurs", &TPensionConfig::ScenarioCalcFirstShortfallDate,
     5},
    {"lcbScenarioCalcCashAvailableAtLifeExpect", "Cash Available at Life Expectancy",
     &TPensionConfig::ScenarioCalcCashAvailableAtLifeExpect, 5},
};

} // namespace

TfrmSetupPension::TfrmSetupPension(QWidget* aOwner) : TfrmSetupBase(aOwner), FConfig(Config().Get<TPensionConfig>())
{
    setObjectName(ClassName());
    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* layout = new QVBoxLayout(body);

    QWidget* groups[6] = {};
    QVBoxLayout* groupLayouts[6] = {};
    groups[0] = new QWidget(body);
    groupLayouts[0] = new QVBoxLayout(groups[0]);
    groupLayouts[0]->setContentsMargins(0, 0, 0, 0);
    const char* const captions[] = {nullptr, "Quick Gap Calculator", "Maximum Contribution Limits", "Gap Analysis",
                                    "Market Hit", "Gap Analysis' Scenario's Report"};
    const char* const names[] = {nullptr, "lgQuickGap", "lgMaxContrib", "lgGapAnalysis", "lgMarketHit",
                                 "lgGapScenarios"};
    for (int g = 1; g < 6; ++g) {
        auto* box = new QGroupBox(QLatin1String(captions[g]), body);
        box->setObjectName(QLatin1String(names[g]));
        groups[g] = box;
        groupLayouts[g] = new QVBoxLayout(box);
    }
    groupLayouts[5]->addWidget(
        new QLabel(QStringLiteral("Select which Calculations are Included in the Scenario Overview Report"), groups[5]));
    for (const TBoxDef& d : Boxes) {
        auto* box = new QCheckBox(QLatin1String(d.Caption), groups[d.Group]);
        box->setObjectName(QLatin1String(d.Name));
        groupLayouts[d.Group]->addWidget(box);
    }
    FTaxWiseMaxRate = new QDoubleSpinBox(groups[3]);
    FTaxWiseMaxRate->setObjectName(QStringLiteral("curTaxWiseMaxTaxRate"));
    FTaxWiseMaxRate->setRange(50, 90);
    FTaxWiseMaxRate->setDecimals(0);
    FTaxWiseMaxRate->setSuffix(QStringLiteral("%"));
    auto* rateRow = new QFormLayout;
    rateRow->addRow(QStringLiteral("Maximum Tax Rate (Cannot Exceed %1%):").arg(90), FTaxWiseMaxRate);
    groupLayouts[3]->insertLayout(0, rateRow);

    auto* payout = new QGroupBox(QStringLiteral("Retirement Payout Methods"), body);
    payout->setObjectName(QStringLiteral("lgPayoutMethods"));
    auto* payoutLayout = new QVBoxLayout(payout);
    payoutLayout->addWidget(new QLabel(
        QStringLiteral("Select which retirement payout methods are available for accounts with cash balances."), payout));
    FPayoutMethods = new QListWidget(payout);
    FPayoutMethods->setObjectName(QStringLiteral("clbxPayoutMethods"));
    payoutLayout->addWidget(FPayoutMethods);
    FPayoutWarning = new QWidget(payout);
    FPayoutWarning->setObjectName(QStringLiteral("lgPayoutMethodWarning"));
    auto* warn = new QHBoxLayout(FPayoutWarning);
    warn->setContentsMargins(0, 0, 0, 0);
    auto* note = new QLabel(QStringLiteral("Note:"), FPayoutWarning);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    auto* text = new QLabel(QStringLiteral("At least one item in the list must be selected or all items will be available."),
                            FPayoutWarning);
    text->setWordWrap(true);
    QPalette red = text->palette();
    red.setColor(QPalette::WindowText, QColor(192, 0, 0));
    text->setPalette(red);
    warn->addWidget(note);
    warn->addWidget(text, 1);
    payoutLayout->addWidget(FPayoutWarning);

    layout->addWidget(groups[0]);
    layout->addWidget(groups[1]);
    layout->addWidget(groups[2]);
    layout->addWidget(payout);
    layout->addWidget(groups[3]);
    layout->addWidget(groups[4]);
    layout->addWidget(groups[5]);
    layout->addStretch(1);

    connect(FPayoutMethods, &QListWidget::itemChanged, this, [this] {
        if (!FLoading)
            UpdateControls();
    });
    connect(Box(QStringLiteral("lcbAllowMarketHit")), &QCheckBox::toggled, this, [this] {
        if (!FLoading)
            UpdateControls();
    });
    UpdateControls();
}

QCheckBox* TfrmSetupPension::Box(const QString& aName) const { return findChild<QCheckBox*>(aName); }

void TfrmSetupPension::LoadSettings()
{
    FLoading = true;
    for (const TBoxDef& d : Boxes)
        Box(QLatin1String(d.Name))->setChecked(FConfig.*d.Value);
    FPayoutMethods->clear();
    for (int m = 0; m < TEnumTraits<TRetirePayoutMethod>::Count; ++m) {
        const auto method = static_cast<TRetirePayoutMethod>(m);
        if (!TPensionConfig::IncludePayoutMethodInVersion(method))
            continue;
        auto* item = new QListWidgetItem(RetirePayoutMethodText[method], FPayoutMethods);
        item->setData(Qt::UserRole, m);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(FConfig.ActivePayoutMethods.Contains(method) ? Qt::Checked : Qt::Unchecked);
    }
    FTaxWiseMaxRate->setValue(FConfig.TaxWiseMaxTaxRate);
    FLoading = false;
    UpdateControls();
}

TRetirePayoutMethodSet TfrmSetupPension::GetRetirePayoutMethods() const
{
    // Methods the page does not list keep what they had; nothing ticked
    // leaves no method excluded.
    TRetirePayoutMethodSet result = FConfig.ActivePayoutMethods;
    bool any = false;
    for (int i = 0; i < FPayoutMethods->count(); ++i) {
        const auto method = static_cast<TRetirePayoutMethod>(FPayoutMethods->item(i)->data(Qt::UserRole).toInt());
        const bool ticked = FPayoutMethods->item(i)->checkState() == Qt::Checked;
        any = any || ticked;
        if (ticked)
            result.Include(method);
        else
            result.Exclude(method);
    }
    return any ? result : TRetirePayoutMethodSet::All();
}

void TfrmSetupPension::UpdateControls()
{
    bool any = false;
    for (int i = 0; i < FPayoutMethods->count(); ++i)
        any = any || FPayoutMethods->item(i)->checkState() == Qt::Checked;
    FPayoutWarning->setVisible(!any);
    const bool marketHit = Box(QStringLiteral("lcbAllowMarketHit"))->isChecked();
    Box(QStringLiteral("lcbMaretHitAffetsFedSummaryActsAccum"))->setEnabled(marketHit);
    Box(QStringLiteral("lcbMarketHitAffectsSideFundDist"))->setEnabled(marketHit);
}

void TfrmSetupPension::SaveSettings()
{
    auto store = [this](const char* aName, bool TPensionConfig::*aValue, int aNotice) {
        const bool value = Box(QLatin1String(aName))->isChecked();
        const bool changed = FConfig.*aValue != value;
        FConfig.*aValue = value;
        if (changed && aNotice >= 0)
            DoSetupDataChanged(static_cast<TSetupChangedData>(aNotice));
    };
    store("lcbAllowGlidePaths", &TPensionConfig::AllowGlidePaths, scdGlidePath);
    store("lcbRMDfrom401kRoth", &TPensionConfig::RMDsFrom401kRoth, scdRetireDist);
    store("lcbIndexAnnualLimits", &TPensionConfig::IndexAnnualLimits, scdIndexContribLimit);
    store("lcbAllowFlatTax", &TPensionConfig::AllowFlatTax, scdQuickGapFlatTax);
    store("lcbQGShowBothCOLAs", &TPensionConfig::QG2COLAs, scdQuickGapInflationMethod);
    store("lcbAllowDeferredRetireForDBPlans", &TPensionConfig::QuickGapAllowDBDeferredRetire, -1);
    store("lcbGapAnalysisHideTabesNotEnabled", &TPensionConfig::GapAnalysisHideDisabledPages, -1);
    store("lcbQuickGapDBAlwaysShowAddFundsYOSPrompts", &TPensionConfig::QuickGapDBAlwaysShowAddFundsYOSPrompts,
          sdcQuickGapDBFields);
    store("lcbQuickGapAlwaysShowCashActPayoutStartMethod", &TPensionConfig::QuickGapAlwaysShowCashActPayoutStartMethod,
          sdcQuickGapDBFields);
    const TRetirePayoutMethodSet methods = GetRetirePayoutMethods();
    const bool methodsChanged = methods != FConfig.ActivePayoutMethods;
    FConfig.ActivePayoutMethods = methods;
    if (methodsChanged)
        DoSetupDataChanged(scdRetirePayoutMethods);
    FConfig.TaxWiseMaxTaxRate = FTaxWiseMaxRate->value();
    const bool marketHitChanged =
        FConfig.MarketHitAllowed != Box(QStringLiteral("lcbAllowMarketHit"))->isChecked() ||
        FConfig.MarketHitAffectsTSPInAccum != Box(QStringLiteral("lcbMaretHitAffetsFedSummaryActsAccum"))->isChecked() ||
        FConfig.MarketHitAffectsSideFundInDist != Box(QStringLiteral("lcbMarketHitAffectsSideFundDist"))->isChecked();
    store("lcbAllowMarketHit", &TPensionConfig::MarketHitAllowed, -1);
    store("lcbMaretHitAffetsFedSummaryActsAccum", &TPensionConfig::MarketHitAffectsTSPInAccum, -1);
    store("lcbMarketHitAffectsSideFundDist", &TPensionConfig::MarketHitAffectsSideFundInDist, -1);
    if (marketHitChanged)
        DoSetupDataChanged(scdGapMarketHit);
    for (const char* name : {"lcbScenarioCalcAddMonthlySavings", "lcbScenarioCalcAddLumpSumToday",
                             "lcbScenarioCalcAddLumpSumRetire", "lcbScenarioCalcFirstShortfallDate",
                             "lcbScenarioCalcCashAvailableAtLifeExpect"})
        for (const TBoxDef& d : Boxes)
            if (qstrcmp(d.Name, name) == 0)
                store(name, d.Value, -1);
}
