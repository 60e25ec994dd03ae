// The federal retirement facts of the stored federal couple printed from the
// Gap Analysis: the client retires at 62 in December 2026 with 30 years of
// service on a pay of 10,000 a month without raises, so the high-3 average is
// 120,000 and the FERS annuity 1.1 % x 30 x 120,000 = 39,600 a year (5 U.S.C.
// 8415(g)); the spouse has no federal plan and no facts.

#include "../windows/GapPdfPrint.h"
#include "../windows/GapWindowFixture.h"

#include "gap/windows/FederalCalcs.h"

#include <QTemporaryDir>

namespace {

class FederalRetireFactsPrintTest : public GapWindowTest
{
};

} // namespace

TEST_F(FederalRetireFactsPrintTest, TheClientsRetirementFactsPrint)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    TfrmGapAnalysis& w = Open();
    w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
    QApplication::processEvents();
    QTemporaryDir out;
    const QString text =
        GapPrintToPdf(w, {QStringLiteral("2062")}, out.filePath(QStringLiteral("gap-fed-facts.pdf"))).join('\n');
    for (const char* expected : {"Federal Retirement Facts", "Pat", "Retirement Type", "Regular",
                                 "Expected Retirement Date", "Annual Income", "$120,000", "($10,000 monthly)",
                                 "High Average 3 Years", "Years of Service", "30 Years", "62 Years",
                                 "Annual Cost of Living Adjustment (COLA)"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("CSRS Offset"))) << "a FERS employee has no offset";
    EXPECT_FALSE(text.contains(QLatin1String("Sam"))) << "the spouse has no federal plan";
}
