// The Quick Gap's life insurance comparison printed through the print
// window: its chart is drawn by the page as the report prints.

#include "GapPdfPrint.h"
#include "GapWindowFixture.h"

#include "engine/income/LifeInsAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/windows/QuickGap.h"

#include <QTemporaryDir>
#include <QTest>

// The Quick Gap on the stored federal couple.
class QuickGapLifeInsPrintTest : public GapWindowTest
{
};

TEST_F(QuickGapLifeInsPrintTest, TheComparisonPrintsItsChart)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    auto w = std::make_unique<TfrmQuickGap>();
    ASSERT_TRUE(w->LoadClient());
    QApplication::processEvents();
    // A universal life policy bought at 60: 2,500 a year for 25 years, paying 1,200 a year.
    TLifeInsAct& p = *w->RetireCalcs().LifeInsActs().AddAccount(9);
    p.SetName(QStringLiteral("Universal"));
    p.SetOwner(0);
    p.SetStartEvent(lisOwnersAge);
    p.SetStartAge(60);
    p.PolicyYears().Clear();
    for (int year = 1; year <= 25; ++year) {
        TPolicyYear& y = p.PolicyYears().Add();
        y.FPolicyYear = year;
        y.FPremium = Currency(2500);
        y.FDistribution = Currency(1200);
        y.FDeathBenefitG = Currency(100000);
        y.FDeathBenefitNG = Currency(150000);
        y.FAccumValueNG = Currency(1000 * year);
    }
    p.Calculate();
    // The print makes every page, as the print window's preparation does.
    ASSERT_TRUE(w->PreparePrint());
    QTemporaryDir out;
    const QString file = out.filePath("quickgap-lifeins.pdf");
    const QString text = GapPrintToPdf(*w, {"2091"}, file).join('\n');
    EXPECT_TRUE(text.contains(QLatin1String("Universal"))) << text.toStdString();
    // The chart is drawn as vector text and lines: its axis caption is on the page only when the page drew it.
    EXPECT_TRUE(text.contains(QLatin1String("Policy Owner Age"))) << text.toStdString();
}
