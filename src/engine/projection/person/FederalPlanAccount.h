#pragma once

// The one place that builds the pension account of a federal plan (FERS,
// CSRS, CSRS Offset), so the person does not depend on how that account is made.

#include <memory>

class TDBAccount;
class TRetireActMgr;
class TRetirePersonBase;

// A federal account (a defined-benefit account with the federal service,
// supplement, offset and TSP parts) over the federal plan.
std::unique_ptr<TDBAccount> CreateFederalPlanAccount(TRetireActMgr* aActMgr, TRetirePersonBase* aPerson,
                                                     int aPlanID);
