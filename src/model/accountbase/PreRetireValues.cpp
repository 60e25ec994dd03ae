#include "model/accountbase/PreRetireValues.h"

#include "model/accountbase/RetireActMgr.h"

void TPreRetireValues::UpdateAnnualizedList(int aPayPerYear)
{
    FAnnualValues.Clear();
    const int n = FItemizedValues.Count();
    const bool byPeriods = FActMgr && FActMgr->AccumTrackingMethod() == 1;
    TPreRetireBalance* row = nullptr;
    if (!byPeriods) {
        const int firstYear = FActMgr ? FActMgr->CurrentYear() : 0;
        for (int i = 0; i < n; ++i) {
            const TPreRetireBalance& item = FItemizedValues.Items(i);
            if (item.Year() < firstYear)
                continue;
            if (!row || row->Year() != item.Year())
                row = &FAnnualValues.AddDate(item.Date());
            row->AddValues(item, false);
            row->AssignDateValues(item);
        }
    } else if (aPayPerYear > 0) {
        for (int i = 0; i < n; ++i) {
            const TPreRetireBalance& item = FItemizedValues.Items(i);
            if (i == 0 || i == 1 || aPayPerYear == 1 || i % aPayPerYear == 1)
                row = &FAnnualValues.AddDate(item.Date());
            row->AddValues(item, false);
            row->AssignDateValues(item);
        }
    }
    UpdateAnnualFlags();
}

void TPreRetireValues::TakeAnnualValues(const TPreRetireBalances& aRows)
{
    FAnnualValues.Assign(aRows);
    UpdateAnnualFlags();
}

void TPreRetireValues::UpdateAnnualFlags()
{
    FHasRMD = false;
    FHasBalance = false;
    for (int i = 0; i < FAnnualValues.Count(); ++i) {
        const TPreRetireBalance& r = FAnnualValues.Items(i);
        FHasRMD = FHasRMD || r.RMD > Currency();
        FHasBalance = FHasBalance || r.TotalBalance() > Currency();
    }
}
