// The TSP annuity choices and report rows: break-even texts, what is stored
// per person and account, and the report's sections for the federal couple.

#include "../../TestPrinters.h"
#include "../../support/PrintedTexts.h"
#include "../GapReportPages.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/MemIniFile.h"
#include "gap/pension/DBCalcTSPSummaryDM.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "platform/report/ReportPipeline.h"

#include <gtest/gtest.h>

TEST(TSPAnnuityDataTest, BreakEvenTimesReadInYearsAndMonths)
{
    const struct
    {
        int Months;
        const char* Text;
    } cases[] = {{30, "2 years, 6 months"}, {13, "1 year, 1 month"}, {12, "1 year, 0 months"}, {7, "7 months"},
                 {1, "1 month"},           {0, "0 months"},        {-1, "N/A"},             {25, "2 years, 1 month"}};
    for (const auto& c : cases)
        EXPECT_EQ(TdmTSPData::BreakEvenText(c.Months), QLatin1String(c.Text)) << c.Months;
}

TEST(TSPAnnuityDataTest, OnlyChangedEntriesAreStoredAndReadBack)
{
    auto h = MakeFederalCouple();
    TdmTSPData data(*h->Calcs);
    TMemIniFile ini;
    data.SaveData(ini);
    QStringList sections;
    ini.ReadSections(sections);
    EXPECT_TRUE(sections.isEmpty()) << "an untouched entry writes no TSPAnnuityPayout_ section";

    TTSPPayoutData& d = data.GetData(csClient, tspattPreTax);
    d.SetCustomBalance1(0.004);
    EXPECT_FALSE(d.HasData()) << "less than a cent is no change";
    d.SetHasCustomBalance(true);
    d.SetCustomBalance1(250000);
    d.SetHasCustomPurchaseDate(true);
    d.SetCustomPurchaseDate(SampleDate(2030, 6, 30));
    EXPECT_TRUE(d.HasData());
    data.SaveData(ini);
    ini.ReadSections(sections);
    EXPECT_EQ(sections, QStringList{QStringLiteral("TSPAnnuityPayout_0_1")});

    TdmTSPData again(*h->Calcs);
    again.GetData(csSpouse, tspattRoth).SetHasCustomBalance(true);
    again.LoadData(ini);
    const TTSPPayoutData& back = again.GetData(csClient, tspattPreTax);
    EXPECT_TRUE(back.HasCustomBalance());
    EXPECT_DOUBLE_EQ(back.CustomBalance1(), 250000);
    EXPECT_TRUE(back.HasCustomPurchaseDate());
    EXPECT_EQ(back.CustomPurchaseDate(), SampleDate(2030, 6, 30));
    // A missing section restores the defaults and leaves nothing to store.
    const TTSPPayoutData& spouse = again.GetData(csSpouse, tspattRoth);
    EXPECT_FALSE(spouse.HasCustomBalance());
    EXPECT_FALSE(spouse.HasData());
}

