// The FEGLI report of a couple who are both federal employees: each
// person's projected years follow that person, numbered from 1 each.

#include "../../TestPrinters.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "gap/pension/FEGLIPrint.h"
#include "model/federal/FederalAccount.h"
#include "platform/report/ReportGenerator.h"

#include <gtest/gtest.h>

namespace {

// Basic insurance on 2,000 a paycheck, retiring at 62 and projected aYearsAfter years past it.
void ElectBasic(TRetirePerson& aPerson, int aYearsAfter)
{
    TFederalAccount* fed = TdmFEGLIPrint::FederalAccountOf(aPerson);
    ASSERT_NE(fed, nullptr);
    TFEGLIClass& f = fed->FEGLI();
    f.BasicCoverage = true;
    f.Salary = Currency(2000);
    f.PayPerYear = 26;
    f.DOB = aPerson.DOB();
    f.RetireAgeInt = 62;
    f.RetireMonth = 12;
    f.YearsAfterRetire = aYearsAfter;
}

} // namespace

TEST(FEGLIPrintCoupleTest, EachPersonsYearsFollowThatPersonNumberedFromOne)
{
    auto h = MakeFederalCouple();
    TRetireCalcs& calcs = *h->Calcs;
    calcs.Spouse().SetPlanID(FERS_ID);
    ElectBasic(calcs.Client(), 10);
    ElectBasic(calcs.Spouse(), 12);
    TPensionConfig& config = Config().Get<TPensionConfig>();
    const TFEGLIYearsDisplayMethod saved = config.FEGLIYearDisplayMethod;
    config.FEGLIYearDisplayMethod = fydmShowYears;

    TdmFEGLIPrint print(calcs);
    print.OnGetPersonName = [](TClientSpouse aCS) { return aCS == csSpouse ? QStringLiteral("Sam") : QStringLiteral("Pat"); };
    print.BeforePrint();
    TReportHooks hooks;
    print.AddHooks(hooks);
    const TJITPipeline& persons = *print.Pipeline(QStringLiteral("plFEGLIPerson"));
    const TJITPipeline& years = *print.Pipeline(QStringLiteral("plFEGLIYears"));
    ASSERT_EQ(persons.RecordCount(), 2);
    const int all = years.RecordCount();

    // The person band of each record hands the years pipeline that person's years.
    int counts[2] = {0, 0};
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        TBandPrint band;
        band.Record = p;
        hooks.Bands.value(QStringLiteral("FEGLIPersonYears"))(band);
        counts[p] = years.RecordCount();
        ASSERT_GT(counts[p], 0);
        for (int r = 0; r < counts[p]; ++r) {
            EXPECT_EQ(years.Value(r, QStringLiteral("CS_ID")).toInt(), p) << r;
            EXPECT_EQ(years.Value(r, QStringLiteral("Number")).toInt(), r + 1) << r;
        }
        EXPECT_TRUE(years.Value(counts[p], QStringLiteral("Number")).isNull());
    }
    // Two more years after retirement for the spouse.
    EXPECT_EQ(counts[1] - counts[0], 2);
    EXPECT_EQ(counts[0] + counts[1], all);
    config.FEGLIYearDisplayMethod = saved;
}
