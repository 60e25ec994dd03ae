#pragma once

// The plain records the printed Gap Analysis reads: before a print the
// report data copy what the pages show into these lists, and the report's
// pipelines walk them, so no report reads the engine while it prints.

#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class TDBAccount;

enum TGARecordType {
    gartHeader, gartSubHeader, gartTertiaryHeader, gartData, gartPrompt2DataClms, gartNotation, gart3Column,
    gart4Column, gart5Column, gartBudgetPriority, gartBudgetCategory, gartBudgetItem, gartTSPContribData, gart2TaxData
};
enum TGapDataGroup { gdgClient, gdgSpouse, gdgGeneral, gdgCalcs };
// The report's alignments of a value.
enum TGAValueAlignment { taLeftJustified, taRightJustified, taCentered, taFullJustified };

// One information row.
struct TGAClientReportRecord
{
    TGapDataGroup GDG = gdgClient;
    TGARecordType RecordType = gartData;
    QString Header, SubHeader, TertiaryHeader;
    QString Prompt, Data, Data2;
    QString Column1, Column2, Column3;
    QString Notation;
    bool IsHeaderRow = false;
    bool DrawBottomLine = true;
    bool DrawLeftLine = true;
    bool DrawRightLine = true;
    bool InnerLines = true;
    bool NotationBold = false;
    bool UnderlineValue = false;
    TGAValueAlignment ValueAlignment = taLeftJustified;
    double PromptWidth = 1.8025;
};

// The rows in print order. A heading or sub-heading given through
// Add(group, kind, text) adds no row but is carried by every later row.
class TGAClientReportRecords
{
public:
    int Count() const { return int(FItems.size()); }
    TGAClientReportRecord& Items(int aIndex) const { return *FItems.at(std::size_t(aIndex)); }
    const QString& Header() const { return FHeader; }
    const QString& SubHeader() const { return FSubHeader; }

    // Null for a heading, a sub-heading and a kind this form does not add.
    TGAClientReportRecord* Add(TGapDataGroup aGDG, TGARecordType aRT, const QString& aText);
    TGAClientReportRecord* Add(TGapDataGroup aGDG, const QString& aPrompt, const QString& aData);
    TGAClientReportRecord* Add(TGapDataGroup aGDG, const QString& aPrompt, const QString& aData1, const QString& aData2);
    TGAClientReportRecord* Add3Column(TGapDataGroup aGDG, const QString& aColumn1, const QString& aColumn2,
                                      const QString& aColumn3);
    TGAClientReportRecord* Add4Column(TGapDataGroup aGDG, const QString& aColumn1, const QString& aColumn2,
                                      const QString& aColumn3, const QString& aColumn4);
    TGAClientReportRecord* Add5Column(TGapDataGroup aGDG, const QString& aClm1, const QString& aClm2, const QString& aClm3,
                                      const QString& aClm4, const QString& aClm5);
    TGAClientReportRecord* AddTSPContribData(TGapDataGroup aGDG, const QString& aAccount, const QString& aContrib,
                                             const QString& aBalance);
    TGAClientReportRecord* AddBudgetItem(const QString& aCategory, const QString& aItem, const QString& aValues,
                                         const QString& aDetails);
    TGAClientReportRecord* Add(std::unique_ptr<TGAClientReportRecord> aItem);
    void Clear();
    void ClearSubHeader() { FSubHeader.clear(); }

private:
    TGAClientReportRecord* NewRow(TGapDataGroup aGDG, TGARecordType aRT);

    std::vector<std::unique_ptr<TGAClientReportRecord>> FItems;
    QString FHeader;
    QString FSubHeader;
};

struct TDBOptionGridRecord
{
    TClientSpouse CS = csClient;
    TDateTime Date;
    int ClientAge = 0;
    int SpouseAge = 0;
    QString Option;
    double OptionValue = 0;
};

struct TDBOptionToPrint
{
    TClientSpouse CS = csClient;
    bool IsPrimary = false;
    QString Name, ShortName, Description, OptionPopupText;
    double BothPercent = 0, BothValue = 0, ClientPercent = 0, ClientValue = 0, SpousePercent = 0, SpouseValue = 0;
    double InitialCost = 0, LifetimeCost = 0;
    double MonthlySavings = 0, MonthlySavingsInMonths = 0, MonthlySavingsPreTax = 0, MonthlySavingsInMonthsPreTax = 0,
           MonthlySavingsAfterTax = 0, MonthlySavingsInMonthsAfterTax = 0;
    // Whether the savings that wait start by retirement; those that would
    // start after it are no savings and print "N/A".
    bool SavingsInMonthsApply = true;
};

