#pragma once

// What the Lump Sum Transfer keeps and prints: the client's row of table
// RolloverInfo, the year table of the last projection and the printed
// prompt rows.

#include "calculators/annuity/RolloverCalc.h"
#include "calculators/common/CalcClientRow.h"
#include "reports/ReportPrintClass.h"

#include <memory>
#include <vector>

class TDataPipeline;
class TPipelineSet;

class TdmRollover
{
public:
    explicit TdmRollover(const TCalcClientSource& aSource);
    ~TdmRollover();

    // Finds the client's row, or appends one with the new-row defaults.
    void LoadClient();
    void SaveClient();
    void CancelChanges();
    bool Changed() const;
    void ClearChanged();
    TCalcClientRow& Row() { return *FRow; }
    const TCalcClientRow& Row() const { return *FRow; }

    // The row as the projection reads it (an empty number is 0).
    TRolloverInputs Inputs() const;
    TRolloverBonusType BonusType(int aAccount) const;
    // Projects the row into the year table; answers whether it holds years.
    bool CalcProjection();
    const std::vector<TRolloverYear>& Years() const { return FYears; }

    // The texts the row's calculated fields show.
    QString BonusTypePic(int aAccount) const;
    QString BonusValuePic(int aAccount) const;
    QString BonusTermPic(int aAccount) const;

    void PreparePrint();
    const TTwoDataColumnItems& Prompts() const { return FPrompts; }
    void AddPipelines(TPipelineSet& aPipelines);

    // The column of account aAccount (0 or 1): "NAME" gives "NAME1".
    static QString Column(const char* aBase, int aAccount);

private:
    void EnsurePipelines();

    TCalcClientSource FSource;
    std::unique_ptr<TCalcClientRow> FRow;
    std::vector<TRolloverYear> FYears;
    TTwoDataColumnItems FPrompts;
    std::vector<std::shared_ptr<TDataPipeline>> FPipes;
};
