#pragma once

// Hosts the paycheck projection's bar and report data over a paycheck data
// module as the projections window does: the shown scenario's paycheck goes
// into the analysis client, and the projection reports print from here.

#include "calculators/paycheck/print/PayPrintDM.h"
#include "calculators/paycheck/projection/PayProjBase.h"
#include "calculators/paycheck/projection/PayProjPrintDM.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/storage/dmPayCalc.h"
#include "ui/framework/ReportCatalogue.h"
#include "ui/framework/ZARQPrintableForm.h"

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

private:
    TdmPayCalc& FPayCalc;
    TPaycheckIllustrationType FScenario;
    TdmPayProjPrint FPrint;
};
