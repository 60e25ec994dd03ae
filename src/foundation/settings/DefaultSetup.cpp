#include "foundation/settings/DefaultSetup.h"

#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/StubSetups.h"
#include "foundation/types/MemIniFile.h"

namespace {

const QString Section = QStringLiteral("Default");

// An integer key whose value outside [aLow, aHigh] gives aDefault.
int ReadRanged(const TMemIniFile& aIF, const QString& aKey, int aDefault, int aLow, int aHigh)
{
    const int v = aIF.ReadInteger(Section, aKey, aDefault);
    return v >= aLow && v <= aHigh ? v : aDefault;
}

template <class E>
E ReadEnum(const TMemIniFile& aIF, const QString& aKey, E aDefault)
{
    return static_cast<E>(ReadRanged(aIF, aKey, aDefault, TEnumTraits<E>::Low, TEnumTraits<E>::High));
}

} // namespace

double TDefaultSetup::GetDefaultTSPFund(int aIndex) const
{
    switch (aIndex) {
    case 1: return FTSP_F;
    case 2: return FTSP_C;
    case 3: return FTSP_S;
    case 4: return FTSP_I;
    default: return FTSP_G;
    }
}

TRetirePayoutMethod TDefaultSetup::GetGapPayoutMethod(TRetirePayoutMethodSet aExcludeMethods)
{
    return GetGapPayoutMethod(aExcludeMethods, Config().Get<TPensionConfig>().ActivePayoutMethods);
}

TRetirePayoutMethod TDefaultSetup::GetGapPayoutMethod(TRetirePayoutMethodSet aExcludeMethods,
    TRetirePayoutMethodSet aActiveMethods)
{
    auto usable = [&](TRetirePayoutMethod m) { return aActiveMethods.Contains(m) && !aExcludeMethods.Contains(m); };
    if (usable(FGapPayoutMethod))
        return FGapPayoutMethod;
    for (TRetirePayoutMethod m : PayoutMethodPreference)
        if (usable(m)) {
            FGapPayoutMethod = m;
            return m;
        }
    return FGapPayoutMethod;
}

void TDefaultSetup::SetGapPayoutMethod(TRetirePayoutMethodSet aExcludeMethods, TRetirePayoutMethod aValue)
{
    if (!aExcludeMethods.Contains(aValue)) {
        FGapPayoutMethod = aValue;
        return;
    }
    for (TRetirePayoutMethod m : PayoutMethodPreference)
        if (!aExcludeMethods.Contains(m)) {
            FGapPayoutMethod = m;
            return;
        }
}

