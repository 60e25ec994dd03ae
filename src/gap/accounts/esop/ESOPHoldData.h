#pragma once

// The editable copy of one person's ESOP values with its payout settings,
// kept in section "ESOP" of the person's PensionCustomData text (the rest of
// that text belongs to others and is kept as it is), and put into the
// person's ESOP account after every load and save.

#include "foundation/model/PensionTypes.h"
#include "foundation/types/DateTime.h"
#include "model/accounts/accumulation/ESOPAct.h"

#include <QStringList>

class TDBAccess;
class TDefaultSetup;
class TMemIniFile;
class TRetirePerson;

class TESOPHoldActData : public TESOPActData
{
public:
    TESOPHoldActData() : TESOPActData(nullptr) {}

    // The ESOP values through the setters; the payout settings as they are.
    void AssignHold(const TESOPHoldActData& aSource);
    // Section "ESOP", with the defaults of the settings for missing keys and
    // stored values outside their range replaced as the page has always done.
    void ReadSection(const TMemIniFile& aIni, const TDefaultSetup& aDefaults);
    void WriteSection(TMemIniFile& aIni) const;
    // Into the person's ESOP account, when the person's plan is a defined-contribution plan.
    void ApplyTo(TRetirePerson& aPerson) const;

    // Section "ESOP" and the plan-entry date as last read or written: a save
    // writes over them only while they are what the database holds.
    void TakeStored(int aClientID, int aPersonType, const TMemIniFile& aIni, TDateTime aPlanEntry);
    void ForgetStored() { FHasStored = false; }
    bool HasStored(int aClientID, int aPersonType) const
    {
        return FHasStored && FStoredClientID == aClientID && FStoredPersonType == aPersonType;
    }
    bool StoredMatches(const TMemIniFile& aIni, TDateTime aPlanEntry) const;
    // The stored deposit account named aOld (without case) is named aNew, as
    // the store renames it.
    void RenameStoredDepositAct(const QString& aOld, const QString& aNew);

    double PayoutROR = 0;
    TRetirePayoutMethod PayoutMethod = rpmAnnuitize;
    TRetirePayoutAssetAlloc PayoutAssetAlloc = rpaaNone;
    TRetirePayoutTimeHorizons PayoutTimeHorz = rpthNone;
    double PayoutPercent = 0;
    Currency PayoutDollar;
    TAnnuitySurvivorReduceMethod AnnuitySurvivorReduceMethod = asrmNone;
    double AnnuitySurvivorReduceValue = 0;
    TSavingsDistStartMethods DistStartMethod = sdsmAtRetirement;
    double DistStartValue = 0;
    double TaxTierValueFloat = 0;
    TRetireTaxTierInclusion DistTaxTierInclusion = rtdmAllTiers;
    int TaxTierValueInt = 1;
    TDistTaxTierPriority DistTaxTierPriority = ttdpLowestTiers;

private:
    QStringList FStoredSection;
    TDateTime FStoredEntry = 0;
    int FStoredClientID = 0;
    int FStoredPersonType = 0;
    bool FHasStored = false;
};

// Whether the person's plan is a defined-contribution plan with its ESOP part switched on.
bool PersonHasESOP(const TRetirePerson& aPerson);

// The PensionCustomData text of a client's person (0 the client, 1 the spouse)
// and the person's ESOP plan-entry date (ESOPPlanEntryDate; NULL for none).
class TESOPHoldStore
{
public:
    explicit TESOPHoldStore(TDBAccess& aDB) : FDB(aDB) {}
    // False without the person's row.
    bool Read(int aClientID, int aPersonType, TMemIniFile& aIni, TDateTime* aPlanEntry = nullptr);
    // Replaces section "ESOP" and the plan-entry date only; writes nothing when
    // both stay the same. Raises EDatabaseError when the person has no row,
    // and ERecordChanged, writing nothing, when another session changed them
    // since aData last read or wrote them; aData then takes what it wrote.
    void WriteSection(int aClientID, int aPersonType, TESOPHoldActData& aData);
    // The stored section's deposit account named aOld (without case) is named
    // aNew, the rest of the text as it is; true when it was.
    bool RenameDepositAct(int aClientID, int aPersonType, const QString& aOld, const QString& aNew);

private:
    TDBAccess& FDB;
};
