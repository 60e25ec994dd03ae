#pragma once

// The data behind the defined-benefit plan report: each printing account's
// plan configuration becomes a flat list of report items (group headers,
// sub-headers, paragraphs, the formula) with their rate tables in one to three
// column pairs, answered to the report engine through five pipelines.

#include "model/plans/report/PensionPlanDescrip.h"
#include "platform/report/PipelineFieldTable.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class TParser;

enum TDBActReportItemType : unsigned char { dbritHeader, dbritSubHeader, dbritText, dbritFormula };

// How an item of the plan's print settings prints.
TDBActReportItemType DBActReportItemKind(TPensionReportItemType aItem);

inline const QString STR_DB_PLAN_REPORT_DISCLAIMER = QStringLiteral(
    "Pension plan information and analyses are deemed reliable, but are not guaranteed.  Please refer to the plan "
    "document and/or your specific employer documentation.");

// The account values the report shows beside the texts, as the member's
// defined-benefit account holds them.
class TDBActReportAccount : public TPlanDescripAccount
{
public:
    struct TOption
    {
        QString Name;
        QString Description;
    };
    struct TIntegration
    {
        Currency FASBelowSSIL;
        Currency FASAboveSSIL;
        double CreditingFactorBelowSSIL = 0;
        double CreditingFactorAboveSSIL = 0;
        double CreditingBelowSSIL = 0;
        double CreditingAboveSSIL = 0;
        Currency BenefitBelowSSIL;
        Currency BenefitAboveSSIL;
        Currency SSILTotalBenefit;
        Currency SSILValue;
    };

    // The account's own COLA replaces the plan's description when it overrides it.
    bool OverrideCOLA = false;
    QString COLAReportDescription;
    // The visible payout options after the primary one, in order.
    std::vector<TOption> VisibleOptions;
    // The crediting method the account uses now; none when it has none.
    bool HasActiveCrediting = false;
    TDBPlanCreditingMethod ActiveCreditingMethod = dbcmNone;
    bool UseAnnualCrediting = false;
    Currency FASValue;
    double CreditingYOS = 0;
    TIntegration Integration;
};

class TDBRptClmValues
{
public:
    TDBRptClmValues(int aActInfoID, double aFirstColumnWidth, const QString& aClm1Value1, const QString& aClm1Value2,
                    const QString& aClm2Value1, const QString& aClm2Value2, const QString& aClm3Value1,
                    const QString& aClm3Value2)
        : FClm1Value1(aClm1Value1), FClm1Value2(aClm1Value2), FClm2Value1(aClm2Value1), FClm2Value2(aClm2Value2),
          FClm3Value1(aClm3Value1), FClm3Value2(aClm3Value2), FActInfoId(aActInfoID), FFirstColumnWidth(aFirstColumnWidth)
    {}
    const QString& Clm1Value1() const { return FClm1Value1; }
    const QString& Clm1Value2() const { return FClm1Value2; }
    const QString& Clm2Value1() const { return FClm2Value1; }
    const QString& Clm2Value2() const { return FClm2Value2; }
    const QString& Clm3Value1() const { return FClm3Value1; }
    const QString& Clm3Value2() const { return FClm3Value2; }
    int ActInfoID() const { return FActInfoId; }
    double FirstColumnWidth() const { return FFirstColumnWidth; }
    bool IsHeader() const { return FIsHeader; }
    void SetIsHeader(bool aValue) { FIsHeader = aValue; }

private:
    QString FClm1Value1;
    QString FClm1Value2;
    QString FClm2Value1;
    QString FClm2Value2;
    QString FClm3Value1;
    QString FClm3Value2;
    int FActInfoId;
    double FFirstColumnWidth;
    bool FIsHeader = false;
};

class TDBRptClmValuesList
{
public:
    TDBRptClmValues& Add(int aActInfoID, double aFirstColumnWidth, const QString& aClm1Value1,
                         const QString& aClm1Value2, const QString& aClm2Value1, const QString& aClm2Value2,
                         const QString& aClm3Value1, const QString& aClm3Value2);
    int Count() const { return static_cast<int>(FItems.size()); }
    const TDBRptClmValues& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<std::unique_ptr<TDBRptClmValues>> FItems;
};

