#pragma once

// What the split annuity reports print: the solved case turned into a data
// column, a tier table, year and surrender grids (with a 0% pass for variable
// annuities), the narrative texts, and the ten pipelines that serve them.

#include "calculators/split_annuity/NTierCalc.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class TDataPipeline;
class TNTierAnnuitySetup;
class TPipelineSet;

enum class TNTierDataRowType { ntdrtHeader, ntdrtSubHeader, ntdrtData };

struct TNTierDataRow
{
    TNTierDataRowType RowType = TNTierDataRowType::ntdrtData;
    QString Caption;
    QString Value;
    bool VertAlignValue = true;
};

class TNTierDataRows : public std::vector<TNTierDataRow>
{
public:
    void AddHeader(const QString& aHeader) { push_back({TNTierDataRowType::ntdrtHeader, aHeader, {}, true}); }
    void AddSubHeader(const QString& aHeader) { push_back({TNTierDataRowType::ntdrtSubHeader, aHeader, {}, true}); }
    void Add(const QString& aCaption, const QString& aValue) { Add(TNTierDataRowType::ntdrtData, aCaption, aValue); }
    void Add(TNTierDataRowType aType, const QString& aCaption, const QString& aValue)
    {
        push_back({aType, aCaption, aValue, true});
    }
};

struct TNTierRowValue
{
    QString Value;
    int TierID = 0;
    bool ShowLeftLine = false;
    bool ShowRightLine = false;
};

class TNTierTierReportRow
{
public:
    int ID = 0;
    int GroupID = 0;
    QString Caption;
    std::vector<TNTierRowValue> Values;
    bool IsHeader = false;
    bool IsSubHeader = false;
    bool IsTeriaryHeader = false;

    TNTierRowValue& Add(const QString& aValue, bool aLeftLine = false);
    void AddBlankData(int aCount);
};

class TNTierTierReportRows
{
public:
    TNTierTierReportRow& Add(const QString& aCaption) { return Add(0, aCaption); }
    TNTierTierReportRow& Add(int aGroupID, const QString& aCaption);
    int Count() const { return static_cast<int>(FRows.size()); }
    const TNTierTierReportRow& operator[](int aIndex) const { return *FRows[static_cast<size_t>(aIndex)]; }
    TNTierTierReportRow& Last() { return *FRows.back(); }
    void Clear() { FRows.clear(); }
    // All values of all rows, in row order.
    int DetailValueCount() const;
    const TNTierRowValue* GetDetailValue(int aIdx) const;
    int GetDetailRecordRowId(int aIdx) const;

private:
    std::vector<std::unique_ptr<TNTierTierReportRow>> FRows;
};

struct TNTierStep
{
    QString Name;
    QString Descrip;
};

struct TSplitAnnuityFootnote
{
    QString Name;
    QString Id;
    QString Note;
};

// The product footnotes, labelled i, ii, ... in the order first mentioned.
class TSplitAnnuityFootnotes
{
public:
    const TSplitAnnuityFootnote* Get(const QString& aName) const;
    const TSplitAnnuityFootnote& Add(const QString& aName, const QString& aNote);
    QString Text() const;
    int Count() const { return static_cast<int>(FItems.size()); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TSplitAnnuityFootnote> FItems;
};

namespace NTierReportTexts {
extern const QString Disclaimer;
extern const QStringList GridIntros;
extern const QStringList ChartIntros;
// The product footnote of that exact name; empty when none.
QString ProductFootnote(const QString& aName);
// User text made safe for the tag language: a "<" no longer opens a tag.
QString EscapeTagText(const QString& aText);
// Tagged text as the report's rich text.
QString TaggedToRichText(const QString& aTagged);
} // namespace NTierReportTexts

// The surrender sentence of a schedule of yearly percentages and the share
// that may be withdrawn each year without a fee (both in percent).
QString NTierSurrenderSentence(const std::vector<double>& aFees, double aAllowance);

class TdmNTierCalcs
{
public:
    TdmNTierCalcs(TNTierCalcClass& aCalcs, const TNTierAnnuitySetup* aConfig = nullptr);
    ~TdmNTierCalcs();

