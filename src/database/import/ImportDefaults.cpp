#include "database/import/ImportDefaults.h"

#include "foundation/types/Clock.h"
#include "foundation/types/Currency.h"

#include <QLocale>

namespace {

constexpr const char* ImportDefaultTables[] = {
    "Clientinfo",
    "CashInfusionInfo",
    "KnownIncomeInfo",
    "MeaInfo",
    "PaycheckFederalInfo",
    "PensionInfo",
    "PersonInfo",
    "ReportArchive",
    "RetireDistInfo",
    "RMDInfo",
    "SavingsInfo",
    "Seventy2TInfo",
    "SplitAnnuityInfo",
    "StretchIRAInfo",
    "TaxDeferralInfo",
    "EmploymentHistoryInfo",
    "PaycheckInfo",
    "TSPAllocInfo",
    "AltPaycheckinfo",
    "Employerinfo",
};

// Table index, destination column, source column (empty, an old column, or "*"
// for a computed value), value (type letter and text).
constexpr TFieldItem ImportDefaultFields[] = {
    {0, "Encrypted", "", "sF"},
    {0, "Spouse_LastName", "LastName", "s"},
    {0, "Marital_Status", "", "i1"},
    {0, "Contact_Type", "ContactType", ""},
    {0, "Lead_Source", "LeadSource", ""},
    {0, "Key_Words", "KeyWords", ""},
    {0, "RiskProfile_Id", "", "i0"},
    {0, "Created_DateTime", "", "dN"},
    {0, "Updated_DateTime", "", "dN"},
    {1, "CustomDistribution", "", "sF"},
    {1, "DistMethod_Id", "", "i0"},
    {1, "DistReturn", "", "f6.0"},
    {1, "DistPercent", "", "f4.0"},
    {1, "TaxMethod_Id", "", "i0"},
    {1, "TaxModel_Id", "", "i0"},
    {1, "TaxCostBasis", "", "f0.0"},
    {1, "TaxTierPriorityMethod_Id", "", "i0"},
    {2, "TaxMethod_Id", "", "i0"},
    {2, "TaxModel_Id", "", "i0"},
    {2, "TaxCostBasis", "", "f0.0"},
    {2, "TaxTierPriorityMethod_Id", "", "i0"},
    {2, "CompoundGrowth", "", "sT"},
    {3, "EmployerNonProfit", "", "sT"},
    {3, "PayPerYear", "", "i12"},
    {3, "Unused457Contrib", "", "f0.0"},
    {3, "Start457Year", "", "i1997"},
    {3, "Allow15YearCatchUp", "", "sT"},
    {4, "IncludeSpouseAnnual", "", "sF"},
    {4, "IncludeClientAnnual", "", "sF"},
    {5, "Client_Need", "", "f80.0"},
    {5, "FirstRetireNeed", "", "f80.0"},
    {5, "BothRetireNeed", "", "f80.0"},
    {5, "LastSuvivorNeed", "", "f80.0"},
    {5, "SavingsActive", "", "sT"},
    {5, "KnownIncomeActive", "", "sT"},
    {5, "CashInfusionActive", "", "sT"},
    {5, "LifeexpectBalance", "", "f0.0"},
    {5, "SpouseMethod_Id", "", "i0"},
    {5, "IncomeNeedsMethod_Id", "", "i0"},
    {5, "IncomeModel_Id", "", "i0"},
    {5, "IncomeAdjPercent", "", "f0.0"},
    {5, "IncMonthlySavings", "", "sT"},
    {5, "PreRetireInflation", "", "f0.0"},
    {5, "RetireIncomeMethod_Id", "", "i0"},
    {5, "FedTexMethod_Id", "", "i0"},
    {5, "FedTaxModel_Id", "", "i0"},
    {5, "FedTaxCustomTable_Id", "", "i0"},
    {5, "FedTaxDeductions", "", "f0.0"},
    {5, "StateTaxMethod_Id", "", "i0"},
    {5, "StateTaxCustomTable_Id", "", "i0"},
    {5, "StateTaxRate", "", "f10.0"},
    {5, "StateTaxDeductions", "", "f0.0"},
    {5, "NeedAfterTaxClient", "", "f5000.0"},
    {5, "NeedAfterTaxFirst", "", "f5000.0"},
    {5, "NeedAfterTaxBoth", "", "f8000.0"},
    {5, "NeedAfterTaxSurvivor", "", "f5000.0"},
    {5, "RestrictedFundsDistMethod_Id", "", "i0"},
    {5, "RestrictedFundsTaxMethod_Id", "", "i0"},
    {5, "FedStCapitalGainsBracket", "", "f0.0"},
    {5, "TaxNeutralIncomeMethod_Id", "", "i0"},
    {5, "NeedDollarClient", "", "f0.0"},
    {5, "NeedDollarFirst", "", "f0.0"},
    {5, "NeedDollarBoth", "", "f0.0"},
    {5, "NeedDollarSurvivor", "", "f0.0"},
    {5, "SideFundTaxDistMethod_Id", "", "i0"},
    {5, "SideFundTaxDistTierCount", "", "i0"},
    {5, "SideFundTaxDistTierValue", "", "f0.0"},
    {5, "MarginalTaxBracket", "", "f25.0"},
    {5, "OneInflation", "Inflation", ""},
    {5, "InputMode", "", "i0"},
    {6, "DB_DROP_Months", "", "i0"},
    {6, "DB_DROP_Rate", "", "f0.0"},
    {6, "DB_DROP_Balance_Known", "", "sF"},
    {6, "DB_DROP_Balance", "", "f0.0"},
    {6, "DB_Selected_Option", "", "i0"},
    {6, "EMailUpper", "EMail", ""},
    {6, "DCRate", "", "f0.0"},
    {6, "DCBalance", "", "f0.0"},
    {6, "PaycheckValue", "*", ""},
    {6, "PayPerYear", "", "i12"},
    {6, "RaiseCheckNo", "", "i7"},
    {6, "RetireStartMethod_Id", "", "i0"},
    {6, "RetireStartAge", "", "i65"},
    {6, "LifeExpectMethod", "", "i0"},
    {6, "LifeExpectOffset", "", "i10"},
    {6, "SSStartMethod", "", "i0"},
    {6, "SSValueMethod", "", "i0"},
    {6, "FedEmployeeType_Id", "", "i0"},
    {6, "FedRetirementType_Id", "", "i0"},
    {6, "FedTransfer_Id", "", "i0"},
    {6, "SSPercent", "", "f100.0"},
    {6, "ServiceBreaks_Id", "", "i0"},
    {6, "Fed40SSQuaters", "", "sF"},
    {6, "MilitarySvcDepMade", "", "sF"},
    {6, "FedTSPBalance", "", "f0.0"},
    {6, "FedTSPModel_Id", "", "i0"},
    {6, "FedTSPPercent", "", "f0.0"},
    {6, "TSPDistAccount_Id", "", "i0"},
    {6, "TSPTierMethod_Id", "", "i0"},
    {6, "MilitarySvc_Id", "", "i0"},
    {6, "MilitaryYOS", "", "i0"},
    {6, "CSRSSickHoursPerWeek", "", "f0.0"},
    {6, "CSRSSickAccumHours", "", "i0"},
    {6, "DCPayoutPercent", "", "f0.0"},
    {6, "LifeExpectAdj", "", "f0.0"},
    {6, "DCDistStartMethod_Id", "", "i0"},
    {6, "DCDistStartValue", "", "f0.0"},
    {6, "DBFASMethod", "", "i0"},
    {6, "TSPContribMethod_Id", "", "i0"},
    {6, "FedTSPDollar", "", "f0.0"},
    {6, "DCTaxDistModel_Id", "", "i0"},
    {6, "DCTaxDistTierCount", "", "i1"},
    {6, "DCTaxDistTierValue", "", "f0.0"},
    {6, "Encrypted", "", "sF"},
    {6, "TaxTierPriorityMethod_Id", "", "i0"},
    {6, "SSPercentTaxable", "", "f85.0"},
    {6, "CellPhone", "", "s"},
    {6, "WorkPhone", "", "s"},
    {6, "DBCashActAsIncome", "", "sF"},
    {6, "DCRothBalance", "", "f0.0"},
    {6, "DCRothPreRetireRate", "", "f8.0"},
    {6, "DCRothEEElectivePercent", "", "f0.0"},
    {6, "DCRothEEElectiveDollar", "", "f0.0"},
    {6, "DCRothPayoutMethod_Id", "", "i0"},
    {6, "DCRothPayoutRate", "", "f0.0"},
    {6, "DCRothPayoutPercent", "", "f0.0"},
    {6, "DCRothDistStartMethod_Id", "", "i0"},
    {6, "DCRothDistStartValue", "", "f65.0"},
    {6, "DCRothDistStartDate", "", "f0.0"},
    {6, "DCRothTaxDistModel_Id", "", "i0"},
    {6, "DCRothTaxDistTierCount", "", "i1"},
    {6, "DCRothTaxDistTierValue", "", "f25.0"},
    {6, "DCRothTaxTierPriorityMethod_Id", "", "i0"},
    {6, "DCHasTransfer", "", "sF"},
    {6, "DCTransferStartAge", "", "i65"},
    {6, "DCTransferYears", "", "i20"},
    {6, "DCTransferMethod_Id", "", "i0"},
    {6, "DCTransferDollar", "", "f50000.0"},
    {6, "DCTransferBracket", "", "f30.0"},
    {6, "DCTransferPreTransInc", "", "f3.0"},
    {6, "DCTransferDuringInc", "", "f3.0"},
    {6, "DCTargetAct", "", "s"},
    {6, "FedDistStartMethod_Id", "", "i0"},
    {6, "FedDistStartAge", "", "f65.0"},
    {6, "FedIsVAOrPostalWorker", "", "sF"},
    {6, "FedFERSVATitle38Worker", "", "sF"},
    {6, "CSRSOffsetDate", "", "i30317"},
    {6, "CSRSOffset62SS", "", "f2000.0"},
    {6, "CSRSOffset62OffsetSS", "", "f1800.0"},
    {6, "CSRSOffsetCustomSSInflation", "", "sF"},
    {6, "CSRSOffsetSSInflation", "", "f2.5"},
    {6, "SSWEP", "", "sF"},
    {6, "SSWEPYear", "", "i30"},
    {6, "SSIncomeYears", "", "i35"},
    {6, "FedCBPOOptOut", "", "sF"},
    {6, "FerSuppAge62Method_Id", "", "i0"},
    {6, "FerSuppAge62Value", "", "f0.0"},
    {6, "DCSpouseAnnuityRate", "", "f0.0"},
    {6, "RaiseMethod_Id", "", "i0"},
    {6, "RaiseStartDate", "", "i0"},
    {6, "DBOverrideCOLA", "", "sF"},
    {6, "DBCOLAIncMethod_Id", "", "i0"},
    {6, "DBCOLAIncFreq_Id", "", "i0"},
    {6, "DBMaxCOLARate", "", "f3.0"},
    {6, "DBPercentOfCOLA", "", "f100.0"},
    {6, "DBFixedCOLARate", "", "f3.0"},
    {6, "PayProjCOLA", "", "f3.0"},
    {6, "PayProjAccumROR", "", "f6.0"},
    {6, "PayProjPayoutROR", "", "f4.0"},
    {6, "PayProj457Balance", "", "f0.0"},
    {6, "PayProj457RothBalance", "", "f0.0"},
    {7, "Encrypted", "", "sF"},
    {7, "Compressed", "", "sF"},
    {8, "AnnualIncrease", "", "f0.0"},
    {8, "Taxable", "", "sT"},
    {9, "RMDCalcType_Id", "", "i0"},
    {9, "CompareType_Id", "", "i0"},
    {9, "QuickMatch_StartAge", "", "i65"},
    {9, "QuickMatch_MatchAge", "", "i95"},
    {9, "CustomDist_StartAge", "", "i65"},
    {9, "CustomDist_EndAge", "", "i95"},
    {9, "CustomDist_Value", "", "f50000.0"},
    {10, "DistStartMethod_Id", "", "i0"},
    {10, "PayoutPercent", "", "f4.0"},
    {10, "TaxMethod_Id", "", "i0"},
    {10, "TaxCostBasis", "", "f0.0"},
    {10, "TaxDistModel_Id", "", "i0"},
    {10, "TaxDistValue", "", "f0.0"},
    {10, "TaxTierPriorityMethod_Id", "", "i0"},
    {10, "RMDRequired", "", "sT"},
    {10, "DepIncMethod_Id", "", "i0"},
    {10, "DepIncDollar", "", "f0.0"},
    {10, "DepIncPercent", "AnnIncInDep", "f0.0"},
    {10, "HasTransfer", "", "sF"},
    {10, "TransferStartAge", "", "i65"},
    {10, "TransferYears", "", "i20"},
    {10, "TransferMethod_Id", "", "i0"},
    {10, "TransferDollar", "", "f50000.0"},
    {10, "TransferBracket", "", "f30.0"},
    {10, "TransferPreTransInc", "", "f3.0"},
    {10, "TransferDuringInc", "", "f3.0"},
    {10, "TargetAct", "", "s"},
    {10, "TaxDistModel_Id", "", "i0"},
    {10, "TaxDistValue", "", "f0.0"},
    {10, "TaxModel_Id", "", "i0"},
    {10, "LimitClass_Id", "", "i0"},
    {11, "CalcMethod_Id", "", "i0"},
    {11, "Required_Income", "", "f0.0"},
    {12, "AnnuityRate", "", "f0.0"},
    {12, "AnnuityMinValue", "", "f5000.0"},
    {13, "BalanceDate_Id", "", "i0"},
    {13, "ActType_Id", "", "i9"},
    {14, "DistTaxRate", "Marginal_Tax_Rate", "f0.0"},
    {14, "Income", "", "f5000.0"},
    {14, "PayPerYear", "", "i12"},
    {14, "Raises", "", "f3.0"},
    {14, "Dollar_Inc", "", "f50.0"},
    {14, "Percent_Inc", "", "f3.0"},
    {15, "TemporarySvc", "", "sF"},
    {15, "BuyBackCost", "", "f0.0"},
    {16, "RothTSADollar", "", "f0.0"},
    {16, "RothTSAPercent", "", "f0.0"},
    {16, "Roth457Dollar", "", "f0.0"},
    {16, "Roth457Percent", "", "f0.0"},
    {16, "SP_AfterAfterTax", "", "sF"},
    {16, "TSAContribConfig", "", "i0"},
    {16, "Four57ContribConfig", "", "i0"},
    {16, "TSARothContribConfig", "", "i0"},
    {16, "Four57RothContribConfig", "", "i0"},
    {16, "StateAllow", "*", ""},
    {16, "StateAddAllow", "*", ""},
    {17, "ContribPercent", "", "f0.0"},
    {17, "ContribDollar", "", "f0.0"},
    {18, "RothTSADollar", "", "f0.0"},
    {18, "RothTSAPercent", "", "f0.0"},
    {18, "Roth457Dollar", "", "f0.0"},
    {18, "Roth457Percent", "", "f0.0"},
    {18, "StateAllow", "*", ""},
    {18, "StateAddAllow", "*", ""},
    {19, "PrimaryTSAType", "", "i0"},
    {19, "SecondaryTSAType", "", "i0"},
    {19, "RothEETSAMethod", "", "i0"},
    {19, "RothEE457Method", "", "i0"},
    {19, "SP_AfterAfterTax", "", "sF"},
    {19, "StateRounding_Id", "", "i0"},
    {19, "LocalTaxRounding_Id", "", "i0"},
    {19, "PensionPlanPrompt", "", "sPension"},
    {19, "PensionValueOverride", "", "sT"},
};

// Currency digits of a value, 0 for null.
int64_t RawOf(const TFBValue& aValue)
{
    return aValue.IsNull() ? 0 : aValue.AsCurrency().Raw();
}

// The computed defaults; fixed-point arithmetic as the old columns were money.
TFBValue Computed(const QString& aField, const ImportDefaults::TSourceValue& aSource)
{
    if (aField.compare(QLatin1String("PaycheckValue"), Qt::CaseInsensitive) == 0) {
        // The monthly income cut to cents: Int(AnnualIncome / 0.12) / 100.
        const int64_t annual = RawOf(aSource(QStringLiteral("ANNUALINCOME")));
        const int64_t cents = annual / 1200;
        return TFBValue::FromCurrency(Currency::FromRaw(cents * 100));
    }
    const int64_t stAllow = RawOf(aSource(QStringLiteral("STALLOW")));
    const int64_t stateAllow = (stAllow - 4900) / Currency::Scale;
    if (aField.compare(QLatin1String("StateAllow"), Qt::CaseInsensitive) == 0)
        return TFBValue::FromInteger(stateAllow);
    if (aField.compare(QLatin1String("StateAddAllow"), Qt::CaseInsensitive) == 0)
        return TFBValue::FromInteger(((stAllow - stateAllow * Currency::Scale) * 10 - 4900) / Currency::Scale);
    return {};
}

} // namespace

