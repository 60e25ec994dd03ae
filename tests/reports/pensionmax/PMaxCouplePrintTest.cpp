// Client and spouse printed together: every person's pages list that
// person's rows only, and a cash-flow page prints only for a person whose
// proceeds are paid out its way.

#include "reports/pensionmax/PMaxCalcsDM.h"
#include "reports/pensionmax/PMaxPrintingDM.h"

#include "PMaxCoupleCase.h"
#include "../../support/PrintedTexts.h"
#include "foundation/routines/FormatRoutines.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportMeasure.h"
#include "platform/report/ReportTemplate.h"
#include "reports/pensionmax/PensionMaxConfig.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct TPrintedPages
{
    // Per page: the report's own lines.
    QList<QStringList> Pages;
    int Matching(const QRegularExpression& aLine, int aPage = -1) const
    {
        int n = 0;
        for (int p = 0; p < Pages.size(); ++p)
            if (aPage < 0 || aPage == p)
                for (const QString& line : Pages[p])
                    n += aLine.match(line.trimmed()).hasMatch() ? 1 : 0;
        return n;
    }
};

struct PMaxCouplePrint : ::testing::Test
{
    void Make(TPM_ManualPayoutMethod aClient, TPM_ManualPayoutMethod aSpouse)
    {
        Couple = MakePMaxBothOnFERSCase(aClient, aSpouse);
        ASSERT_TRUE(Couple.Act) << "both persons have a FERS annuity";
        for (TClientSpouse cs : {csClient, csSpouse})
            ASSERT_TRUE(Couple.Calcs->GetPerson(cs).Options().SelectedOption()) << int(cs);
        Letter = std::make_unique<TdmPMaxPrinting>(*Couple.Calcs, &Config, std::make_shared<TPMaxTestNames>());
        Pages = std::make_unique<TdmPMaxCalcs>(*Couple.Calcs, &Config);
        Pages->OnGetPersonName = [](TClientSpouse aCS) {
            return aCS == csClient ? QStringLiteral("Pat Federal") : QStringLiteral("Sam Federal");
        };
        Letter->PreparePrint(TClientSpouseSet{csClient, csSpouse});
        Pages->PreparePrint(TClientSpouseSet{csClient, csSpouse});
        Letter->AddPipelines(Pipelines);
        Letter->AddReportHooks(Hooks);
        Pages->AddPipelines(Pipelines);
    }
    TPrintedPages Print(const char* aTemplate) const
    {
        const TReportDefinition def =
            ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR) + QString::fromLatin1(aTemplate));
        const TPageArchive archive = TReportGenerator(Pipelines, Hooks).Generate(def);
        TPrintedPages printed;
        for (const TArchivePage& page : archive.Pages)
            printed.Pages << page.Texts();
        return printed;
    }
    // The rows of one person in a year list.
    template <class TList>
    static int RowsOf(const TList& aList, TClientSpouse aCS)
    {
        int n = 0;
        for (int i = 0; i < aList.Count(); ++i)
            n += aList.Items(i).CS == aCS ? 1 : 0;
        return n;
    }

    TFormatLocaleScope Locale{QLocale(QLocale::English, QLocale::UnitedStates)};
    TPensionMaxConfig Config;
    TPMaxCoupleCase Couple;
    std::unique_ptr<TdmPMaxPrinting> Letter;
    std::unique_ptr<TdmPMaxCalcs> Pages;
    TPipelineSet Pipelines;
    TReportHooks Hooks;
};

// A cash-flow row starts with its date, "Dec 2027".
const QRegularExpression YearRow(QStringLiteral("^(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \\d{4}$"));
const QRegularExpression PageHeader(QStringLiteral("^Understanding the Projected Cash Flow$"));

} // namespace

