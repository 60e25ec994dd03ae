#pragma once

// The TSP life annuity choices of each person's two TSP accounts (a custom
// purchase date, a custom balance), stored with the client's federal data,
// the payout and break-even texts of the options, and the "TSP annuity"
// report's rows and pipelines.

#include "foundation/model/PensionTypes.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/DateTime.h"
#include "gap/reportdata/GapPipelineList.h"
#include "model/federal/tsp/FedTSPAnnuities.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TMemIniFile;
class TPipelineSet;
class TRetireCalcs;
class TRetirePerson;
class TFederalAccount;
class TTSPBaseAccount;
class TTSPAnnuityInterestRateConfig;

class TTSPPayoutData
{
public:
    bool HasCustomPurchaseDate() const { return FHasCustomPurchaseDate; }
    void SetHasCustomPurchaseDate(bool aValue);
    bool HasCustomBalance() const { return FHasCustomBalance; }
    void SetHasCustomBalance(bool aValue);
    TDateTime CustomPurchaseDate() const { return FCustomPurchaseDate; }
    void SetCustomPurchaseDate(TDateTime aValue);
    double CustomBalance1() const { return FCustomBalance; }
    // Stored only when it differs from the old balance by more than a cent.
    void SetCustomBalance1(double aValue);
    bool HasData() const { return FHasData; }
    void Assign(const TTSPPayoutData& aSource);
    void ClearData() { FHasData = false; }

private:
    bool FHasCustomPurchaseDate = false;
    bool FHasCustomBalance = false;
    TDateTime FCustomPurchaseDate = 0;
    double FCustomBalance = 0;
    bool FHasData = false;
};

class TTSPPrintData : public TTSPPayoutData
{
public:
    TClientSpouse CS = csClient;
    TTSPAnnuities* Annuities = nullptr;
    TTSPActTaxType ActType = tspattPreTax;
    TDateTime PurchaseDate = 0;
};

enum TTSPReportItemType {
    tritHeader, tritSubHeader, tritSubHeader2, tritSubHeader3, trit2xDataHeader, trit2x2Data,
    trit4x2ClmGroupHeader, trit4xClmHeader, trit2x4ClmData
};
enum TTSPGroupIndexType { tgit1, tgit2, tgit3 };

struct TTSPReportItem
{
    TTSPReportItemType ItemType = tritHeader;
    QString Caption;
    QString Caption2;
    QString Value1, Value2, Value3, Value4;
    std::array<int, 3> GroupIndexes{0, 0, 0};
    int GetGroupIndex(TTSPGroupIndexType aLevel) const { return GroupIndexes[std::size_t(aLevel)]; }
};

class TTSPReportItems
{
public:
    void AddHeader(const QString& aHeader) { Add(tritHeader).Caption = aHeader; }
    void AddSubHeader(const QString& aSubHeader) { Add(tritSubHeader).Caption = aSubHeader; }
    void AddSubHeader2(const QString& aSubHeader2) { Add(tritSubHeader2).Caption = aSubHeader2; }
    void AddSubHeader3(const QString& aSubHeader3) { Add(tritSubHeader3).Caption = aSubHeader3; }
    void Add2xDataHeader(const QString& aCaption1, const QString& aCaption2);
    void Add2xDataRow(const QString& aCaption1, const QString& aValue1, const QString& aCaption2, const QString& aValue2);
    void AddClmGroupHeaders(const QString& aCaption1, const QString& aCaption2);
    void AddClmHeaders(const QString& a1, const QString& a2, const QString& a3, const QString& a4);
    void Add(const QString& aCaption, const QString& aValue1, const QString& aValue2, const QString& aValue3,
             const QString& aValue4);
    TTSPReportItem& Add(TTSPReportItemType aType);
    // tgit3 always counts on; tgit2 and tgit1 count their own level and every level below.
    void IncGroupIdx(TTSPGroupIndexType aLevel);
    void Clear();
    int Count() const { return int(FItems.size()); }
    const TTSPReportItem& Items(int aIndex) const { return FItems.at(std::size_t(aIndex)); }

private:
    std::vector<TTSPReportItem> FItems;
    std::array<int, 3> FGroupIndexes{0, 0, 0};
};

// The notes the frame and the report show; increasing payments rise 2 % a
// year, as the TSP account pays them.
extern const char* const TSPAnnuityBETNote;
extern const char* const TSPAnnuityCOLANote;

class TdmTSPData
{
public:
    explicit TdmTSPData(TRetireCalcs& aRetireCalcs);
    ~TdmTSPData();

    TTSPPayoutData& GetData(TClientSpouse aCS, TTSPActTaxType aActType);
    void LoadData(const TMemIniFile& aIF);
    void SaveData(TMemIniFile& aIF) const;
    static QString SectionName(TClientSpouse aCS, TTSPActTaxType aActType);

    void BeforePrint();
    void AddPipelines(TPipelineSet& aPipelines) const { FPipelines.AddTo(aPipelines); }
    const TJITPipeline* Pipeline(const QString& aName) const { return FPipelines.Find(aName); }
    const TTSPReportItems& ReportItems() const { return FReportItems; }
    int PrintCount() const { return int(FPrintValues.size()); }
    const QString& RTFNote() const { return FRTFNote; }

    static QString GetPayoutDisplayValue(TTSPAnnuities& aAnnuities, TFedTSPAnnuityOption aOption);
    static QString GetBETDisplayValue(TTSPAnnuities& aAnnuities, TFedTSPAnnuityOption aOption);
    static QString BreakEvenText(int aMonths);

    // The person's federal account when the person's plan is a federal defined-benefit plan.
    static TFederalAccount* FederalAccountOf(const TRetirePerson& aPerson);
    // The Roth account counts only while it is active.
    static TTSPBaseAccount* TSPAccountOf(const TRetirePerson& aPerson, TTSPActTaxType aActType);
    double AnnuityRate() const;
    QString RateSourceDescrip() const;
    // The owner's first name, else "Client" or "Spouse".
    QString PersonName(TClientSpouse aCS) const;
    // The owner's first name; the client data's by default.
    std::function<QString(TClientSpouse aCS)> OnGetPersonName;

private:
    void AddSection(TClientSpouse aCS, TTSPBaseAccount& aAccount);

    TRetireCalcs& FRetireCalcs;
    std::array<TTSPPayoutData, 4> FData;
    std::vector<TTSPPrintData> FPrintValues;
    TTSPReportItems FReportItems;
    QString FRTFNote;
    TGapPipelineList FPipelines;
};
