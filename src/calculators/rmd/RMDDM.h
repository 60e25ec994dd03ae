#pragma once

// What the RMD calculator stores and prints: its settings (year numbering and
// fractional ages), the client's row of table RMDINFO with its defaults, and
// the report data of the RMD reports.

#include "calculators/common/CalcClientRow.h"
#include "calculators/common/CalcFields.h"
#include "foundation/settings/BaseConfig.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <vector>

class TDataPipeline;
class TPipelineSet;
class TRMDAccount;
class TDBAccess;

enum TRMDYearType { rytCalendar = 0, rytSequential = 1 };

class TRMDSetup : public TBaseConfig
{
public:
    explicit TRMDSetup(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TRMDSetup"); }
    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    bool ShowFactionalAges = false;
    TRMDYearType YearType = rytCalendar;
};

enum TRMDPromptType { rmdptHeader = 0, rmdptNormal = 1, rmdptCheckBox = 2 };

struct TRMDPrompt
{
    TRMDPromptType PromptType = rmdptNormal;
    QString PromptLabel;
    QString PromptValue;
    bool CheckBoxChecked = false;
};

// A summary row of the report: a caption, a sub-header or a data row.
struct TRMDSummaryRow
{
    enum TRecType { rtHeader = 0, rtSubHeader = 1, rtPrompt = 4 };
    TRecType RecType = rtPrompt;
    QString Prompt;
    QString Value1;
    QString Value2;
};

// The one-row summary the report prints beside the schedule.
struct TRMDCalcsRow
{
    QString RMDFirstYearLabel;
    double RMDFirstYear = 0;
    QString BenesDOBPic;
    QString ActBalanceLabel;
    QString ActDepIncValuePic;
    double TotalYTDDistributions_Calc = 0;
    QString RemainingDistributionLabel;
    QString RemainingDistribution;
    QString Dec311986Balance_Pic;
    QString BenesLifeExpectPic;
    QString ClientsAge;
    QString BenesAge;
    QString ClientsLifeExpectAge;
    QString BenesLifeExpectAge;
};

class TdmRMD
{
public:
    TdmRMD(TDBAccess& aDB, TRMDAccount& aRMDAct, TRMDSetup& aConfig);
    ~TdmRMD();

    // aRetireAge and aBenesDOB are the client's retirement age and the
    // spouse's date of birth (0 for none), the defaults of a first row.
    void LoadClient(int aClientID, int aRetireAge, double aBenesDOB);
    void SaveClient() { FRow.SaveClient(); }
    TCalcClientRow& Row() { return FRow; }
    static QVariantMap NewRowDefaults(int aRetireAge, double aBenesDOB);

    std::vector<TRMDPrompt>& Prompts() { return FPrompts; }
    std::vector<TRMDSummaryRow>& QuickCalcs() { return FQuickCalcs; }
    TRMDCalcsRow& Calcs() { return FCalcs; }
    // The RMD start age printed in the texts.
    double StartAge = 73;

    void PreparePrint();
    // plRMD, plRMDCalcs, plRMDConfig, plRMDPrompts, plRMDYears, plRMDQuickCalcs.
    void AddPipelines(TPipelineSet& aPipelines);

    static QString Disclaimer();
    QString Descrip() const;

private:
    TCalcClientRow FRow;
    TRMDAccount& FRMDAct;
    TRMDSetup& FRMDConfig;
    std::vector<TRMDPrompt> FPrompts;
    std::vector<TRMDSummaryRow> FQuickCalcs;
    TRMDCalcsRow FCalcs;
    std::vector<std::shared_ptr<TDataPipeline>> FPipes;
};

// The age text of a schedule year: "-" at 0 or less, else whole years or,
// with fractional ages, truncated to hundredths (73.499 gives 73.49).
QString RMDAgeText(double aAge, bool aFractional);

void RegisterRMDSetup();
