#pragma once

// The paycheck data of the loaded client: twelve paychecks (six variants each
// for client and spouse), the employers they use, the 1040 estimate over them
// and the state-tax prompt values, read from PaycheckInfo, AltPaycheckInfo
// and PaycheckFederalInfo and written back.
//
// Saving writes every row of the client in one transaction: a failure leaves
// the stored paychecks as they were. Switching the spouse's paycheck off
// deletes the spouse's rows only when the client is saved.

#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/OutermostHold.h"
#include "model/tax/paycheck/Fed1040.h"
#include "model/tax/paycheck/PaycheckTypes.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

class TDBAccess;
class TdmEmployer;
class TdmMaster;
class TEmployer;
class TEmployerLocalTaxes;
class TEmployers;
class TEmployerSetup;
class TFBStatement;
class TFBTransaction;
class TMemIniFile;
class TPaycheck;
class TPensionConfig;
class TRetireCalcs;
class TdmOtherActs;

// The person rows the paychecks keep some of their values in: the client
// data module's client and spouse rows.
class IPayCalcPersons
{
public:
    virtual ~IPayCalcPersons() = default;
    virtual int ClientID() const = 0;
    virtual bool HasSpouse() const = 0;
    // Gives the client a spouse row.
    virtual void AddSpouse() = 0;
    // 0 without a row.
    virtual int PersonID(TClientSpouse aCS) const = 0;

    struct TPaycheckFields
    {
        Currency PaycheckValue;
        TDateTime DOB = 0;
        TDateTime DOE = 0;  // 0: empty
        QString ProfitSharingClassTSA;
        QString ProfitSharingClass457;
        int PayPerYear = 0;
    };
    virtual TPaycheckFields ReadPaycheckFields(TClientSpouse aCS) const = 0;
    // aWritePayPerYear: the pay-period override is on. Only fields whose value
    // differs are changed.
    virtual void WritePaycheckFields(TClientSpouse aCS, const TPaycheckFields& aFields, bool aWritePayPerYear) = 0;

    // The paycheck projection's inputs of the person's row; rates and raises in percent.
    struct TProjectionFields
    {
        TDateTime DOB = 0;
        double Raises = 0;
        double PayProjCOLA = 0;
        int RetireAge = 0;  // 0: empty
        int RetireMonth = 0;
        int LifeExpectMethod = 0;
        double LifeExpectAge = 0;
        double LifeExpectOffset = 0;
        // The percentile of the "Percentile" method; 0 leaves the column as it is.
        double LifeExpectPercentile = 0;
        double DCBalance = 0;
        double PayProjAccumROR = 0;
        bool DCUsesGlidePath = false;
        int DCGlidePathID = 0;
        double PayProjPayoutROR = 0;
        double DCRothBalance = 0;
        double PayProj457Balance = 0;
        double PayProj457RothBalance = 0;
    };
    // False without a row.
    virtual bool ReadProjectionFields(TClientSpouse, TProjectionFields&) const { return false; }
    // Writes the columns that differ; the Roth and 457 balances only when asked.
    virtual void WriteProjectionFields(TClientSpouse, const TProjectionFields&, bool /*aWriteRoth*/,
                                       bool /*aWrite457*/, bool /*aWrite457Roth*/)
    {
    }
};

// The rows of the client data module; edits stay pending there until it saves.
class TPayCalcMasterPersons final : public IPayCalcPersons
{
public:
    explicit TPayCalcMasterPersons(TdmMaster& aMaster) : FMaster(aMaster) {}
    int ClientID() const override;
    bool HasSpouse() const override;
    void AddSpouse() override;
    int PersonID(TClientSpouse aCS) const override;
    TPaycheckFields ReadPaycheckFields(TClientSpouse aCS) const override;
    void WritePaycheckFields(TClientSpouse aCS, const TPaycheckFields& aFields, bool aWritePayPerYear) override;
    bool ReadProjectionFields(TClientSpouse aCS, TProjectionFields& aFields) const override;
    void WriteProjectionFields(TClientSpouse aCS, const TProjectionFields& aFields, bool aWriteRoth, bool aWrite457,
                               bool aWrite457Roth) override;

private:
    TdmMaster& FMaster;
};

