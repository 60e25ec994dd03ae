#pragma once

// The persons of the loaded client as the pension data module loads them.

#include "database/master/dmMaster.h"
#include "model/federal/storage/FedPenDataDM.h"

inline TFedPenPerson MasterFedPenPerson(TClientSpouse aCS)
{
    TFedPenPerson p;
    TdmMaster& m = dmMaster();
    if (aCS == csSpouse && !m.HasSpouse())
        return p;
    p.PersonID = m.GetPersonID(aCS);
    p.SCD = m.GetPersonDOE(aCS);
    p.RetireDate = aCS == csClient ? m.ClientRetireDate() : m.SpouseRetireDate();
    return p;
}
