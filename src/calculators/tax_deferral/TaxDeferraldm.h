#pragma once

// What the Tax Deferral keeps and prints: the client's row of table
// TaxDeferralInfo (TdmTaxDefer), and the comparison turned into the rows of
// its reports (TdmTaxDeferralPrint).

#include "calculators/common/CalcClientRow.h"
#include "calculators/tax_deferral/TaxProductComparison.h"
#include "platform/report/PipelineFieldTable.h"

#include <QString>

#include <memory>
#include <vector>

class TDataPipeline;
class TPipelineSet;
class TTaxDeferralSetup;

// The four accounts in the order every list, grid and chart shows them.
enum TTaxDeferralAccount { tdaAfterTax, tdaTaxDeferredGrowth, tdaTaxFreeGrowth, tdaTaxDeferred };
constexpr int TaxDeferralAccountCount = 4;
// "After-Tax Investment", ... as the comparison names them.
QString TaxDeferralAccountName(int aAccount);
bool TaxDeferralAccountShown(const TTaxDeferralSetup& aSetup, int aAccount);
void SetTaxDeferralAccountShown(TTaxDeferralSetup& aSetup, int aAccount, bool aShown);
const TTaxProductAct& TaxDeferralAct(const TTaxProductYear& aYear, int aAccount);
double TaxDeferralFinalValue(const TTaxProductFinalYearValues& aFinal, int aAccount);

class TdmTaxDefer
{
public:
    explicit TdmTaxDefer(const TCalcClientSource& aSource);
    ~TdmTaxDefer();

    // Finds the client's row, or appends one with the calculator's defaults.
    void LoadClient();
    void SaveClient();
    void CancelChanges();
    bool DataChanged() const;
    void ClearChanged();
    TCalcClientRow& Row() { return *FRow; }
    const TCalcClientRow& Row() const { return *FRow; }

    void AddPipelines(TPipelineSet& aPipelines);
    // plFundTypes: the account names by field, letter case kept.
    static QVariant FundTypeField(const QString& aField);

private:
    TCalcClientSource FSource;
    std::unique_ptr<TCalcClientRow> FRow;
    std::vector<std::shared_ptr<TDataPipeline>> FPipes;
};

struct TTaxDeferralAfterTaxValue
{
    QString Caption;
    double Value = 0;
};

struct TTaxDeferralPrompt
{
    bool IsSubHeader = false;
    QString Caption;
    QString Value;
};

class TTaxDeferralPrompts : public std::vector<TTaxDeferralPrompt>
{
public:
    void Add(const QString& aCaption, const QString& aValue) { push_back({false, aCaption, aValue}); }
    void Add(const QString& aHeader) { push_back({true, aHeader, {}}); }
    void Add(const QString& aCaption, int aValue) { Add(aCaption, QString::number(aValue)); }
    void AddMoney(const QString& aCaption, double aValue);
    void AddPercent(const QString& aCaption, double aValue);
};

struct TGridDataValue
{
    int Year = 0; // 0 for the first year
    double Value = 0;
    bool SolidLine = true;
    bool ShowLine = true;
};

class TdmTaxDeferralPrint
{
public:
    TdmTaxDeferralPrint(TTaxProductComparison& aComparison, const TTaxDeferralSetup& aSetup);
    ~TdmTaxDeferralPrint();

    void PreparePrint();
    void AddPipelines(TPipelineSet& aPipelines);

    const TTaxDeferralPrompts& Prompts() const { return FPrompts; }
    const QStringList& Headers() const { return FHeaders; }
    const std::vector<TGridDataValue>& GridValues() const { return FGridValues; }
    const std::vector<TTaxDeferralAfterTaxValue>& AfterTaxValues() const { return FAfterTaxValues; }
    int DataColumnCount() const { return FDataColumnCount; }
    QString DepositSubHeader() const { return FDepositSubHeader; }

    // The pipelines' fields, by record (null outside the data or for an
    // unknown field).
    // The printed grid a year a row: the shown accounts' deposit and balance
    // in slots 1 to 4, in the order shown.
    // A field of the column sub-headers and of the year records, as the report reads it.
    QVariant ClmSubHeaderField(int aRecord, const QString& aField) const { return PipeValue("plTDClmSubHeaders", aRecord, aField); }
    QVariant YearRecField(int aRecord, const QString& aField) const { return PipeValue("plTDYearRecs", aRecord, aField); }
    // The grid's rows, declared and answered from one table.
    TPipelineFieldTable GridRowTable() const;
    // A field of one of the pipelines; null before they are made.
    QVariant PipeValue(const char* aPipeline, int aRecord, const QString& aField) const;

private:
    void EnsurePipelines();

    TTaxProductComparison& FComparison;
    const TTaxDeferralSetup& FSetup;
    TTaxDeferralPrompts FPrompts;
    QStringList FHeaders;
    std::vector<TGridDataValue> FGridValues;
    std::vector<TTaxDeferralAfterTaxValue> FAfterTaxValues;
    QString FDepositSubHeader;
    int FDataColumnCount = 0;
    std::vector<std::shared_ptr<TDataPipeline>> FPipes;
};
