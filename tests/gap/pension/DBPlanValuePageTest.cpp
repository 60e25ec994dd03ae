// The DB Plan Value page as the adviser reaches it: the single teacher stored
// as a client, the Gap Analysis opened on it, the page chosen on the
// Calculations page, shown and printed through the print window to PDF.

#include "../windows/GapPdfPrint.h"
#include "../windows/GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/pension/DBCalcDBPlanValue.h"
#include "gap/windows/FederalCalcs.h"
#include "gap/windows/GapAnalysisPrinting.h"
#include "ui/foundation/ImageRoutines.h"

#include <QTemporaryDir>

namespace {

class DBPlanValuePageTest : public GapWindowTest
{
protected:
    void OpenOn(void (*aStore)(TDBAccess&, int), const char* aLast, const char* aFirst)
    {
        const int id = AddClient(aLast, aFirst, "");
        aStore(DBAccess(), id);
        dmMaster().LoadFile(id);
    }
    TfrmDBCalcDBPlanValue* OpenPage()
    {
        TfrmGapAnalysis& w = Open();
        w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
        Calcs = dynamic_cast<TframeFederalCalcs*>(w.ActivePage());
        if (!Calcs)
            return nullptr;
        Calcs->SelectCalcPageLink(QStringLiteral("DB Plan Value"));
        QApplication::processEvents();
        return dynamic_cast<TfrmDBCalcDBPlanValue*>(Calcs->ActiveCalculator());
    }
    TframeFederalCalcs* Calcs = nullptr;
    QTemporaryDir Out;
};

} // namespace

TEST_F(DBPlanValuePageTest, TheTeachersPensionInMoney)
{
    OpenOn(StoreSingleTeacher, "Reed", "Tess");
    TfrmDBCalcDBPlanValue* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ErrorText(), QString());
    EXPECT_FALSE(page->Dirty());
    // The hand-worked total of the teacher's pension to 67 (see DBPlanValueTest).
    EXPECT_TRUE(page->LabelText(QStringLiteral("lblHeaderTotal")).endsWith(QLatin1String("127,296")))
        << page->LabelText(QStringLiteral("lblHeaderTotal")).toStdString();
    EXPECT_EQ(page->LabelText(QStringLiteral("lblTotalDistA")), page->LabelText(QStringLiteral("lblHeaderTotal")));
    EXPECT_EQ(page->LabelText(QStringLiteral("lblLifeExpectB")), QStringLiteral("72y"));
    EXPECT_EQ(page->LabelText(QStringLiteral("lblROR2")), QStringLiteral("4%"));
    EXPECT_EQ(page->LabelText(QStringLiteral("lblBalance1A")), page->Data().GetBalanceCaption(0, 0));
    EXPECT_FALSE(page->LabelText(QStringLiteral("lblNotes")).isEmpty());
    TCaptureList captures;
    page->GetCapture(captures);
    ASSERT_EQ(captures.size(), 1);
    EXPECT_EQ(captures[0].Description, QStringLiteral("DB Plan Value"));
    EXPECT_FALSE(LoadGlyphFromResource(TfrmDBCalcDBPlanValue::ClassInfo()->ImageName(cis32x32)).isNull());
}

TEST_F(DBPlanValuePageTest, TheTeachersPlanValuePrints)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    OpenOn(StoreSingleTeacher, "Reed", "Tess");
    ASSERT_NE(OpenPage(), nullptr);
    const QString text =
        GapPrintToPdf(*Window, {QStringLiteral("1660")}, Out.filePath(QStringLiteral("gap-db-value.pdf"))).join('\n');
    for (const char* expected : {"DB Plan Value", "Total Lifetime Distribution", "Age You Live To", "127,296", "361,656",
                                 "Retirement Rates of Return", "3%", "5%", "67y", "77y", "Calculation Notes"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
}

// The federal couple's spouse has no plan of her own: the page says so for her.
TEST_F(DBPlanValuePageTest, APersonWithoutADefinedBenefitPlanGetsTheMessage)
{
    TfrmDBCalcDBPlanValue* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Window->RetireCalcs().HasSpouse());
    if (Window->RetireCalcs().Spouse().PensionActType() == pptDB)
        GTEST_SKIP() << "the spouse has a plan";
    page->SetWorkingWith(csSpouse);
    page->UpdateDisplay(pasDisplay);
    EXPECT_EQ(page->ErrorText(), QStringLiteral("This analysis is only available for defined benefit plans."));
    EXPECT_FALSE(page->Dirty());
}

// Pictures of the page for a look by eye; skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(DBPlanValuePageTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    OpenOn(StoreSingleTeacher, "Reed", "Tess");
    TfrmDBCalcDBPlanValue* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Window->resize(1400, 900);
    Window->show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(Window->grab().save(dir + QStringLiteral("/db-plan-value.png")));
}