class TdmPayCalc
{
public:
    TdmPayCalc(TDBAccess& aDB, TdmEmployer& aEmployerDM, IPayCalcPersons& aPersons);
    ~TdmPayCalc();
    TdmPayCalc(const TdmPayCalc&) = delete;
    TdmPayCalc& operator=(const TdmPayCalc&) = delete;

    // Once; later calls do nothing.
    void LoadClient();
    bool DataLoaded() const { return FDataLoaded; }
    // The client's paychecks, the spouse's when the spouse has a paycheck,
    // the 1040 inputs, and pending deletes, in one transaction. Raises
    // ERecordChanged, writing nothing and keeping the edits, when another
    // session created, changed or deleted one of those rows since they were
    // read or written here.
    void SaveClient();

    // Reads the person's row into any paycheck; inserts no row (a person
    // without one gives empty values).
    void LoadPrimaryPaycheck(TClientSpouse aCS, TPaycheck& aPaycheck);

    const TPaycheckCalcs& Paychecks() const { return FPaychecks; }
    TPaycheck& Paycheck(TClientSpouse aCS, TPaycheckIllustrationType aIT) const;
    TFed1040Calcs& Federal() const { return *FFederal; }
    TRetireCalcs& RetireCalcs() const { return *FRetireCalcs; }
    TDBAccess& DB() const { return FDB; }
    IPayCalcPersons& Persons() const { return FPersons; }
    TdmOtherActs* OtherActs() const { return FOtherActs; }
    void SetOtherActs(TdmOtherActs* aValue) { FOtherActs = aValue; }
    TEmployers& Employers() const { return *FEmployers; }

    bool HasSpousePaycheck() const { return FHasSpousePaycheck; }
    // On: a spouse row and a spouse paycheck row are made when missing and the
    // paycheck is loaded. Off: the spouse's rows are deleted at the next save.
    void SetHasSpousePaycheck(bool aValue);
    bool SpouseVisible() const;

    TEmployer* GetEmployer(int aID);
    void AssignNewEmployerFile(TClientSpouse aCS, int aEmployerID);
    void ResetCalcedPaychecks(TClientSpouse aCS);
    void EmployerFileChanged(int aEmployerID);
    void CustomPlansChanged(bool& aUpdateDisplay);
    void InvalidatePaychecks();
    void ConfigRetireCalcs();

    bool GetHasPaycehckData(TClientSpouse aCS);
    bool GetPaycheckExists(TClientSpouse aCS);

    TMemIniFile& GetStateCustomPromptData(TClientSpouse aCS) const;
    static QString GetStateCustomPromptSectionName(TClientSpouse aCS, const QString& aSuffix, int aID);
    QString GetStateCustomPromptStr(TClientSpouse aCS) const;
    // The "LocalTax" section of the employer's prompting local taxes; empty
    // when none prompts.
    static QString GetLocalTaxesDefaultStr(const TEmployerLocalTaxes& aLocalTaxes);

    bool PreparingPrint() const { return FPreparingPrint; }
    void StartPreparePrint() { FPreparingPrint = true; }
    void EndPreparePrint() { FPreparingPrint = false; }