TEST_F(PMaxCouplePrint, EachPersonsCashFlowPageListsThatPersonsYearsOnly)
{
    Make(pmmpmAnnuitizePercentPerYear, pmmpmAnnuitizePercentPerYear);
    const TPMaxAnnuityYears& years = Letter->Pg7YearsAnnuity();
    const int client = RowsOf(years, csClient), spouse = RowsOf(years, csSpouse);
    ASSERT_GT(client, 0);
    ASSERT_GT(spouse, 0);
    ASSERT_NE(client, spouse) << "the fixture tells the persons apart by their years";

    const TPrintedPages printed = Print("PMaxCashFlowAnnuity1197.rpt");
    EXPECT_EQ(printed.Matching(PageHeader), 2);
    // Every year once: the client's pages, then the spouse's.
    EXPECT_EQ(printed.Matching(YearRow), client + spouse);
    int firstSpousePage = -1;
    for (int p = 0; p < printed.Pages.size() && firstSpousePage < 0; ++p)
        if (p > 0 && printed.Matching(PageHeader, p) > 0)
            firstSpousePage = p;
    ASSERT_GT(firstSpousePage, 0);
    int clientRows = 0;
    for (int p = 0; p < firstSpousePage; ++p)
        clientRows += printed.Matching(YearRow, p);
    EXPECT_EQ(clientRows, client);
    // No person's proceeds earn interest: the interest page prints nothing.
    EXPECT_EQ(Print("PMaxCashFlowInterest1196.rpt").Matching(PageHeader), 0);
}

TEST_F(PMaxCouplePrint, TheInterestAndAnnuityPagesPrintForTheirOwnPerson)
{
    Make(pmmpmInterest, pmmpmAnnuitizePercentPerYear);
    const int interest = Letter->Pg7YearsInterest().Count();
    const int annuity = Letter->Pg7YearsAnnuity().Count();
    ASSERT_EQ(RowsOf(Letter->Pg7YearsInterest(), csClient), interest);
    ASSERT_EQ(RowsOf(Letter->Pg7YearsAnnuity(), csSpouse), annuity);

    const TPrintedPages onInterest = Print("PMaxCashFlowInterest1196.rpt");
    EXPECT_EQ(onInterest.Matching(PageHeader), 1);
    EXPECT_EQ(onInterest.Matching(YearRow), interest);
    const TPrintedPages annuitized = Print("PMaxCashFlowAnnuity1197.rpt");
    EXPECT_EQ(annuitized.Matching(PageHeader), 1);
    EXPECT_EQ(annuitized.Matching(YearRow), annuity);
}

TEST_F(PMaxCouplePrint, ListsOfTheLetterAndTheOptionsPageFollowTheirPerson)
{
    Make(pmmpmAnnuitizePercentPerYear, pmmpmAnnuitizePercentPerYear);
    // The objectives are lettered from "a" on each person's page.
    const TPrintedPages rationale = Print("PMaxRationale1191.rpt");
    const QRegularExpression firstObjective(QStringLiteral("Maximize monthly income during retirement"));
    EXPECT_EQ(rationale.Matching(firstObjective), 2);
    EXPECT_EQ(rationale.Matching(QRegularExpression(QStringLiteral("^a\\.?$"))), 2);
    EXPECT_EQ(rationale.Matching(QRegularExpression(QStringLiteral("^h\\.?$"))), 0);

    // The options page: each person's options under its own header.
    const int options = Pages->Pipeline(QStringLiteral("plDBPMOptions"))->RecordCount();
    const QString firstOption = Couple.Calcs->GetPerson(csClient).Options().Items(0).Option2Name;
    const TPrintedPages optionPages = Print("PMaxOptions1369.rpt");
    const QRegularExpression optionRow(QStringLiteral("^") + QRegularExpression::escape(firstOption) + QStringLiteral("$"));
    EXPECT_EQ(optionPages.Matching(optionRow), 2) << options << " option records";
}

namespace {

// The options page reads whole: no heading or figure wider than its box, so
// none runs into its neighbour or loses its first letters.
TEST_F(PMaxCouplePrint, TheOptionsPageTextsFitTheirBoxes)
{
    Make(pmmpmInterest, pmmpmInterest);
    const TReportDefinition def =
        ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR) + QStringLiteral("PMaxOptions1369.rpt"));
    const TPageArchive archive = TReportGenerator(Pipelines, Hooks).Generate(def);
    ASSERT_FALSE(archive.Pages.empty());
    PrintedTexts::TRead read;
    for (const TArchivePage& page : archive.Pages)
        PrintedTexts::ReadPage(page, read);
    EXPECT_TRUE(read.Clipped.isEmpty()) << read.Clipped.join(" | ").toStdString();
    EXPECT_TRUE(read.All.join(QLatin1Char(' ')).contains(QStringLiteral("Insurance")))
        << read.All.join(" | ").toStdString();
}

} // namespace
