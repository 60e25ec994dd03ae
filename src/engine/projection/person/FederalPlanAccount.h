#pragma once

// The one place that builds the pension account of a federal plan (FERS,
// CSRS, CSRS Offset), so the person does not depend on how that account is made.

#include <memory>

class TDBAccount;
class TRetireActMgr;
class TRetirePersonBase;

// A defined-benefit account over the federal plan until the federal account
// class takes its place here.
std::unique_ptr<TDBAccount> CreateFederalPlanAccount(TRetireActMgr* aActMgr, TRetirePersonBase* aPerson,
                                                     int aPlanID);