    bool ShowTierYears = false;
    bool ShowTierAges = false;
    bool ShowMonthlyIncome = true;
    bool ShowFutureBalance = true;
    bool ShowExclusionRatio = true;
    bool ShowPreTaxInRpt = false;
    bool ShowAfterTaxInRpt = true;
    // The report colour scheme's tertiary font colour.
    int TeriaryColor = 0;

    void PreparePrint();
    void AddPipelines(TPipelineSet& aPipelines);
    // The detail chart pipeline stands on the 0% record.
    bool PrintingDetailChartZeroReturn() const;
    void SetDetailChartRecord(int aRecord) { FDetailChartRecord = aRecord; }

    const TNTierDataRows& DataColumn() const { return FDataColumn; }
    const TNTierTierReportRows& TierRows() const { return FTierRows; }
    const TNTierTierReportRows& YearRows() const { return FYearRows; }
    const TNTierTierReportRows& SurrenderRows() const { return FSurrenderRows; }
    const std::vector<TNTierStep>& Steps() const { return FTierSteps; }
    const TSplitAnnuityFootnotes& Footnotes() const { return FFootnotes; }
    int YearGridClmCount() const { return FYearGridClmCount; }
    int SurrenderGridClmCount() const { return FSurrenderGridClmCount; }
    // The narratives as tagged text and as rich text.
    const QString& TierNotationTags() const { return FTierNotationTags; }
    const QString& HeaderTextTags() const { return FHeaderTags; }
    const QString& HeaderText2Tags() const { return FHeader2Tags; }
    const QString& TierNotation() const { return FTierNotation; }
    const QString& HeaderText() const { return FHeaderText; }
    const QString& HeaderText2() const { return FHeaderText2; }
    const QString& FootnoteText() const { return FFootnoteText; }
    int DetailChartCount() const { return FDetailChartCount; }

    QString GenerateHeaderText();
    QString GenerateHeaderText2();

    // The pipelines' fields by record; null outside the lists or for a field
    // the pipeline does not serve.
    QVariant DataField(int aRecord, const QString& aField) const;
    QVariant DataRowsField(int aRecord, const QString& aField) const;
    QVariant StepsField(int aRecord, const QString& aField) const;
    QVariant TierRowsField(int aRecord, const QString& aField) const;
    QVariant TierColumnField(int aRecord, const QString& aField) const;
    QVariant YearRowsField(int aRecord, const QString& aField) const;
    QVariant YearValuesField(int aRecord, const QString& aField) const;
    QVariant SurrenderRowsField(int aRecord, const QString& aField) const;
    QVariant SurrenderValuesField(int aRecord, const QString& aField) const;
    QVariant DetailChartsField(int aRecord, const QString& aField) const;

private:
    void BuildDataColumn();
    void BuildTierRows();
    void BuildYearGrid(TNTierTierReportRows& aRows, int& aColumnCount, bool aFeesAndCash, bool aIncome, bool aZeroReturn);
    void AddYearPass(TNTierTierReportRows& aRows, int aPass, bool aFeesAndCash, bool aIncome);
    QString BuildTierNotation();
    QString FootnoteLabel(const QString& aName, bool aOnlyNew);
    bool FirstTierAccumulates() const;
    void EnsurePipelines();
    // The field tables of the pipelines in their order; they read this module while it lives.
    const std::vector<class TPipelineFieldTable>& Tables() const;

    TNTierCalcClass& FCalcs;
    const TNTierAnnuitySetup* FConfig;
    TNTierDataRows FDataColumn;
    TNTierTierReportRows FTierRows;
    TNTierTierReportRows FYearRows;
    TNTierTierReportRows FSurrenderRows;
    std::vector<TNTierStep> FTierSteps;
    TSplitAnnuityFootnotes FFootnotes;
    QString FTierNotationTags, FHeaderTags, FHeader2Tags;
    QString FTierNotation, FHeaderText, FHeaderText2, FFootnoteText;
    int FYearGridClmCount = 0;
    int FSurrenderGridClmCount = 0;
    int FDetailChartCount = 1;
    int FDetailChartRecord = 0;
    std::vector<std::shared_ptr<TDataPipeline>> FPipes;
    mutable std::shared_ptr<const std::vector<TPipelineFieldTable>> FTables;
};
