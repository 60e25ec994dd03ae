#pragma once

// Loads and stores a client's other accounts, one row per account: known
// income (KnownIncomeInfo), lump sums (CashInfusionInfo), annuity income
// (AnnuityActInfo, the account's settings text) and life insurance (the
// generic account store ActInfo, account kind 3, the policy's settings text).
// Each kind has a load of all and of one account, an update, an add (a new
// key from the table's generator and a new account object) and a delete;
// life insurance also a rename. Each operation runs in one transaction.
// Saving a whole list writes only what differs from the stored rows: rows of
// accounts no longer in the list are deleted, new accounts are added and an
// account whose row already holds its values is not written. A list loaded
// or saved before is saved only over the rows it last read or wrote: when
// another session added, changed or deleted one of the client's rows of the
// kind meanwhile, the save raises ERecordChanged (EDatabaseError for a row
// only deleted) and writes nothing, so the list keeps its edits.

#include <QString>

class TDBAccess;
class TKnownIncomeAct;
class TKnownIncomeActs;
class TLifeInsAct;
class TLifeInsActs;
class TLumpSumAct;
class TLumpSumActs;
class TRetireAnnuityIncomeAct;
class TRetireAnnuityIncomeActs;

// The kind of the life insurance entries in the generic account store.
inline constexpr int LifeInsActType = 3;

class TdmOtherActs
{
public:
    explicit TdmOtherActs(TDBAccess& aDB) : FDB(aDB) {}

    // Known income.
    void LoadKnownIncome(int aClientID, TKnownIncomeActs& aActs);
    // A missing row loads as an empty one: empty and zero values.
    void LoadKnownIncomeAct(int aActID, TKnownIncomeAct& aAct, bool aHasSpouse);
    void UpdateKnownIncomeAct(const TKnownIncomeAct& aAct);
    TKnownIncomeAct* AddKnownIncomeAct(int aClientID, TKnownIncomeActs& aActs, const QString& aActName);
    void DeleteKnownIncomeAct(int aActID);
    void SaveKnownIncome(int aClientID, const TKnownIncomeActs& aActs);

    // Lump sums.
    void LoadLumpSums(int aClientID, TLumpSumActs& aActs);
    void LoadLumpSumAct(int aActID, TLumpSumAct& aAct);
    void UpdateLumpSumAct(const TLumpSumAct& aAct);
    TLumpSumAct* AddLumpSumAct(int aClientID, TLumpSumActs& aActs, const QString& aActName);
    void DeleteLumpSumAct(int aActID);
    void SaveLumpSums(int aClientID, const TLumpSumActs& aActs);

    // Annuity income.
    void LoadAnnuities(int aClientID, TRetireAnnuityIncomeActs& aActs);
    void LoadAnnuityAct(int aActID, TRetireAnnuityIncomeAct& aAct);
    void UpdateAnnuityAct(const TRetireAnnuityIncomeAct& aAct);
    TRetireAnnuityIncomeAct* AddAnnuityAct(int aClientID, TRetireAnnuityIncomeActs& aActs, const QString& aActName);
    void DeleteAnnuityAct(int aActID);
    void SaveAnnuities(int aClientID, const TRetireAnnuityIncomeActs& aActs);

    // Life insurance.
    void LoadLifeIns(int aClientID, TLifeInsActs& aActs);
    void LoadLifeInsAct(int aActID, TLifeInsAct& aAct);
    void UpdateLifeInsAct(const TLifeInsAct& aAct);
    TLifeInsAct* AddLifeInsAct(int aClientID, TLifeInsActs& aActs, const QString& aActName);
    void RenameLifeInsAct(int aActID, const QString& aNewName);
    void DeleteLifeInsAct(int aActID);
    void SaveLifeIns(int aClientID, const TLifeInsActs& aActs);

private:
    TDBAccess& FDB;
};