    // The state table used when nothing else gives one.
    static constexpr int FallbackStateTableID = 78;

private:
    void InsertDefaultPaycheck(TFBTransaction& aTx, TClientSpouse aCS);
    bool HasPaycheckRow(TFBTransaction& aTx, TClientSpouse aCS);
    // False when the person has no row and aInsertMissing is off; with it on,
    // a missing row becomes the default row first.
    bool LoadPaycheck(TClientSpouse aCS, bool aInsertMissing);
    void ReadPaycheckRow(TClientSpouse aCS, const TFBStatement& aRow, TPaycheck& aPaycheck,
                         const TMemIniFile& aData);
    void LoadAltPaychecks(TFBTransaction& aTx, TClientSpouse aCS);
    void SavePaycheck(TFBTransaction& aTx, TClientSpouse aCS);
    // The gross per check of pay entered elsewhere, for the paycheck's pay
    // periods, while the adviser has not changed it.
    void ConvertSharedPay(TClientSpouse aCS, TPaycheck& aPaycheck);
    void SetPaycheckParams(TFBStatement& q, TClientSpouse aCS, const QString& aData) const;
    void SaveAltPaychecks(TFBTransaction& aTx, TClientSpouse aCS);
    void LoadFederal();
    void SaveFederal(TFBTransaction& aTx);
    int ValidStateTableID(int aStoredID);
    void ReadStatePrompts(TClientSpouse aCS, const TMemIniFile& aData);
    void WriteStatePrompts(TClientSpouse aCS, TMemIniFile& aData) const;
    void LoadStatePromptValues(TClientSpouse aCS, TPaycheck& aPaycheck) const;
    void DeleteSpouseRows(TFBTransaction& aTx);
    int PersonID(TClientSpouse aCS) const;
    // Both person row ids read once for a whole load or save (each read asks
    // the database) and answered from here while the hold lives.
    using TPersonIDs = std::optional<std::array<int, 2>>;
    TOutermostHold<TPersonIDs> HoldPersonIDs();

    TDBAccess& FDB;
    TdmEmployer& FEmployerDM;
    IPayCalcPersons& FPersons;
    std::unique_ptr<TEmployers> FEmployers;
    std::array<std::array<std::unique_ptr<TPaycheck>, PaycheckIllustrationTypeCount>, 2> FOwnedPaychecks;
    TPaycheckCalcs FPaychecks{};
    bool FHasSpousePaycheck = false;
    // The spouse's rows go at the next save.
    bool FDeleteSpouseRows = false;
    TEmployerSetup& FERSetup;
    TPensionConfig& FPensionConfig;
    std::unique_ptr<TRetireCalcs> FRetireCalcs;
    TdmOtherActs* FOtherActs = nullptr;
    std::unique_ptr<TFed1040Calcs> FFederal;
    bool FPreparingPrint = false;
    bool FDataLoaded = false;
    bool FStoredIncludeSpousePaycheck = false;
    std::array<std::unique_ptr<TMemIniFile>, 2> FStateCustomPromptData;
    TPersonIDs FHeldPersonIDs;
    // The keys of the rows last read or written, so that a save updates them
    // without looking them up first (0: not known).
    static constexpr int AltScenarioCount = 4;
    struct TAltPaycheckKeys
    {
        int PaycheckID = 0;  // the primary row the keys belong to
        std::array<int, AltScenarioCount> IDs{};
    };
    std::array<TAltPaycheckKeys, 2> FAltPaycheckKeys{};
    int FPaycheckFederalID = 0;
    // The rows as last read or written, which a save checks.
    struct TStoredRows;
    std::unique_ptr<TStoredRows> FStored;
    // The person row's pay as the paycheck last read or wrote it: the amount,
    // the pay periods a year it is in, the paycheck's gross it gave, and
    // whether it is the paycheck's own (per check as it stands). Pay entered
    // elsewhere keeps its own unit while the gross converted from it stays.
    struct TSharedPay
    {
        Currency Stored;
        int PayPerYear = 0;
        Currency Income;
        bool OwnUnit = true;
    };
    std::array<TSharedPay, 2> FSharedPay{};
};

// The pay of one period of aPerYear periods a year, from aPay of a period of
// aEnteredPerYear periods (the same year's pay), rounded to the cent; aPay as
// it is when either count is not known.
Currency PayPerPeriod(Currency aPay, int aEnteredPerYear, int aPerYear);
