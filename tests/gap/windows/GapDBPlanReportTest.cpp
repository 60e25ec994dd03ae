// The defined-benefit plan report of the Gap Analysis: the stored single
// teacher's state teachers' plan, offered on the Calculations page exactly
// while the plan prints a description, and printed through the print window.

#include "GapPdfPrint.h"
#include "GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/windows/DBPlanReport.h"
#include "gap/windows/FederalCalcs.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DBPlanExtras.h"

#include <QTemporaryDir>

namespace {

class GapDBPlanReportTest : public GapWindowTest
{
protected:
    void SetUp() override
    {
        GapWindowTest::SetUp();
        const int teacher = AddClient("Moss", "Ann", "");
        StoreSingleTeacher(DB(), teacher);
        FreeDmMaster();
        dmMaster().LoadFile(teacher);
    }
    // The window on its Calculations page, where it prints from; the
    // teacher's plan printing flag put back afterwards.
    TfrmGapAnalysis& OpenForPrint()
    {
        TfrmGapAnalysis& w = Open();
        w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
        EXPECT_NE(dynamic_cast<TframeFederalCalcs*>(w.ActivePage()), nullptr);
        const TDBAccount* act = w.RetireCalcs().Client().DBAct();
        EXPECT_NE(act, nullptr);
        Plan = act ? act->DBPlan() : nullptr;
        EXPECT_NE(Plan, nullptr);
        if (Plan)
            Saved.Assign(*Plan->Printing);
        return w;
    }
    void TearDown() override
    {
        if (Plan)
            Plan->Printing->Assign(Saved);
        GapWindowTest::TearDown();
    }
    TZARQReportEnabled Enabled(TfrmGapAnalysis& aWindow)
    {
        QString name;
        return aWindow.GetEnableReport(QStringLiteral("PENSION"), QStringLiteral("Gap Analysis Reports"), name,
                                       {QStringLiteral("DBPlanReport")});
    }

    const TDBPlan* Plan = nullptr;
    TDBPrintingCfg Saved;
};

} // namespace

TEST_F(GapDBPlanReportTest, OfferedOnlyWhileThePlanPrintsADescription)
{
    TfrmGapAnalysis& w = OpenForPrint();
    ASSERT_NE(Plan, nullptr);
    EXPECT_EQ(Plan->PlanID, SampleTeacherPlanID);
    Plan->Printing->Active = false;
    EXPECT_EQ(Enabled(w), treFalse);
    EXPECT_TRUE(!w.DBPlanReport() || w.DBPlanReport()->AccountCount() == 0);
    Plan->Printing->Active = true;
    EXPECT_EQ(Enabled(w), treTrue);
    ASSERT_NE(w.DBPlanReport(), nullptr);
    EXPECT_EQ(w.DBPlanReport()->AccountCount(), 1);
    // Refused again, the report holds nothing for the print's data pass.
    Plan->Printing->Active = false;
    EXPECT_EQ(Enabled(w), treFalse);
    EXPECT_EQ(w.DBPlanReport()->AccountCount(), 0);
    QStringList statuses;
    w.BeforePrint(nullptr, [&statuses](const QString& aText) { statuses << aText; }, [] { return false; }, {});
    EXPECT_FALSE(statuses.contains(QStringLiteral("Updating Data: DB Plan Report"))) << statuses.join('\n').toStdString();

    // Without a defined-benefit plan there is nothing to describe (the
    // teacher's plan and its settings go with her account).
    Plan->Printing->Assign(Saved);
    Plan = nullptr;
    w.RetireCalcs().Client().SetPlanID(Sample401kPlanID);
    EXPECT_EQ(Enabled(w), treFalse);
    EXPECT_EQ(w.DBPlanReport()->AccountCount(), 0);
}

TEST_F(GapDBPlanReportTest, TheTeachersPlanReportPrintsHerOwnValuesAndTheDisclaimer)
{
    TfrmGapAnalysis& w = OpenForPrint();
    ASSERT_NE(Plan, nullptr);
    TDBPrintingCfg& printing = *Plan->Printing;
    printing.Active = true;
    TDBPrintItemCfg& preamble = printing.Items[static_cast<std::size_t>(pritPayoutPreamble)];
    preamble.PrintOption = 1;
    preamble.CustomText = QStringLiteral("Retiring at {!RetireAge:.0f} with {!RetireYOS:.0f} years of service.");
    ASSERT_EQ(Enabled(w), treTrue);
    // The data pass prepares the plan report after the pages, before the report data.
    QStringList statuses;
    ASSERT_TRUE(w.PreparePrint());
    w.BeforePrint(nullptr, [&statuses](const QString& aText) { statuses << aText; }, [] { return false; }, {});
    const qsizetype plan = statuses.indexOf(QStringLiteral("Updating Data: DB Plan Report"));
    ASSERT_GE(plan, 0) << statuses.join('\n').toStdString();
    EXPECT_EQ(statuses.indexOf(QStringLiteral("Updating Data: Report Data")), plan + 1);

    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    QTemporaryDir out;
    const QString text = GapPrintToPdf(w, {"2120"}, out.filePath("gap-db-plan-report.pdf")).join('\n');
    // pdftotext joins "fi" and "fl" into their ligatures.
    const QString flat = QString(text)
                             .replace(QChar(0xFB01), QLatin1String("fi"))
                             .replace(QChar(0xFB02), QLatin1String("fl"))
                             .simplified();
    for (const char* expected : {"Defined Benefit Plan Report", "Model State Teachers' Retirement Plan",
                                 "Retiring at 64 with 30 years of service.",
                                 "Final Average Salary is calculated using the member's three highest years",
                                 "Pension plan information and analyses are deemed reliable"})
        EXPECT_TRUE(flat.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("highlight"))) << text.toStdString();
}
