#pragma once

// Loads and stores a client's other accounts: known income rows
// (KnownIncomeInfo), lump sums (CashInfusionInfo), and annuity income and
// life insurance policies as settings texts in AnnuityActInfo (ActType_ID
// tells them apart). Saving replaces the client's rows of that kind in one
// transaction, so a failure leaves the stored rows as they were.

#include <QString>

class TDBAccess;
class TKnownIncomeActs;
class TLifeInsActs;
class TLumpSumActs;
class TRetireAnnuityIncomeActs;

class TdmOtherActs
{
public:
    explicit TdmOtherActs(TDBAccess& aDB) : FDB(aDB) {}

    void LoadKnownIncome(int aClientID, TKnownIncomeActs& aActs);
    void SaveKnownIncome(int aClientID, const TKnownIncomeActs& aActs);
    void LoadLumpSums(int aClientID, TLumpSumActs& aActs);
    void SaveLumpSums(int aClientID, const TLumpSumActs& aActs);
    void LoadAnnuities(int aClientID, TRetireAnnuityIncomeActs& aActs);
    void SaveAnnuities(int aClientID, const TRetireAnnuityIncomeActs& aActs);
    void LoadLifeIns(int aClientID, TLifeInsActs& aActs);
    void SaveLifeIns(int aClientID, const TLifeInsActs& aActs);

private:
    TDBAccess& FDB;
};