// A view of one defined-benefit account for the report.
class TDBActInfo
{
public:
    explicit TDBActInfo(TDBAccount& aAct);
    TDBAccount& Account() const { return FAct; }
    bool IsFederal() const { return FIsFederal; }
    TClientSpouse CS() const;
    double Value() const;
    // The plan's own wording of its terms (the default wording without one).
    QString PrimaryOptionShortName() const;
    QString FASName() const;
    QString PercentCreditingName() const;
    // The benefit calculation.
    double FAS() const;
    double PercentCrediting() const;
    double AnnualCrediting() const;
    double YOS() const;
    double PrePenaltyValue() const;
    double PenaltyPercent() const;
    double PenaltyValue() const;
    int MonthsEarly() const;
    bool ShowPenaltyLine() const;
    bool ShowPrimaryCalcMethod() const;
    bool ShowDBFASLine() const;
    bool ShowYOSForCalc() const;
    bool ShowDivorceReduct() const;
    Currency DivorceReduct() const;
    bool ShowReductionLine() const;
    QString ReducePrompt() const;
    double ReduceValue() const;
    // Integration with Social Security; every figure 0 without it.
    bool UseSSIL() const;
    double SSIL() const;
    double SSILFASBelow() const;
    double SSILFASAbove() const;
    double SSILValueBelow() const;
    double SSILValueAbove() const;
    double SSILPercentBelow() const;
    double SSILPercentAbove() const;
    double SSILTotalValue() const;
    QString SSILFirstTierCaption() const;
    // The FERS annuity supplement; off, empty and 0 for every other plan.
    bool FERSSuppActive() const;
    double FERSSuppSSAge62() const;
    double FERSSuppValue() const;
    QString FERSSuppYOS() const;
    QString FERSSuppFootnote() const;

private:
    QString Term(int aKind) const;

    TDBAccount& FAct;
    bool FIsFederal;
};

// One defined-contribution row: a heading or a prompt with up to three values.
class TDCData
{
public:
    TDCData(TGapDataGroup aCS, bool aIsHeader, QString aHeader, QString aPrompt, const QStringList* aValues);
    TGapDataGroup CS() const { return FCS; }
    bool IsHeader = false;
    const QString& Header() const { return FHeader; }
    const QString& Prompt() const { return FPrompt; }
    std::array<QString, 3> Values;
    int ValueCount() const { return FValueCount; }
    // The number of leading values that are not empty.
    void UpdateValueCount();

private:
    TGapDataGroup FCS;
    QString FHeader;
    QString FPrompt;
    int FValueCount = 0;
};

template <class T> class TGAOwningList
{
public:
    int Count() const { return int(FItems.size()); }
    T& Items(int aIndex) const { return *FItems.at(std::size_t(aIndex)); }
    void Clear() { FItems.clear(); }
    T& Add(std::unique_ptr<T> aItem)
    {
        FItems.push_back(std::move(aItem));
        return *FItems.back();
    }

protected:
    std::vector<std::unique_ptr<T>> FItems;
};

class TDBOptionGridRecords : public TGAOwningList<TDBOptionGridRecord>
{
public:
    using TGAOwningList::Add;
    TDBOptionGridRecord& Add(TClientSpouse aCS, TDateTime aDate, int aClientAge, int aSpouseAge, const QString& aOption,
                             double aOptionValue);
};

class TDBActInfoList : public TGAOwningList<TDBActInfo>
{
public:
    using TGAOwningList::Add;
    TDBActInfo& Add(TDBAccount& aDBAct) { return Add(std::make_unique<TDBActInfo>(aDBAct)); }
};

class TDBOptionToPrintList : public TGAOwningList<TDBOptionToPrint>
{
public:
    using TGAOwningList::Add;
    TDBOptionToPrint& Add() { return Add(std::make_unique<TDBOptionToPrint>()); }
    bool CalcsUsePercentOfPrimary = true;
};

class TDCDataList : public TGAOwningList<TDCData>
{
public:
    using TGAOwningList::Add;
    TDCData& AddHeader(TGapDataGroup aCS, const QString& aHeader, const QStringList* aValues);
    TDCData& Add(TGapDataGroup aCS, const QString& aPrompt, const QStringList* aValues);
    TDCData& Add() { return Add(std::make_unique<TDCData>(gdgClient, false, QString(), QString(), nullptr)); }
    void UpdateValueCounts();
};

class TGAPrintData
{
public:
    TGAClientReportRecords& PersonInfo() { return FPersonInfo; }
    TDBOptionGridRecords& DBOptionGrid() { return FDBOptionGrid; }
    TDBActInfoList& DBPrimaryOption() { return FDBPrimaryOption; }
    TDBOptionToPrintList& DBOptions() { return FDBOptions; }
    TDCDataList& DCData() { return FDCData; }
    void Clear();

private:
    TGAClientReportRecords FPersonInfo;
    TDBOptionGridRecords FDBOptionGrid;
    TDBActInfoList FDBPrimaryOption;
    TDBOptionToPrintList FDBOptions;
    TDCDataList FDCData;
};
