#pragma once

// The report data of the DB Buyback Comparison page: each person's stored
// inputs (DBYOSCostInfo, a row written only when the adviser saves a change)
// and the rows of the report "Gap_DBBuyBack".

#include "gap/buyback/PensionDBYOSRate.h"
#include "gap/reportdata/GapPipelineList.h"
#include "foundation/routines/ZQTypes.h"
#include "platform/firebird/FBRowSetGuard.h"

#include <array>
#include <functional>
#include <vector>

class TDBAccess;
class TRetireCalcs;
struct TReportHooks;

enum TDBBuyBackRecordType { bbrtHeader = 0, bbrtSubHeader = 1, bbrt2ClmData = 2, bbr3ClmHeder = 3, bbr3Clm = 4, bbrtMemo = 5 };

struct TDBBuyBackReportItem
{
    TDBBuyBackRecordType RecType = bbrtHeader;
    QString Caption;
    QString Value1;
    QString Value2;
    QString Value3;
};

class TDBBuyBackReportItems
{
public:
    void Add(const QString& aCaption, const QString& aValue) { FItems.push_back({bbrt2ClmData, aCaption, aValue, {}, {}}); }
    void Add(const QString& aHeader1, const QString& aHeader2, const QString& aHeader3)
    {
        FItems.push_back({bbr3ClmHeder, {}, aHeader1, aHeader2, aHeader3});
    }
    void Add(const QString& aCaption, const QString& aValue1, const QString& aValue2, const QString& aValue3)
    {
        FItems.push_back({bbr3Clm, aCaption, aValue1, aValue2, aValue3});
    }
    void AddHeader(const QString& aCaption) { FItems.push_back({bbrtHeader, aCaption, {}, {}, {}}); }
    void AddSubHeader(const QString& aCaption) { FItems.push_back({bbrtSubHeader, aCaption, {}, {}, {}}); }
    void AddMemo(const QString& aCaption) { FItems.push_back({bbrtMemo, aCaption, {}, {}, {}}); }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TDBBuyBackReportItem& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<TDBBuyBackReportItem> FItems;
};

// One person's stored inputs; a person without a row holds the new-row values.
struct TDBYOSCostRow
{
    int DBYOSCostID = 0;
    int PersonID = 0;
    double YOSToPurchase = 5;
    double AddLifeYears = 0;
    int PaymentMethod = 0;
    double LumpSumPayment = 10000;
    int LumpSumDateMethod = 0;
    TDateTime LumpSumDate = 0;
    int NumMonths = 60;
    double MonthlyPayment = 1000;
    int MonthlyDateMehtod = 0;
    TDateTime MonthlyDate = 0;
    bool Changed = false;
};

class TdmDBCalcDBYOSCost
{
public:
    TdmDBCalcDBYOSCost(TDBAccess& aDB, std::array<TPensionDBYOSRate*, 2> aBuyBackCalc, TRetireCalcs& aRetireCalcs);

    // Reads both persons' rows (nothing is written).
    void LoadData();
    // Writes the changed rows: a new one is inserted, a stored one updated.
    // Raises ERecordChanged, writing nothing and keeping the changes, when
    // another session created, changed or deleted a person's rows since they
    // were read or written here.
    void SaveData();
    // The person shown: its row goes into its calculation.
    void SetClientSpouse(TClientSpouse aCS);
    TDBYOSCostRow& Row(TClientSpouse aCS) { return FRows[aCS == csSpouse ? 1 : 0]; }
    bool DataChanged() const { return FRows[0].Changed || FRows[1].Changed; }

    void PreparePrint();
    const TDBBuyBackReportItems& PrintItems() const { return FPrintItems; }
    int ClientGroupIdxEnd() const { return FClientGroupIdxEnd; }
    QVariant plDBBuybackItemsGetFieldValue(int aRecord, const QString& aField) const;
    void AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks);
    // The person's name in the report (the client data module's by default).
    std::function<QString(TClientSpouse)> OnGetPersonName;

private:
    void LoadRow(TClientSpouse aCS);
    void AddPersonRows(TClientSpouse aCS);

    TDBAccess& FDB;
    std::array<TPensionDBYOSRate*, 2> FBuyBackCalc;
    TRetireCalcs& FRetireCalcs;
    std::array<TDBYOSCostRow, 2> FRows;
    // Each person's rows as last read or written, which a save checks.
    std::array<TFBRowSetGuard, 2> FStored;
    TDBBuyBackReportItems FPrintItems;
    int FClientGroupIdxEnd = -1;
    TGapPipelineList FPipelines;
};

