#include "gap/savings/accum/ActAccumulationValues.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "gap/accounts/accumgrids/RetireAccumGrids.h"
#include "gap/savings/accum/RetireAccumChart.h"
#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireAccounts.h"
#include "ui/framework/ZARQSidePanels.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

TDBCalcFrameClass TframeActAccumulationValues::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("Account Accumulation");
        c.Descrip = QStringLiteral("View in both grid and charts the accumulation of the retirement accounts until retirement.");
        c.PageOrder = 400;
        c.ImageBase = QStringLiteral("ACCOUNT_ACCUM");
        c.ReportPageName = CalcReportPageName();
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TframeActAccumulationValues(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

TframeActAccumulationValues::TframeActAccumulationValues(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced,
                                                         TdmFedPenData* aPenData, TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs)
{
    setObjectName(ClassName());
    FLoading = 1;
    QWidget* panel = CreateDockPanel(QStringLiteral("dpnlChartOptions"), QStringLiteral("Chart Options"));
    SidePanels()->SetPanelAutoHide(SidePanels()->Panel(0), true);
    auto* pl = new QVBoxLayout(panel);
    auto* group = new QGroupBox(QStringLiteral("Chart Option"), panel);
    auto* gl = new QVBoxLayout(group);
    FShowUntilSecond = new QCheckBox(QStringLiteral("Show Balances for Client and Spouse Until Second Retirement"), group);
    FShowUntilSecond->setObjectName(QStringLiteral("lcbShowBalancesUntilSecondRetire"));
    FShowUntilSecond->setChecked(true);
    gl->addWidget(FShowUntilSecond);
    pl->addWidget(group);
    pl->addStretch();

    QWidget* client = SidePanels()->Client();
    auto* main = new QVBoxLayout(client);
    FNoData = new QLabel(QStringLiteral("No Accounts with Accumulation Data to Display."), client);
    FNoData->setObjectName(QStringLiteral("lblNoData"));
    FNoData->setAlignment(Qt::AlignCenter);
    QFont f = FNoData->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    FNoData->setFont(f);
    main->addWidget(FNoData);
    FTabs = new QTabWidget(client);
    FTabs->setObjectName(QStringLiteral("lgTabs"));
    FframeChart = new TframeRetireAccumChart(FTabs, aCalcs);
    FframeGrids = new TfrmRetireAccumGrids(FTabs);
    FTabs->addTab(FframeChart, QStringLiteral("Chart"));
    FTabs->addTab(FframeGrids, QStringLiteral("Grid"));
    main->addWidget(FTabs, 1);
    ControlArray() = {FShowUntilSecond};
    connect(FShowUntilSecond, &QCheckBox::toggled, this, [this](bool aOn) {
        if (FLoading == 0 && aOn != FframeChart->ShowBalancesUntilSecondRetire)
            UpdateDisplay(pasDisplay);
    });
    connect(FTabs, &QTabWidget::currentChanged, this, [this](int aIndex) {
        if (aIndex == 1)
            FframeGrids->UpdateActiveGrid();
    });
    FLoading = 0;
}

TframeActAccumulationValues::~TframeActAccumulationValues() = default;

std::vector<TRetireAccount*> TframeActAccumulationValues::GetAccounts(bool aRequiresDist) const
{
    TRetireAccounts acts;
    RetireCalcs().RetireValues().GetAccounts(acts, [aRequiresDist](TRetireAccount* aAct) {
        return aAct->ActHasAccum() && aAct->PreRetireValues().ItemizedValues().Count() > 0 &&
               (!aRequiresDist || aAct->ActHasDist());
    });
    std::vector<TRetireAccount*> list;
    for (int i = 0; i < acts.Count(); ++i)
        list.push_back(acts.Items(i));
    return list;
}

bool TframeActAccumulationValues::ReportEnabled(const QStringList& aProperties)
{
    // The itemized balances come with the savings-needed pass: another page's
    // recalculation since this page last drew has left them empty.
    RetireCalcs().RetireValues().CalcMonthlySavingsNeeded(0, rtsmNoTaxes, 0, TRetireSavingValues::NoBracket);
    return !GetAccounts(aProperties.contains(QStringLiteral("Chart"), Qt::CaseInsensitive)).empty();
}

void TframeActAccumulationValues::UpdateDisplay(TPensionActionState aState)
{
    ++FUpdateCount;
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    RetireCalcs().RetireValues().CalcMonthlySavingsNeeded(0, rtsmNoTaxes, 0, TRetireSavingValues::NoBracket);
    const int tab = FTabs->currentIndex();
    FframeChart->ShowBalancesUntilSecondRetire = FShowUntilSecond->isChecked();
    const std::vector<TRetireAccount*> charted = GetAccounts(true);
    FframeChart->UpdateDisplay(charted);
    const std::vector<TRetireAccount*> gridded = GetAccounts(false);
    FframeGrids->UpdateDisplay(QList<TRetireAccount*>(gridded.begin(), gridded.end()));
    FframeGrids->SetGridsActive(true);
    FTabs->setCurrentIndex(tab);
    SetDirty(false);
    FNoData->setVisible(gridded.empty());
    FTabs->setVisible(!gridded.empty());
    FTabs->setTabVisible(0, !charted.empty());
    if (charted.empty())
        FTabs->setCurrentIndex(1);
    if (aState == pasPrinting)
        BeforePrint();
}

void TframeActAccumulationValues::Display()
{
    TfrmDBCalcBaseFrame::Display();
    FframeGrids->SetGridsActive(true);
}

void TframeActAccumulationValues::DeactivatePage()
{
    TfrmDBCalcBaseFrame::DeactivatePage();
    FframeGrids->SetGridsActive(false);
}

void TframeActAccumulationValues::BeforePrint()
{
    TRetireSavingValues& values = RetireCalcs().RetireValues();
    if (values.Dirty())
        values.Calculate();
    const TPensionConfig& cfg = Config().Get<TPensionConfig>();
    FdmAccumActs.Clear();
    FdmAccumActs.SetShowDetailAccum(cfg.ShowDetailAccum);
    FdmAccumActs.SetValueType(cfg.AccumPreRetireValueType);
    for (TRetireAccount* a : GetAccounts(false))
        FdmAccumActs.Add(*a);
    FdmAccumActs.PreparePrint();
}

void RegisterAccumulationPage()
{
    if (DBCalcFormClasses().IndexByClass(TframeActAccumulationValues::ClassInfo()) < 0)
        RegisterDBCalcForm(TframeActAccumulationValues::ClassInfo());
}

void TframeActAccumulationValues::GetCapture(TCaptureList& aList)
{
    if (FTabs->currentWidget() == FframeChart)
        aList.append({FframeChart, QStringLiteral("Account Accumulations (Chart)")});
    else
        aList.append({FframeGrids, QStringLiteral("Account Accumulations (Grid)")});
}

void TframeActAccumulationValues::SkinChanged()
{
    TfrmDBCalcBaseFrame::SkinChanged();
    FframeChart->SkinChanged();
}
