#pragma once

// The plan page's contribution editors (pre-tax and Roth) and their columns
// of the person's row, and how the editors' values reach a DC or Roth
// account: the elective amount, a one-time change after some years, the
// yearly increase and a custom schedule of changes.

class TDCAccount;
class TDCRothAccount;
class TFBDataSet;
class TRetireActContribLayoutEditors;

enum TPlanContribSet { pcsPreTax, pcsRoth };

// Fills the editors from the row (the editors raise no change while it runs).
void LoadPlanContribData(TFBDataSet& aRow, TPlanContribSet aSet, TRetireActContribLayoutEditors& aEditors);
// Writes the editors' values into the row, each column only when it differs.
void SavePlanContribData(TFBDataSet& aRow, TPlanContribSet aSet, const TRetireActContribLayoutEditors& aEditors);

// The editors into the pre-tax account (aAllowElective: the plan takes elective
// contributions); true when its schedule of changes differed and it was invalidated.
bool AssignPlanContribs(TRetireActContribLayoutEditors& aEditors, TDCAccount& aAct, bool aAllowElective);
// The same for the Roth account, which has no maximum method.
bool AssignPlanContribs(TRetireActContribLayoutEditors& aEditors, TDCRothAccount& aAct);
