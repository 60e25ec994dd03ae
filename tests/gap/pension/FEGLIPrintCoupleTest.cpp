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
#include "platform/report/PageArchive.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"
#include "ui/report/print/PrintPipelines.h"
#include "foundation/settings/ReportsSetup.h"
#include "foundation/types/DateTime.h"
#include "ui/report/print/ZARQPrint.h"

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

// The printed report writes the birth, retirement and projected years' dates
// as dates, never the picture they are formatted with.
TEST(FEGLIPrintCoupleTest, ThePrintedDatesReadAsDates)
{
    auto h = MakeFederalCouple();
    TRetireCalcs& calcs = *h->Calcs;
    ElectBasic(calcs.Client(), 3);
    TPensionConfig& config = Config().Get<TPensionConfig>();
    const TFEGLIYearsDisplayMethod saved = config.FEGLIYearDisplayMethod;
    config.FEGLIYearDisplayMethod = fydmShowYears;

    TdmFEGLIPrint print(calcs);
    print.OnGetPersonName = [](TClientSpouse) { return QStringLiteral("Pat"); };
    print.BeforePrint();
    TPipelineSet pipelines;
    AddReportHeaderPipelines(pipelines, [](const QString&, const QString&) { return QVariant(); });
    TMemTablePipeline gap(QStringLiteral("plGapConfig"));
    gap.AddField("ReportTitle");
    gap.AppendRow({QStringLiteral("Retirement Analysis")});
    pipelines.Add(&gap);
    print.AddPipelines(pipelines);
    TReportHooks hooks;
    print.AddHooks(hooks);
    const TReportDefinition def = TdmZARQPrint().LoadDefinition(QStringLiteral("2010"), TReportDefs::DefaultDef());
    const TPageArchive archive = TReportGenerator(pipelines, hooks).Generate(def);
    config.FEGLIYearDisplayMethod = saved;
    QStringList texts;
    for (const TArchivePage& page : archive.Pages)
        texts << page.Texts();
    const QString all = texts.join(QStringLiteral(" | "));
    EXPECT_FALSE(all.contains(QStringLiteral("MM/dd/yyyy"))) << all.toStdString();
    const TRetirePerson& pat = calcs.Client();
    EXPECT_TRUE(texts.contains(DateTime::ToQDate(pat.DOB()).toString(QStringLiteral("MM/dd/yyyy")))) << all.toStdString();
    EXPECT_TRUE(texts.contains(DateTime::ToQDate(pat.RetireDate()).toString(QStringLiteral("MM/dd/yyyy"))))
        << all.toStdString();
}

// The printed monthly premium is the bi-weekly one x 26 / 12 to the cent: a
// bi-weekly premium of an odd count of cents that is a multiple of 3 makes an
// exact half, which goes to the even cent. With Options B and C beside Basic
// some pays give such premiums (25.71 makes 55.705); each is checked in
// whole cents.
TEST(FEGLIPrintCoupleTest, TheMonthlyPremiumOfAnExactHalfCentGoesToTheEvenCent)
{
    auto h = MakeFederalCouple();
    TRetireCalcs& calcs = *h->Calcs;
    TPensionConfig& config = Config().Get<TPensionConfig>();
    const TFEGLIYearsDisplayMethod saved = config.FEGLIYearDisplayMethod;
    config.FEGLIYearDisplayMethod = fydmPerPaycheck;
    int halves = 0;
    for (int pay = 1500; pay <= 1700; pay += 13) {
        ElectBasic(calcs.Client(), 1);
        TFEGLIClass& f = TdmFEGLIPrint::FederalAccountOf(calcs.Client())->FEGLI();
        f.Salary = Currency(pay);
        f.OptionBCoverage = true;
        f.OptionBMultiplier = 1;
        f.OptionCCoverage = true;
        f.OptionCMultiplier = 1;
        TdmFEGLIPrint print(calcs);
        print.BeforePrint();
        const TJITPipeline& years = *print.Pipeline(QStringLiteral("plFEGLIYears"));
        ASSERT_GT(years.RecordCount(), 0);
        const std::int64_t biweekly = years.Value(0, QStringLiteral("BiWeeklyPremium")).value<Currency>().Raw() / 100;
        const std::int64_t twelfths = biweekly * 26;
        std::int64_t cents = twelfths / 12;
        const std::int64_t rest = twelfths % 12;
        if (rest == 6)
            ++halves;
        if (rest > 6 || (rest == 6 && cents % 2 != 0))
            ++cents;
        EXPECT_EQ(years.Value(0, QStringLiteral("MonthlyPremium")).value<Currency>(), Currency::FromRaw(cents * 100))
            << pay << ": bi-weekly " << biweekly;
    }
    config.FEGLIYearDisplayMethod = saved;
    EXPECT_GT(halves, 0) << "no pay gave an exact half";
}