namespace ImportDefaults {

const TFieldItem* Find(const QString& aTable, const QString& aField)
{
    const QString table = aTable.trimmed();
    const QString field = aField.trimmed();
    for (const TFieldItem& item : ImportDefaultFields)
        if (table.compare(QLatin1String(ImportDefaultTables[item.Id]), Qt::CaseInsensitive) == 0 &&
            field.compare(QLatin1String(item.Field), Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

TFBValue ParseValue(const QString& aValue)
{
    if (aValue.isEmpty())
        return {};
    const QString text = aValue.mid(1);
    const QLocale c = QLocale::c();
    bool ok = false;
    switch (aValue.front().unicode()) {
    case 's':
        return TFBValue::FromString(text);
    case 'i': {
        const qlonglong v = c.toLongLong(text, &ok);
        return ok ? TFBValue::FromInteger(v) : TFBValue();
    }
    case 'f': {
        const double v = c.toDouble(text, &ok);
        return ok ? TFBValue::FromDouble(v) : TFBValue();
    }
    case 'd':
        return text == QLatin1String("N") ? TFBValue::FromDateTime(Clock::Now()) : TFBValue();
    default:
        return {};
    }
}

TFBValue DefaultFieldValue(const QString& aTable, const QString& aField, const TSourceValue& aSource)
{
    const TFieldItem* item = Find(aTable, aField);
    if (!item)
        return {};
    const QString source = QLatin1String(item->Source);
    if (source == QLatin1String("*"))
        return Computed(aField, aSource);
    if (!source.isEmpty()) {
        const TFBValue old = aSource(source.toUpper());
        if (!old.IsNull())
            return old;
    }
    return ParseValue(QLatin1String(item->Value));
}

} // namespace ImportDefaults
