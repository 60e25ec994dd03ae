#pragma once

// The MAC calculator's stored inputs (the client's row of MEAINFO), the inputs
// listing and the report data of the MAC reports, and its settings.

#include "calculators/common/CalcClientRow.h"
#include "calculators/contribution_limit/MEAWorksheets.h"
#include "foundation/settings/BaseConfig.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <vector>

class TPipelineFieldTable;
class TDataPipeline;
class TPipelineSet;
class TDBAccess;

class TMEASetup : public TBaseConfig
{
public:
    explicit TMEASetup(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TMEASetup"); }
    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;
    bool IncludeSignatureBlocks = true;
};

enum class TMEAInputRowType { mitData, mitSubHeader };

struct TMEAInput
{
    TMEAInputRowType RowType = TMEAInputRowType::mitData;
    QString Caption;
    QString Value;
    QString FootnoteNumber;
    bool Indent = false;
};

class TdmMEA
{
public:
    TdmMEA(TDBAccess& aDB, TMEASetup& aSetup);
    ~TdmMEA();

    void LoadClient(int aClientID, int aNormalRetireAge);
    void SaveClient() { FRow.SaveClient(); }
    TCalcClientRow& Row() { return FRow; }
    static QVariantMap NewRowDefaults(int aNormalRetireAge);
    // "Previous years limits include: ..." through aLastYear, from the 402(g)
    // limit table from 2002 on.
    static QString HistoricContribLimit(int aLastYear);

    // Runs the worksheets of the inputs and builds the inputs listing.
    void Calculate(TMEAInputClass& aInput);
    TMEAWorksheets& Sheets() { return FSheets; }
    const std::vector<TMEAInput>& Inputs() const { return FInputs; }

    void AddPipelines(TPipelineSet& aPipelines);
    int MEAYear() const { return FYear; }
    // The name of the client's retirement plan, for the inputs listing.
    void SetPlanName(const QString& aValue) { FPlanName = aValue; }
    // A single value of the reports by its field name (plMEAValues).
    QVariant Value(const QString& aField) const;
    const TMEA457HistoricComps& Historic457() const { return *F457History; }
    // The periods printed with the inputs: empty unless service is counted
    // from the employment periods.
    const TEmploymentHistory& EmploymentHistory() const;

private:
    void PrepareInputs(TMEAInputClass& aInput);
    void Prepare457Print();
    void UpdateCounts();
    const TPipelineFieldTable& ValuesTable() const;

    TCalcClientRow FRow;
    TMEASetup& FSetup;
    TMEAWorksheets FSheets;
    std::vector<TMEAInput> FInputs;
    int FYear = 0;
    QString FPlanName;
    TMEAInputClass* FInput = nullptr;
    std::unique_ptr<TMEA457HistoricComps> F457History;
    std::vector<std::shared_ptr<TDataPipeline>> FPipes;
    // The answers of plMEAValues; they read this module while it lives.
    mutable std::shared_ptr<const TPipelineFieldTable> FValues;
};

void RegisterMEASetup();
