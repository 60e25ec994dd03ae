#pragma once

// The persons of the loaded client as the pension data module loads them.

#include "database/master/dmMaster.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "platform/firebird/FBDataSet.h"

inline TFedPenPerson MasterFedPenPerson(TClientSpouse aCS)
{
    TFedPenPerson p;
    TdmMaster& m = dmMaster();
    if (aCS == csSpouse && !m.HasSpouse())
        return p;
    p.PersonID = m.GetPersonID(aCS);
    p.SCD = m.GetPersonDOE(aCS);
    p.RetireDate = aCS == csClient ? m.ClientRetireDate() : m.SpouseRetireDate();
    const TFBDataSet& row = m.GetCSDataset(aCS);
    if (row.Active() && !row.IsEmpty()) {
        const TFBField& plan = row.FieldByName(QStringLiteral("PensionPlan_ID"));
        p.PlanID = plan.IsNull() ? 0 : plan.AsInteger();
    }
    return p;
}
