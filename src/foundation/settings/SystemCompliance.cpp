#include "foundation/settings/SystemCompliance.h"

#include "foundation/types/MemIniFile.h"

#include <array>
#include <cstdint>

namespace {

struct TCompanyRules
{
    const char* Name;
    const char* ReportPrefix;
    bool Active, AllowPensionMax, AllowTaxWise, AllowSeqOfReturn, CoverRequired, AllowDesignations, AllowIntCalc2Acts,
        HasCoverDisclaimer;
    const char* CoverDisclaimer;
    std::uint32_t Approved; // bits of TZARQCalcType; empty: every type
    std::uint32_t Barred;
};

constexpr std::uint32_t Bits(std::initializer_list<TZARQCalcType> aTypes)
{
    std::uint32_t b = 0;
    for (TZARQCalcType t : aTypes)
        b |= std::uint32_t{1} << t;
    return b;
}

constexpr std::uint32_t VelmoraApproved()
{
    std::uint32_t b = 0;
    for (int t = tctAnnCalc; t <= tctRMD; ++t)
        b |= std::uint32_t{1} << t;
    return b | Bits({tctRothConvert, tct72t, tctSplitAnn, tctTaxDeferral});
}

const std::array<TCompanyRules, 5> Rules{{
    {"None", "", false, true, true, true, false, true, true, false, "", 0, 0},
    {"FINRA Letters", "ComplianceFINRA", true, true, true, false, true, false, true, false, "",
     Bits({tctBatchProc, tctCollege, tctDatabase, tctGapAnalysis, tctIntCalc, tctPaycheck, tctQuickGap, tctRMD}), 0},
    {"KDV Financial", "ComplianceKDV", true, false, false, false, true, false, false, true,
     "Securities and Advisory Services Offered Through KDV Financial - A Registered Investment Advisor, Member FINRA / SIPC",
     Bits({tctBatchProc, tctDatabase, tctGapAnalysis, tctIntCalc, tctPaycheck, tctQuickGap, tctTaxDeferral,
           tctSocialSecurity}),
     0},
    {"RZT Corporation", "ComplianceRZT", true, true, true, false, true, false, true, false, "",
     Bits({tctAssetAlloc, tctBatchProc, tctCollege, tctDatabase, tctGapAnalysis, tctIntCalc, tctPaycheck, tctQuickGap,
           tctRMD}),
     0},
    {"Velmora", "ComplianceVelmora", true, true, true, false, true, true, true, false, "", VelmoraApproved(), 0},
}};

const TCompanyRules& RulesOf(TComplianceCompany aCompany) { return Rules.at(aCompany); }

} // namespace

QString TSystemCompliance::CompanyName() const { return QString::fromLatin1(RulesOf(FCompany).Name); }
QString TSystemCompliance::CustomReportINIFilePrefix() const { return QString::fromLatin1(RulesOf(FCompany).ReportPrefix); }
bool TSystemCompliance::Active() const { return RulesOf(FCompany).Active; }
bool TSystemCompliance::AllowPensionMax() const { return RulesOf(FCompany).AllowPensionMax; }
bool TSystemCompliance::AllowTaxWise() const { return RulesOf(FCompany).AllowTaxWise; }
bool TSystemCompliance::AllowSeqOfReturn() const { return RulesOf(FCompany).AllowSeqOfReturn; }
bool TSystemCompliance::CoverRequired() const { return RulesOf(FCompany).CoverRequired; }
bool TSystemCompliance::AllowDesignations() const { return RulesOf(FCompany).AllowDesignations; }
bool TSystemCompliance::AllowIntCalc2Acts() const { return RulesOf(FCompany).AllowIntCalc2Acts; }
bool TSystemCompliance::HasCoverDisclaimer() const { return RulesOf(FCompany).HasCoverDisclaimer; }
QString TSystemCompliance::CoverDisclaimer() const { return QString::fromLatin1(RulesOf(FCompany).CoverDisclaimer); }

bool TSystemCompliance::IsCalcApproved(TZARQCalcType aCalcType) const
{
    const TCompanyRules& r = RulesOf(FCompany);
    // The calculator goes with the right that governs the Gap Analysis page.
    if (aCalcType == tctPensionMax && !r.AllowPensionMax)
        return false;
    const int ordinal = static_cast<int>(aCalcType);
    const bool inBarred = ordinal < 32 && (r.Barred & (std::uint32_t{1} << ordinal)) != 0;
    if (r.Approved == 0)
        return !inBarred;
    return ordinal < 32 && (r.Approved & (std::uint32_t{1} << ordinal)) != 0;
}

bool TSystemCompliance::DisallowRetireSolution(TRetireSavingsSolution aRSS) const
{
    return FCompany == ccKDV
        && (aRSS == cvDCAccumROR || aRSS == cvDCPayoutROR || aRSS == cvAddSavingsPreRetireROR
            || aRSS == cvAddSavingsRetireROR);
}

bool TSystemCompliance::AllowAAQuestionnaire(int aQuestionnaireID) const
{
    return !(FCompany == ccRZT && (aQuestionnaireID == 27 || aQuestionnaireID == 31));
}

void TSystemCompliance::LoadSettings(const TMemIniFile& aIF)
{
    const int value = aIF.ReadInteger(QStringLiteral("Compliance"), QStringLiteral("Company"), 0);
    FCompany = value >= ccNone && value <= ccVelmora ? static_cast<TComplianceCompany>(value) : ccNone;
}

void TSystemCompliance::SaveSettings(TMemIniFile& aIF) const
{
    aIF.WriteInteger(QStringLiteral("Compliance"), QStringLiteral("Company"), FCompany);
}
