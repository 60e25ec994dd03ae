#pragma once

// What the Product Comparison keeps and prints: the client's row of table
// ProductCompareInfo, the year table of both products and the printed
// prompt rows.

#include "calculators/common/CalcClientRow.h"
#include "calculators/product_comparison/ProductCompCalc.h"
#include "reports/ReportPrintClass.h"

#include <memory>
#include <vector>

class TDataPipeline;
class TPipelineSet;

class TdmProduct
{
public:
    explicit TdmProduct(const TCalcClientSource& aSource);
    ~TdmProduct();

    // Finds the client's row, or appends one: CD against CD, no bonus, terms of 1.
    void LoadClient();
    void SaveClient();
    void CancelChanges();
    bool Changed() const;
    void ClearChanged();
    TCalcClientRow& Row() { return *FRow; }
    const TCalcClientRow& Row() const { return *FRow; }

    // The row as the calculation reads it (an empty number is 0).
    TProductCompInputs Inputs() const;
    // Calculates both products into the year table.
    void CalcData();
    const TProductCompResult& Result() const { return FResult; }
    bool AnyCalculated() const { return FResult.Calculated[0] || FResult.Calculated[1]; }
    // The after-tax value of the last year of product aProduct (0 or 1).
    Currency FinalValue(int aProduct) const;

    QString FundTypePic(int aProduct) const;
    QString BonusPic(int aProduct) const;
    QString BonusValuePic(int aProduct) const;
    QString BonusTermPic(int aProduct) const;

    void PreparePrint();
    const TTwoDataColumnItems& Prompts() const { return FPrompts; }
    void AddPipelines(TPipelineSet& aPipelines);

    // The column of product aProduct (0 or 1): "INITIALVALUE" gives "INITIALVALUE1",
    // the two type columns carry their number before the "_ID".
    static QString Column(const char* aBase, int aProduct);
    // The product types by name, as the type editors list them: (name, stored id).
    static std::vector<std::pair<QString, int>> FundTypeList();
    static QString BonusTypeName(TProductBonusType aType);
    static QString DepositPeriodName(int aId);

private:
    void EnsurePipelines();

    TCalcClientSource FSource;
    std::unique_ptr<TCalcClientRow> FRow;
    TProductCompResult FResult;
    TTwoDataColumnItems FPrompts;
    std::vector<std::shared_ptr<TDataPipeline>> FPipes;
};
