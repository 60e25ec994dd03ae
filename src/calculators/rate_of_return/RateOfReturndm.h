#pragma once

// The Rate of Return funds of a client, stored as INI text in table
// RateOfReturnInfo, and the report data printed from them.

#include "calculators/common/CalcClientRow.h"
#include "platform/report/PipelineFieldTable.h"
#include "reports/ReportPrintClass.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>
#include <vector>

class TCalcBlobRow;
class TDataPipeline;
class TPipelineSet;
class TRORAccount;
class TRORAccounts;

class TdmROR
{
public:
    explicit TdmROR(const TCalcClientSource& aSource);
    ~TdmROR();

    // Empty when the client has no row.
    void LoadData(QByteArray& aStream);
    // Refused (ERecordChanged) when another session saved the client's funds
    // since they were read.
    void SaveData(const QByteArray& aStream);

    // Set by the window before printing (not owned).
    void SetAccounts(TRORAccounts* aAccounts) { FAccounts = aAccounts; }
    void SetActiveAccount(TRORAccount* aAccount) { FActiveAccount = aAccount; }
    void PreparePrint();
    void AddPipelines(TPipelineSet& aPipelines);

    const TTwoDataColumnItems& Prompts() const { return FPrompts; }
    static QString Disclaimer();

private:
    void EnsurePipelines();
    // An account's name, dates, values and rate.
    void AddAccountFields(TPipelineFieldTable& aTable, std::function<TRORAccount*(int)> aAccountAt) const;
    // A prompt row of the results (aRowOf: the row of a record, -1 for none).
    void AddPromptFields(TPipelineFieldTable& aTable, std::function<int(int)> aRowOf) const;
    TDataPipeline* Pipe(const char* aName) const;

    TCalcClientSource FSource;
    std::unique_ptr<TCalcBlobRow> FRow;
    TRORAccount* FActiveAccount = nullptr;
    TRORAccounts* FAccounts = nullptr;
    TTwoDataColumnItems FPrompts;
    QList<int> FGroupRecordRanges;
    int FActiveFirstRow = 0;
    int FActiveLastRow = -1;
    std::vector<std::shared_ptr<TDataPipeline>> FPipes;
};
