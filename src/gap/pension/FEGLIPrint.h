#pragma once

// The FEGLI report's data: one record per person whose plan is federal, with
// that person's option C dependents and projected years, all from the FEGLI
// calculation the person's federal account holds, recalculated per print.

#include "foundation/routines/ZQTypes.h"
#include "gap/reportdata/GapPipelineList.h"
#include "model/federal/FEGLIClass.h"

#include <QImage>

#include <array>
#include <functional>
#include <vector>

class TFederalAccount;
class TPipelineSet;
class TRetireCalcs;
class TRetirePerson;
struct TReportHooks;

class TdmFEGLIPrint
{
public:
    explicit TdmFEGLIPrint(TRetireCalcs& aRetireCalcs);

    // Lists the persons, recalculates their FEGLI and copies the years the display choice shows.
    void BeforePrint();
    void AddPipelines(TPipelineSet& aPipelines) const { FPipelines.AddTo(aPipelines); }
    // The report's person band makes the years those of the person it prints.
    void AddHooks(TReportHooks& aHooks);
    // The years pipeline serves the years of the person at that index of
    // plFEGLIPerson; -1 serves every person's years, the client's first.
    void SetPrintPerson(int aPersonRecord);
    const TJITPipeline* Pipeline(const QString& aName) const { return FPipelines.Find(aName); }
    // The person's display name; the master data's by default.
    std::function<QString(TClientSpouse aCS)> OnGetPersonName;
    // The person's chart picture of that name ("FEGLIPremium", "FEGLIAccumPremium", "FEGLIAmount").
    std::function<QImage(TClientSpouse aCS, const QString& aName)> OnGetPicture;

    // The federal account whose FEGLI the person's report shows; null when the person has none.
    static TFederalAccount* FederalAccountOf(const TRetirePerson& aPerson);

private:
    TFEGLIClass* CalcsOf(TClientSpouse aCS) const;
    TRetirePerson& PersonOf(TClientSpouse aCS) const;

    TRetireCalcs& FRetireCalcs;
    std::vector<TClientSpouse> FPersons;
    std::array<TFEGLIYears, 2> FFEGLIYears;
    int FDependentCount = 0;
    int FPrintPerson = -1;
    TGapPipelineList FPipelines;
};