void TDefaultSetup::LoadSettings(TMemIniFile& aINIFile)
{
    try {
        const TMemIniFile& f = aINIFile;
        UseNullDOB = f.ReadBool(Section, QStringLiteral("UseNullDOB"), true);
        DOB = f.ReadDate(Section, QStringLiteral("DOB"), DateTime::EncodeDate(1980, 1, 1));
        Inflation = f.ReadFloat(Section, QStringLiteral("Inflation"), 3.0);
        RetireAge = f.ReadInteger(Section, QStringLiteral("RetireAge"), 65);
        RetireMonth = static_cast<unsigned short>(ReadRanged(f, QStringLiteral("RetireMonth"), 6, 1, 12));
        ChildDOB = f.ReadDate(Section, QStringLiteral("ChildDOB"), DateTime::EncodeDate(2000, 1, 1));
        Gender = ReadRanged(f, QStringLiteral("Gender"), 0, 0, 1) == 1 ? geMale : geFemale;
        FedMultipleJobs = f.ReadBool(Section, QStringLiteral("FedMultipleJobs"), true);
        FedUsePre2020W4 = f.ReadBool(Section, QStringLiteral("FedUSePre2020W4"), true);
        FedStatus = f.ReadString(Section, QStringLiteral("FedStatus"), QStringLiteral("Married"));
        LifeExpectMethod = ReadEnum(f, QStringLiteral("LifeExpectMethod"), lemIRSTables);
        LifeExpectAge = f.ReadFloat(Section, QStringLiteral("LifeExpectAge"), 95.0);
        LifeExpectAddYears = f.ReadFloat(Section, QStringLiteral("LifeExpectAddYears"), 10.0);
        LifeExpectPercent = f.ReadFloat(Section, QStringLiteral("LifeExpectPercent"), 60.0);
        // An older release kept one value for both methods.
        const QString legacyLifeExpect = QStringLiteral("LifeExpectValue");
        if (f.ValueExists(Section, legacyLifeExpect)) {
            if (LifeExpectMethod == lemIRSTablesPlusYears)
                LifeExpectAddYears = f.ReadFloat(Section, legacyLifeExpect, 10.0);
            else if (LifeExpectMethod == lemAge)
                LifeExpectAge = f.ReadFloat(Section, legacyLifeExpect, 95.0);
        }
        PayPerYear = f.ReadInteger(Section, QStringLiteral("PayPerYear"), 12);
        Raises = f.ReadFloat(Section, QStringLiteral("Raises"), 3.0);
        PercentOfIncome = f.ReadFloat(Section, QStringLiteral("PercentOfIncome"), 80.0);
        // A value beyond the money range gives the default like any malformed one.
        Fed1040Deduct = f.ReadCurrency(Section, QStringLiteral("Fed1040Deduct"), Currency());
        SSStartMethod = ReadEnum(f, QStringLiteral("SSStartMethod"), sssmRetireAge);
        SSStartAge = f.ReadFloat(Section, QStringLiteral("SSStartAge"), 67.0);
        if (SSStartAge < 62.0 || SSStartAge > 70.0)
            SSStartAge = 67.0;
        SSValueMethod = ReadEnum(f, QStringLiteral("SSValueMethod"), ssvmCalculate);
        SSPercentOfCalc = f.ReadFloat(Section, QStringLiteral("SSPercentOfCalc"), 100.0);
        SSUseHistoricalMinRaises = f.ReadBool(Section, QStringLiteral("SSUseHistoricalMinRaises"), true);
        SSHistoricalMinRaises = f.ReadFloat(Section, QStringLiteral("SSHistoricalMinRaises"), 2.5);
        FGapPayoutMethod = ReadEnum(f, QStringLiteral("GapPayoutMethod"), rpmAsNeeded);
        DBFASMethod = ReadEnum(f, QStringLiteral("DBFASMethod"), fasmExact);
        QuickGapUsesFlatTax = f.ReadBool(Section, QStringLiteral("QuickGapUsesFlatTax"), false);
        GapFlatTax = f.ReadFloat(Section, QStringLiteral("GapFlatTax"), 20.0);
        GapAnalysisTaxMethod = ReadEnum(f, QStringLiteral("GapAnalysisTaxMethod"), rtmNone);
        AnnuallyIncAddSavings = f.ReadBool(Section, QStringLiteral("AnnualIncAddSavigns"), true);
        PreRetireRate = f.ReadFloat(Section, QStringLiteral("PreRetireRate"), 6.0);
        RetireRate = f.ReadFloat(Section, QStringLiteral("AfterRetireRate"), 4.0);
        PayoutPercent = f.ReadFloat(Section, QStringLiteral("PayoutPercent"), 4.0);
        LifeInsRothROR = f.ReadFloat(Section, QStringLiteral("LifeInsRothROR"), 6.0);
        LifeInsRothFee = f.ReadFloat(Section, QStringLiteral("LifeInsRothFee"), 1.0);
        // The older key counted one more method; its values 0, 1, 2, 3 become 0, 1, 1, 2.
        const QString legacyTSP = QStringLiteral("TSPContribMethod");
        int tspMethod;
        if (f.ValueExists(Section, legacyTSP)) {
            tspMethod = f.ReadInteger(Section, legacyTSP, 0);
            aINIFile.DeleteKey(Section, legacyTSP);
            if (tspMethod > 1)
                --tspMethod;
        } else {
            tspMethod = f.ReadInteger(Section, QStringLiteral("TSPContributionMethod"), 0);
        }
        TSPContribMethod = tspMethod >= 0 && tspMethod <= 2 ? static_cast<TRetireActDepMethod>(tspMethod) : radmPercentOfPay;
        FTSP_G = f.ReadFloat(Section, QStringLiteral("TSP_G"), 4.497);
        FTSP_F = f.ReadFloat(Section, QStringLiteral("TSP_F"), 5.247);
        FTSP_C = f.ReadFloat(Section, QStringLiteral("TSP_C"), 9.66);
        FTSP_S = f.ReadFloat(Section, QStringLiteral("TSP_S"), 10.543);
        FTSP_I = f.ReadFloat(Section, QStringLiteral("TSP_I"), 6.398);
        UseDefaultAccumRate = f.ReadBool(Section, QStringLiteral("UseDefaultAccumROR"), false);
        DefaultAccumRate = f.ReadFloat(Section, QStringLiteral("DefaultAccumROR"), PreRetireRate);
        UseSlushFund = f.ReadBool(Section, QStringLiteral("UseSlushFund"), false);
        // These two key names end with a blank in every stored text.
        SlushFundThreshhold = f.ReadFloat(Section, QStringLiteral("SlushFundThreshhold "), 2.0);
        SlushFundROR = f.ReadFloat(Section, QStringLiteral("SlushFundROR "), 2.0);
        TaxWiseBracketTreshold = f.ReadFloat(Section, QStringLiteral("TaxWiseBracketTreshold"), 20.0);
        ESOP_ROR = f.ReadFloat(Section, QStringLiteral("ESOPROR"), PreRetireRate);
        ESOPTxInitial = f.ReadInteger(Section, QStringLiteral("ESOPTxInitial"), 0);
        ESOPTxContrib = f.ReadInteger(Section, QStringLiteral("ESOPTxContrib"), 0);
        ESOPTxFinal = f.ReadInteger(Section, QStringLiteral("ESOPTxFinal"), 0);
        ESOPTxRetireOption = ReadEnum(f, QStringLiteral("ESOPREtirePayoutMethod"), edo5Years);
        ESOPPayoutROR = f.ReadFloat(Section, QStringLiteral("ESOPRetire"), RetireRate);
    } catch (const std::exception& e) {
        Trace::TraceValue(QStringLiteral("TDefaultSetup.LoadSettings"), QString::fromUtf8(e.what()));
        throw;
    }
}