class TDBActReportItem
{
public:
    TDBActReportItem(int aItemIdx, int aPlanIdx, int aIndent, const QString& aGroupHeader, int aSubGroupID,
                     TDBActReportItemType aItemType, const QString& aText)
        : FItemType(aItemType), FPlanIdx(aPlanIdx), FText(aText), FSubGroupID(aSubGroupID), FGroupHeader(aGroupHeader),
          FIndent(aIndent), FItemIdx(aItemIdx)
    {}
    // Lays a table out in up to three column pairs under a header row.
    void SetSubItems(const TPensionPlanSubItems& aItems);

    int PlanIdx() const { return FPlanIdx; }
    int ItemIdx() const { return FItemIdx; }
    int Indent() const { return FIndent; }
    const QString& GroupHeader() const { return FGroupHeader; }
    int SubGroupID() const { return FSubGroupID; }
    TDBActReportItemType ItemType() const { return FItemType; }
    const QString& Text() const { return FText; }
    int SubClmsCount() const { return FSubClmCount; }
    const TDBRptClmValuesList* ColumnSubItems() const { return FColumnSubItems.get(); }

private:
    TDBActReportItemType FItemType;
    int FPlanIdx;
    QString FText;
    int FSubGroupID;
    QString FGroupHeader;
    int FIndent;
    int FSubClmCount = 0;
    std::unique_ptr<TDBRptClmValuesList> FColumnSubItems;
    int FItemIdx;
};

class TDBActReportItems
{
public:
    TDBActReportItem& Add(int aPlanIdx, int aIndent, const QString& aGroupHeader, int aSubGroupID,
                          TDBActReportItemType aItemType, const QString& aText);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TDBActReportItem& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<std::unique_ptr<TDBActReportItem>> FItems;
};

class TdmDBActReporting
{
public:
    // Tagged text ("<highlight>") to the report's rich text.
    using TTextConverter = std::function<QString(const QString& aText)>;

    TdmDBActReporting();
    // The tables answer for this object.
    TdmDBActReporting(const TdmDBActReporting&) = delete;
    TdmDBActReporting& operator=(const TdmDBActReporting&) = delete;

    // The accounts to describe; the caller fills it and keeps the accounts.
    std::vector<const TDBActReportAccount*>& DBActs() { return FDBActs; }
    const std::vector<const TDBActReportAccount*>& DBPrintingActs() const { return FDBPrintingActs; }
    const TDBActReportItems& Items() const { return FDBItems; }
    // The parser of the account at aId in DBActs; the caller keeps it.
    void AddTextParser(int aId, TParser* aParser) { FTextParsers[aId] = aParser; }
    // Without one the item texts keep their tags.
    void SetTextConverter(TTextConverter aConverter) { FTextConverter = std::move(aConverter); }

    void Init();
    void PreparePrint();

    // The report engine's view: "plDBRptAccounts", "plDBRptActInfo",
    // "plDBRpt1Column", "plDBRpt2Column", "plDBRpt3Column". Field names are
    // compared without regard to case; an unknown one, or a record out of
    // range, answers Null.
    int RecordCount(const QString& aPipeline) const;
    QVariant FieldValue(const QString& aPipeline, int aRecord, const QString& aField) const;
    // The declaration and answers of one of those pipelines; null for another name.
    const TPipelineFieldTable* Table(const QString& aPipeline) const;

private:
    QString ParseText(int aActIdx, const QString& aText) const;
    QString ConvertText(const QString& aText) const;
    void DeclareTables();

    std::vector<const TDBActReportAccount*> FDBActs;
    std::vector<const TDBActReportAccount*> FDBPrintingActs;
    TDBActReportItems FDBItems;
    TDBPensionPlanDescrip FDBDescripts;
    std::map<int, TParser*> FTextParsers;
    TTextConverter FTextConverter;
    // The table rows of the items with one, two and three column pairs, in item order.
    std::vector<const TDBRptClmValues*> FColumnRows[3];
    std::vector<TPipelineFieldTable> FTables;
};
