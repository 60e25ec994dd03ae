#pragma once

#include "foundation/model/PensionTypes.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

ZARQ_ENUM(TSocialSecurityStartMethod,
    sssmNone, sssmRetireAge, sssmNoPenalty, sssmManualAge, sssmScenario)
ZARQ_ENUM(TSocialSecurityValueMethod,
    ssvmCalculate, ssvmManualRetirement, ssvmManualToday)

// The order in which payout methods stand in for one that is excluded or not active.
inline constexpr TRetirePayoutMethod PayoutMethodPreference[] = {
    rpmAsNeeded, rpmInterest, rpmAmortizeWithInflation, rpmAmortizeNoInflation, rpmPercentOfAct, rpmOnlyRMD,
    rpmAnnuitize, rpmDollarFlat, rpmDollarCOLA, rpmMarketResponsive, rpmTSPAnnuity};

// "Default": the adviser's starting values of new clients, spouses, accounts
// and calculations. Rates are percent values (6.0 is 6 %).
class TDefaultSetup : public TBaseConfig
{
public:
    explicit TDefaultSetup(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TDefaultSetup"); }

    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    // 1 F, 2 C, 3 S, 4 I, any other G.
    double GetDefaultTSPFund(int aIndex) const;
    // The active methods come from "PENSION_CONFIG" of the process-wide holder.
    TRetirePayoutMethod GetGapPayoutMethod(TRetirePayoutMethodSet aExcludeMethods);
    TRetirePayoutMethod GetGapPayoutMethod(TRetirePayoutMethodSet aExcludeMethods, TRetirePayoutMethodSet aActiveMethods);
    void SetGapPayoutMethod(TRetirePayoutMethodSet aExcludeMethods, TRetirePayoutMethod aValue);
    TRetirePayoutMethod GapPayoutMethod() const { return FGapPayoutMethod; }

    double TSP_G() const { return FTSP_G; }
    double TSP_F() const { return FTSP_F; }
    double TSP_C() const { return FTSP_C; }
    double TSP_S() const { return FTSP_S; }
    double TSP_I() const { return FTSP_I; }

    bool UseNullDOB = false;
    TDateTime DOB = 0;
    double Inflation = 0;
    int RetireAge = 0;
    unsigned short RetireMonth = 0;
    TDateTime ChildDOB = 0;
    TGender Gender = geFemale;
    bool FedUsePre2020W4 = false;
    bool FedMultipleJobs = true; // as an empty settings text gives it
    QString FedStatus;
    TLifeExpectMethod LifeExpectMethod = lemIRSTables;
    double LifeExpectAddYears = 0;
    double LifeExpectAge = 0;
    double LifeExpectPercent = 0;
    int PayPerYear = 0;
    double Raises = 0;
    double PercentOfIncome = 0;
    Currency Fed1040Deduct;
    TSocialSecurityStartMethod SSStartMethod = sssmNone;
    double SSStartAge = 0;
    TSocialSecurityValueMethod SSValueMethod = ssvmCalculate;
    double SSPercentOfCalc = 0;
    bool SSUseHistoricalMinRaises = false;
    double SSHistoricalMinRaises = 0;
    TDBFASMethod DBFASMethod = fasmExact;
    bool QuickGapUsesFlatTax = false;
    double GapFlatTax = 0;
    TRetireTaxMethod GapAnalysisTaxMethod = rtmNone;
    bool AnnuallyIncAddSavings = false;
    double PreRetireRate = 0;
    double RetireRate = 0;
    double PayoutPercent = 0;
    double LifeInsRothROR = 0;
    double LifeInsRothFee = 0;
    TRetireActDepMethod TSPContribMethod = radmPercentOfPay;
    bool UseDefaultAccumRate = false;
    double DefaultAccumRate = 0;
    bool UseSlushFund = false;
    double SlushFundThreshhold = 0;
    double SlushFundROR = 0;
    double TaxWiseBracketTreshold = 0;
    double ESOP_ROR = 0;
    double ESOPTxInitial = 0;
    double ESOPTxContrib = 0;
    double ESOPTxFinal = 0;
    TESOPDistOption ESOPTxRetireOption = edo5Years;
    double ESOPPayoutROR = 0;

private:
    TRetirePayoutMethod FGapPayoutMethod = rpmAnnuitize;
    double FTSP_G = 0, FTSP_F = 0, FTSP_C = 0, FTSP_S = 0, FTSP_I = 0;
};