void TDefaultSetup::SaveSettings(TMemIniFile& aINIFile)
{
    TMemIniFile& f = aINIFile;
    f.EraseSection(Section);
    f.WriteBool(Section, QStringLiteral("UseNullDOB"), UseNullDOB);
    f.WriteDate(Section, QStringLiteral("DOB"), DOB);
    f.WriteFloat(Section, QStringLiteral("Inflation"), Inflation);
    f.WriteInteger(Section, QStringLiteral("RetireAge"), RetireAge);
    f.WriteInteger(Section, QStringLiteral("RetireMonth"), RetireMonth);
    f.WriteDate(Section, QStringLiteral("ChildDOB"), ChildDOB);
    f.WriteInteger(Section, QStringLiteral("Gender"), Gender);
    f.WriteBool(Section, QStringLiteral("FedMultipleJobs"), FedMultipleJobs);
    f.WriteBool(Section, QStringLiteral("FedUSePre2020W4"), FedUsePre2020W4);
    f.WriteString(Section, QStringLiteral("FedStatus"), FedStatus);
    f.WriteInteger(Section, QStringLiteral("LifeExpectMethod"), LifeExpectMethod);
    f.WriteFloat(Section, QStringLiteral("LifeExpectAge"), LifeExpectAge);
    f.WriteFloat(Section, QStringLiteral("LifeExpectAddYears"), LifeExpectAddYears);
    f.WriteFloat(Section, QStringLiteral("LifeExpectPercent"), LifeExpectPercent);
    f.WriteInteger(Section, QStringLiteral("PayPerYear"), PayPerYear);
    f.WriteFloat(Section, QStringLiteral("Raises"), Raises);
    f.WriteFloat(Section, QStringLiteral("PercentOfIncome"), PercentOfIncome);
    f.WriteFloat(Section, QStringLiteral("Fed1040Deduct"), Fed1040Deduct.ToDouble());
    f.WriteInteger(Section, QStringLiteral("SSStartMethod"), SSStartMethod);
    f.WriteFloat(Section, QStringLiteral("SSStartAge"), SSStartAge);
    f.WriteInteger(Section, QStringLiteral("SSValueMethod"), SSValueMethod);
    f.WriteFloat(Section, QStringLiteral("SSPercentOfCalc"), SSPercentOfCalc);
    f.WriteBool(Section, QStringLiteral("SSUseHistoricalMinRaises"), SSUseHistoricalMinRaises);
    f.WriteFloat(Section, QStringLiteral("SSHistoricalMinRaises"), SSHistoricalMinRaises);
    f.WriteInteger(Section, QStringLiteral("GapPayoutMethod"), FGapPayoutMethod);
    f.WriteInteger(Section, QStringLiteral("DBFASMethod"), DBFASMethod);
    f.WriteBool(Section, QStringLiteral("QuickGapUsesFlatTax"), QuickGapUsesFlatTax);
    f.WriteFloat(Section, QStringLiteral("GapFlatTax"), GapFlatTax);
    f.WriteInteger(Section, QStringLiteral("GapAnalysisTaxMethod"), GapAnalysisTaxMethod);
    f.WriteBool(Section, QStringLiteral("AnnualIncAddSavigns"), AnnuallyIncAddSavings);
    f.WriteFloat(Section, QStringLiteral("PreRetireRate"), PreRetireRate);
    f.WriteFloat(Section, QStringLiteral("AfterRetireRate"), RetireRate);
    f.WriteFloat(Section, QStringLiteral("PayoutPercent"), PayoutPercent);
    f.WriteFloat(Section, QStringLiteral("LifeInsRothROR"), LifeInsRothROR);
    f.WriteFloat(Section, QStringLiteral("LifeInsRothFee"), LifeInsRothFee);
    f.WriteInteger(Section, QStringLiteral("TSPContributionMethod"), TSPContribMethod);
    f.WriteFloat(Section, QStringLiteral("TSP_G"), FTSP_G);
    f.WriteFloat(Section, QStringLiteral("TSP_F"), FTSP_F);
    f.WriteFloat(Section, QStringLiteral("TSP_C"), FTSP_C);
    f.WriteFloat(Section, QStringLiteral("TSP_S"), FTSP_S);
    f.WriteFloat(Section, QStringLiteral("TSP_I"), FTSP_I);
    f.WriteBool(Section, QStringLiteral("UseDefaultAccumROR"), UseDefaultAccumRate);
    f.WriteFloat(Section, QStringLiteral("DefaultAccumROR"), DefaultAccumRate);
    f.WriteBool(Section, QStringLiteral("UseSlushFund"), UseSlushFund);
    f.WriteFloat(Section, QStringLiteral("SlushFundThreshhold "), SlushFundThreshhold);
    f.WriteFloat(Section, QStringLiteral("SlushFundROR "), SlushFundROR);
    f.WriteFloat(Section, QStringLiteral("TaxWiseBracketTreshold"), TaxWiseBracketTreshold);
    f.WriteFloat(Section, QStringLiteral("ESOPROR"), ESOP_ROR);
    f.WriteInteger(Section, QStringLiteral("ESOPTxInitial"), qRound(ESOPTxInitial));
    f.WriteInteger(Section, QStringLiteral("ESOPTxContrib"), qRound(ESOPTxContrib));
    f.WriteInteger(Section, QStringLiteral("ESOPTxFinal"), qRound(ESOPTxFinal));
    f.WriteInteger(Section, QStringLiteral("ESOPREtirePayoutMethod"), ESOPTxRetireOption);
    f.WriteFloat(Section, QStringLiteral("ESOPRetire"), ESOPPayoutROR);
}
