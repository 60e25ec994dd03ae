#include "database/access/DBAccess.h"
#include "database/master/MasterServices.h"
#include "database/master/dmMaster.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/StubSetups.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

const TPensionPlanChoiceLists& TdmMaster::FilledPlanChoiceLists()
{
    if (!FPlanListsRead)
        UpdatePensionPlanList();
    return FPlanLists;
}

void TdmMaster::UpdatePensionPlanList()
{
    Trace::TraceMethod(QStringLiteral("TdmMaster.UpdatePensionPlanList"));
    QList<TPlanChoiceAbstract> library;
    if (MasterServices().GetPensionPlans)
        library = MasterServices().GetPensionPlans(FPensionSetup->ShowAllPlans, FPensionSetup->ShowStateIDs,
                                                   FPensionSetup->ShowPlanIDS);
    FPlanLists.Fill(std::move(library), CustomPlanList(), FPensionSetup->AppendPlanNameWithID);
    FPlanListsRead = true;
    if (OnPensionPlanListChanged)
        OnPensionPlanListChanged();
}

void TdmMaster::PlanListButtonClick(TPlanChoiceListKind aList, int aButtonIndex, const QVariant& aEditValue)
{
    switch (PlanListButtonAction(aList, aButtonIndex, aEditValue)) {
    case TPlanButtonAction::pbaEditCustomPlan:
        if (OnEditCustomRetirePlan)
            OnEditCustomRetirePlan(aEditValue.toInt());
        break;
    case TPlanButtonAction::pbaShowPlanSettings:
        if (OnShowSetup)
            OnShowSetup(QString::fromLatin1(RetirementPlansSetupName), QString());
        break;
    case TPlanButtonAction::pbaNone:
        break;
    }
}

QList<TPlanChoiceAbstract> TdmMaster::CustomPlanList()
{
    QList<TPlanChoiceAbstract> plans;
    auto tx = FDB.CreateTransaction(true);
    {
        // A plan with no visibility flag stored counts as visible, as the column's default says.
        auto q = FDB.CreateCursor(tx.get(), QStringLiteral("select CustomPlan_Id, CustomPlanName from CustomPlanInfo where coalesce(Visible, :visible)=:visible order by CustomPlan_Id"));
        q->ParamByName(QStringLiteral("visible")).SetString(QStringLiteral("T"));
        for (q->Open(); !q->Eof(); q->Next()) {
            TPlanChoiceAbstract plan;
            plan.PlanID = q->Field(0).AsInteger();
            plan.Name = q->Field(1).AsString();
            plan.PlanType = pptDC;
            plan.Category = ppcPrivate;
            plan.Country = ppcUS;
            plans.append(plan);
        }
    }
    tx->Commit();
    return plans;
}

QString TdmMaster::CustomPlanName(int aPlanID) const
{
    auto tx = FDB.CreateTransaction(true);
    QString name = QStringLiteral("(No Plan)");
    {
        auto q = FDB.CreateCursor(tx.get(), QStringLiteral("select CustomPlanName from CustomPlanInfo where CustomPlan_Id=:planid"));
        q->ParamByName(QStringLiteral("planid")).SetInteger(aPlanID);
        q->Open();
        if (!q->Eof())
            name = q->Field(0).AsString().trimmed();
    }
    tx->Commit();
    return name;
}
