#include "gap/projection/DBCalcAllocActs.h"

#include "engine/projection/analysis/RetireAllocActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "gap/buckets/RetireIncomeAllocs.h"
#include "gap/input/FedOtherActs.h"
#include "gap/projection/GAIncomeAllocDM.h"
#include "model/accountbase/RetireActMgr.h"
#include "platform/report/ReportGraphics.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QTabWidget>
#include <QVBoxLayout>

bool TfrmDBCalcIncomeAllocActs::ShowsFor(const TRetireCalcs& aCalcs)
{
    return aCalcs.ActMgr().Transfers().GetHasTransfers() && aCalcs.IncomeAllocActs().Count() > 0;
}

TDBCalcFrameClass TfrmDBCalcIncomeAllocActs::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("Bucket Strategy");
        c.Descrip = QStringLiteral("Analysis on Income %1 Accounts").arg(QStringLiteral("Bucket"));
        c.PageOrder = 50;
        c.AdvancedOnly = true;
        c.ImageBase = QStringLiteral("INCOME_ALLOC");
        c.ReportPageName = QStringLiteral("Gap_IncomeAllocs");
        c.GetShowPage = [](TClientSpouse, TPensionActionState, const TRetireCalcs& aCalcs) { return ShowsFor(aCalcs); };
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TfrmDBCalcIncomeAllocActs(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

TfrmDBCalcIncomeAllocActs::TfrmDBCalcIncomeAllocActs(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced,
                                                     TdmFedPenData* aPenData, TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs),
      FdmPrint(std::make_unique<TdmGapIncomeAllocPrint>(aCalcs))
{
    setObjectName(ClassName());
    auto* l = qobject_cast<QVBoxLayout*>(layout());
    if (!l)
        l = new QVBoxLayout(this);
    FPages = new QTabWidget(this);
    FPages->setObjectName(QStringLiteral("pgcgrlCalcPages"));
    l->addWidget(FPages, 1);
}

TfrmDBCalcIncomeAllocActs::~TfrmDBCalcIncomeAllocActs() = default;

void TfrmDBCalcIncomeAllocActs::CreatePages()
{
    if (!FFrames.empty())
        return;
    for (TframeRIABaseFrameClass c : RIAFrameClasses().Sorted()) {
        if (c->IsDebug && !TZARQBaseForm::DebugMode())
            continue;
        TframeRIABaseFrame* frame = c->Create(FPages, RetireCalcs());
        FPages->addTab(frame, c->PageName);
        FFrames.push_back(frame);
    }
}

void TfrmDBCalcIncomeAllocActs::UpdateDisplay(TPensionActionState aState)
{
    CreatePages();
    (void)RetireCalcs().RetireValues().MonthlyValues();
    for (TframeRIABaseFrame* f : FFrames)
        f->UpdateCalcs(rcsFullCalc);
    SetDirty(false);
    (void)aState;
}

bool TfrmDBCalcIncomeAllocActs::ReportEnabled(const QStringList& aProperties)
{
    return aProperties.contains(QStringLiteral("GAP_IncomeAllocs"), Qt::CaseInsensitive) && ShowsFor(RetireCalcs());
}

void TfrmDBCalcIncomeAllocActs::PreparePrintData() { FdmPrint->PreparePrint(); }

void TfrmDBCalcIncomeAllocActs::AddReportPipelines(TPipelineSet& aPipelines, TReportHooks&)
{
    FdmPrint->AddPipelines(aPipelines);
}

bool TfrmDBCalcIncomeAllocActs::GetReportGraphic(TZARQReportGraphic& aGraphic)
{
    for (TframeRIABaseFrame* f : FFrames)
        if (f->GetReportGraphic(aGraphic))
            return true;
    return false;
}

bool TfrmDBCalcIncomeAllocActs::GetLiveReportGraphic(TZARQReportGraphic& aGraphic) { return GetReportGraphic(aGraphic); }

void RegisterIncomeAllocPages()
{
    RegisterRIAFrames();
    RegisterDBCalcForm(TfrmDBCalcIncomeAllocActs::ClassInfo());
    RegisterBucketStrategyWindow();
}
