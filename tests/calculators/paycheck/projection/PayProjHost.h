#pragma once

// Hosts the paycheck projection's bar and report data over a paycheck data
// module as the projections window does: the shown scenario's paycheck goes
// into the analysis client, and the projection reports print from here.

#include "calculators/paycheck/print/PayPrintDM.h"
#include "calculators/paycheck/projection/PayProjBase.h"
#include "calculators/paycheck/projection/PayProjPrintDM.h"
#include "calculators/paycheck/projection/PayProjQuickChange.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/tax/paycheck/Paycheck.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/storage/dmPayCalc.h"
#include "ui/framework/ReportCatalogue.h"
#include "ui/framework/ZARQPrintableForm.h"

#include <QLabel>
#include <QVBoxLayout>

class TPayProjTestHost : public TfrmZARQPrintable
{
public:
    TPayProjTestHost(TdmPayCalc& aPayCalc, TPaycheckIllustrationType aScenario)
        : FPayCalc(aPayCalc), FScenario(aScenario), FPrint(aPayCalc)
    {
        setWindowTitle(QStringLiteral("Paycheck Projections"));
        Layout = new QVBoxLayout(this);
        FPrint.OnAssignScenario = [this](void*, TPayProjScenario) { AssignScenario(); };
        Summary = new QLabel(this);
        Summary->setWordWrap(true);
        Layout->addWidget(Summary, 1);
        QuickChange = new TframePayProjQuickChange(this);
        Layout->addWidget(QuickChange);
        QuickChange->OnDataChanged = [this](QObject*) { ApplyQuickChange(); };
    }
    // Hands the bar the shown paycheck and the account's rates, as the window does.
    void Load()
    {
        TDCAccount* dc = FPayCalc.RetireCalcs().Client().DCAct();
        QuickChange->SetActiveScenario(FScenario);
        QuickChange->SetPaycheck(&FPayCalc.Paycheck(csClient, FScenario));
        if (dc) {
            QuickChange->SetAccumROR(dc->AccumROR());
            QuickChange->SetPayoutROR(dc->Payout().PayoutROR());
        }
        QuickChange->UpdateDisplay();
        Recalculate();
    }
    // The bar's values go where the input frame would put them, then the projection runs.
    void ApplyQuickChange()
    {
        TPaycheck& p = FPayCalc.Paycheck(csClient, FScenario);
        if (QuickChange->ContribVisible()) {
            if (QuickChange->ContribMethod() == ecmDollar)
                p.SetTSADollar(Currency(QuickChange->ContribValue()));
            else
                p.SetTSAPercent(QuickChange->ContribValue());
        }
        if (TDCAccount* dc = FPayCalc.RetireCalcs().Client().DCAct()) {
            dc->SetAccumROR(QuickChange->AccumROR());
            dc->Payout().SetPayoutROR(QuickChange->PayoutROR());
        }
        Recalculate();
    }
    void Recalculate()
    {
        AssignScenario();
        FPrint.UpdateAccumDistValues();
        FPrint.UpdateCTW(FScenario);
        Summary->setText(FPrint.AccumDescrip() + QStringLiteral("\n\n") + FPrint.DistDescrip() +
                         QStringLiteral("\n\n") + FPrint.CTWDescrip());
        ++Recalculations;
    }
    void AssignScenario()
    {
        TframePayProjBase::AssignPaycheckToClient(FScenario, false, FPayCalc.Paycheck(csClient, FScenario),
                                                  FPayCalc.RetireCalcs().Client());
    }
    TdmPayProjPrint& Print() { return FPrint; }

    QString GetReportType() const override { return QStringLiteral("PAYCHECK"); }
    QString GetCoverTitle() const override { return QStringLiteral("Paycheck Projections"); }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return TReportClacMetodTypeSet{rcmtCTW}; }
    void GetReportInfo(TZARQCalculatorReports& aReports) override
    {
        aReports.Add(this, GetReportType(), QStringLiteral("Paycheck Projections"));
    }
    TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString&, QString&,
                                       const QStringList& aProperties) override
    {
        TPayReportViews views;
        views.ShowingProjections = true;
        views.CostToWaitRegistered = true;
        return PaycheckReportEnabled(aReportType, aProperties, views);
    }
    bool PreparePrint() override
    {
        AssignScenario();
        FPrint.PreparePrint(FScenario);
        return true;
    }
    void BeforePrint(QObject*, const TPrintSetStatus&, const TPrintGetCancel&, const TZARQReportInfoProc&) override
    {
        PreparePrint();
    }
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override
    {
        FPrint.AddPipelines(aPipelines, aHooks);
    }

    QVBoxLayout* Layout = nullptr;
    QLabel* Summary = nullptr;
    TframePayProjQuickChange* QuickChange = nullptr;
    int Recalculations = 0;

private:
    TdmPayCalc& FPayCalc;
    TPaycheckIllustrationType FScenario;
    TdmPayProjPrint FPrint;
};
