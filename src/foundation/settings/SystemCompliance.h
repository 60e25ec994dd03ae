#pragma once

#include "foundation/model/PensionTypes.h"
#include "foundation/routines/ZQTypes.h"

#include <QString>

class TMemIniFile;

enum TComplianceCompany : std::uint8_t { ccNone, ccFINRA, ccKDV, ccRZT, ccVelmora };

// The compliance company an adviser works under, and what its fixed rules allow.
class TSystemCompliance
{
public:
    TComplianceCompany Company() const { return FCompany; }
    void SetCompany(TComplianceCompany aValue) { FCompany = aValue; }

    QString CompanyName() const;
    QString CustomReportINIFilePrefix() const;
    bool Active() const;
    bool CustomCompliance() const { return Active(); }
    bool AllowPensionMax() const;
    bool AllowTaxWise() const;
    bool AllowSeqOfReturn() const;
    bool CoverRequired() const;
    bool AllowDesignations() const;
    bool AllowIntCalc2Acts() const;
    bool HasCoverDisclaimer() const;
    bool AllowCustomFooterDisclaimers() const { return HasCoverDisclaimer(); }
    QString CoverDisclaimer() const;

    bool IsCalcApproved(TZARQCalcType aCalcType) const;
    bool DisallowRetireSolution(TRetireSavingsSolution aRSS) const;
    bool AllowAAQuestionnaire(int aQuestionnaireID) const;

    void LoadSettings(const TMemIniFile& aIF);
    void SaveSettings(TMemIniFile& aIF) const;

private:
    TComplianceCompany FCompany = ccNone;
};