TEST(TSPAnnuityDataTest, GroupIndexesCountTheirLevelAndEveryLevelBelow)
{
    TTSPReportItems items;
    items.IncGroupIdx(tgit1);
    items.AddHeader(QStringLiteral("H"));
    items.IncGroupIdx(tgit2);
    items.AddSubHeader(QStringLiteral("S"));
    items.IncGroupIdx(tgit3);
    items.Add(trit2x4ClmData);
    const std::array<int, 3> expected[] = {{1, 1, 1}, {1, 2, 2}, {1, 2, 3}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(items.Items(i).GroupIndexes, expected[i]) << i;
    items.Clear();
    items.Add(tritHeader);
    EXPECT_EQ(items.Items(0).GroupIndexes, (std::array<int, 3>{0, 0, 0}));
}

TEST(TSPAnnuityDataTest, TheCouplesReportPrintsEachFederalPersonsAccountsRothFirst)
{
    auto h = MakeFederalCouple();
    TRetireCalcs& calcs = *h->Calcs;
    calcs.Calculate();
    TdmTSPData data(calcs);
    data.OnGetPersonName = [](TClientSpouse aCS) { return aCS == csSpouse ? QString() : QStringLiteral("Pat"); };
    data.BeforePrint();
    // Only the client is federal, with no active Roth account: one section.
    ASSERT_EQ(data.PrintCount(), 1);
    const TJITPipeline& annuities = *data.Pipeline(QStringLiteral("plTSPAnnuities"));
    const TJITPipeline& rows = *data.Pipeline(QStringLiteral("plTSPAnnuityOptions"));
    EXPECT_EQ(annuities.RecordCount(), 1);
    EXPECT_EQ(rows.RecordCount(), data.ReportItems().Count());
    EXPECT_EQ(annuities.Value(0, QStringLiteral("AccountOwner")).toString(), QStringLiteral("Pat"));
    EXPECT_EQ(annuities.Value(0, QStringLiteral("accounttype")).toString(), QStringLiteral("Pre-Tax Account"));
    EXPECT_TRUE(annuities.Value(0, QStringLiteral("PurchaseAtRetirement")).toBool());
    EXPECT_EQ(annuities.Value(0, QStringLiteral("ClientsAge")).toInt(), 62);
    // 300,000 and the agency's automatic 1 % of the last paycheck (the projection tests' figure).
    EXPECT_DOUBLE_EQ(annuities.Value(0, QStringLiteral("Balance")).toDouble(), 300100.0);
    EXPECT_FALSE(annuities.Value(0, QStringLiteral("IsCustomBalance")).toBool());
    // The shipped factor table has no cash refund key rows: that option is not offered.
    EXPECT_EQ(annuities.Value(0, QStringLiteral("PayoutOption1B_Value")).toString(), QStringLiteral("N/A"));
    EXPECT_EQ(annuities.Value(0, QStringLiteral("PayoutOption1B_BET")).toString(), QStringLiteral("N/A"));
    EXPECT_NE(annuities.Value(0, QStringLiteral("PayoutOption1A_Value")).toString(), QStringLiteral("N/A"));
    EXPECT_TRUE(annuities.Value(1, QStringLiteral("Balance")).isNull());
    EXPECT_TRUE(annuities.Value(0, QStringLiteral("NoSuchField")).isNull());
    EXPECT_TRUE(annuities.Value(0, QStringLiteral("AnnuityCOLANote")).toString().contains(QLatin1String("2% per year")));

    EXPECT_EQ(rows.Value(0, QStringLiteral("Caption")).toString(),
              QStringLiteral("Annuity Payout Analysis for Pat's %1 Pre-Tax Account").arg(calcs.Settings().TSPActName()));
    EXPECT_EQ(rows.Value(0, QStringLiteral("RecType")).toInt(), int(tritHeader));
    const QString footnote = rows.Value(0, QStringLiteral("Footnote")).toString();
    EXPECT_TRUE(footnote.startsWith(QLatin1String("{\\rtf"))) << footnote.left(40).toStdString();
    EXPECT_TRUE(footnote.contains(QLatin1String("Increases cannot exceed 3% per year")));
    EXPECT_TRUE(rows.Value(rows.RecordCount(), QStringLiteral("Caption")).isNull());

    // A custom date moves the purchase; the report says it is not at retirement.
    TTSPPayoutData& d = data.GetData(csClient, tspattPreTax);
    d.SetHasCustomPurchaseDate(true);
    d.SetCustomPurchaseDate(SampleDate(2028, 12, 31));
    d.SetHasCustomBalance(true);
    d.SetCustomBalance1(200000);
    data.BeforePrint();
    ASSERT_EQ(data.PrintCount(), 1);
    EXPECT_FALSE(annuities.Value(0, QStringLiteral("PurchaseAtRetirement")).toBool());
    EXPECT_EQ(annuities.Value(0, QStringLiteral("ClientsAge")).toInt(), 64);
    EXPECT_DOUBLE_EQ(annuities.Value(0, QStringLiteral("Balance")).toDouble(), 200000.0);

    // With the spouse federal too, each has a section, the client first.
    calcs.Spouse().SetPlanID(FERS_ID);
    calcs.Calculate();
    data.BeforePrint();
    ASSERT_EQ(data.PrintCount(), 2);
    EXPECT_EQ(annuities.Value(1, QStringLiteral("AccountOwner")).toString(), QStringLiteral("Spouse"));
}

TEST(TSPAnnuityDataTest, WithoutASpouseTheSpousesAgeReadsNA)
{
    auto h = MakeFederalCouple();
    TRetireCalcs& calcs = *h->Calcs;
    // A single client: no spouse and no spouse's date of birth.
    calcs.SetHasSpouse(false);
    calcs.Client().InvalidateSpouseDOB();
    calcs.Calculate();
    TdmTSPData data(calcs);
    data.OnGetPersonName = [](TClientSpouse) { return QStringLiteral("Pat"); };
    data.BeforePrint();
    ASSERT_EQ(data.PrintCount(), 1);
    const TJITPipeline& annuities = *data.Pipeline(QStringLiteral("plTSPAnnuities"));
    EXPECT_EQ(annuities.Value(0, QStringLiteral("SpousesAge")).toString(), QStringLiteral("N/A"));
    EXPECT_EQ(annuities.Value(0, QStringLiteral("ClientsAge")).toInt(), 62);
    int spouseRows = 0;
    for (int i = 0; i < data.ReportItems().Count(); ++i) {
        const TTSPReportItem& item = data.ReportItems().Items(i);
        if (item.Caption2 == QLatin1String("Spouse's Age")) {
            ++spouseRows;
            EXPECT_EQ(item.Value2, QStringLiteral("N/A"));
        }
    }
    EXPECT_EQ(spouseRows, 1);
}

// The printed payout page shows each of its captions whole: the four column
// titles over the monthly incomes and break-even times, not cut at their
// column's left edge and read as one run with the next.
TEST(TSPAnnuityDataTest, ThePrintedPageShowsEveryCaptionWhole)
{
    auto h = MakeFederalCouple();
    TRetireCalcs& calcs = *h->Calcs;
    calcs.Calculate();
    TdmTSPData data(calcs);
    data.OnGetPersonName = [](TClientSpouse) { return QStringLiteral("Pat"); };
    data.BeforePrint();
    ASSERT_EQ(data.PrintCount(), 1);
    TPipelineSet pipes;
    TReportHooks hooks;
    data.AddPipelines(pipes);
    const TPageArchive archive = GapReportPages(2060, pipes, hooks);
    ASSERT_GE(archive.PageCount(), 1);
    PrintedTexts::TRead read;
    for (const TArchivePage& page : archive.Pages)
        PrintedTexts::ReadPage(page, read);
    EXPECT_TRUE(read.Clipped.isEmpty()) << read.Clipped.join('|').toStdString();
    EXPECT_EQ(read.All.count(QStringLiteral("Monthly Income")), 2) << read.All.join('|').toStdString();
    EXPECT_EQ(read.All.count(QStringLiteral("Break Even Time")), 2);
}

// The printed page's headings over the survivor annuities are the module's
// own rows, word for word, once for each account printed.
TEST(TSPAnnuityDataTest, ThePrintedSurvivorHeadingsAreTheModulesRows)
{
    auto h = MakeFederalCouple();
    TRetireCalcs& calcs = *h->Calcs;
    calcs.Spouse().SetPlanID(FERS_ID);
    calcs.Calculate();
    TdmTSPData data(calcs);
    data.OnGetPersonName = [](TClientSpouse aCS) { return aCS == csClient ? QStringLiteral("Pat") : QStringLiteral("Lee"); };
    data.BeforePrint();
    ASSERT_EQ(data.PrintCount(), 2);
    QStringList headings;
    for (int i = 0; i < data.ReportItems().Count(); ++i)
        if (data.ReportItems().Items(i).ItemType == tritSubHeader2)
            headings << data.ReportItems().Items(i).Caption;
    EXPECT_EQ(headings, (QStringList{"Single Join Life with Spouse", "Single Join Life with Survivor",
                                     "Single Join Life with Spouse", "Single Join Life with Survivor"}));

    TPipelineSet pipes;
    TReportHooks hooks;
    data.AddPipelines(pipes);
    const TPageArchive archive = GapReportPages(2060, pipes, hooks);
    ASSERT_EQ(archive.PageCount(), 2);
    for (const TArchivePage& page : archive.Pages) {
        PrintedTexts::TRead read;
        PrintedTexts::ReadPage(page, read);
        for (const QString& heading : {QStringLiteral("Single Join Life with Spouse"), QStringLiteral("Single Join Life with Survivor")})
            EXPECT_EQ(read.All.count(heading), 1) << heading.toStdString() << ": " << read.All.join('|').toStdString();
        EXPECT_FALSE(read.All.contains(QStringLiteral("Joint Life with Spouse")));
        EXPECT_FALSE(read.All.contains(QStringLiteral("Joint Life with Other Survivor")));
        EXPECT_TRUE(read.Clipped.isEmpty()) << read.Clipped.join('|').toStdString();
    }
}
