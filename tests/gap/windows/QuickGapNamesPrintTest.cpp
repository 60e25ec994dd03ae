// The Quick Gap names the persons of its analysis as the client's record
// does, so the printed texts say "Pat", not "Client".

#include "GapPdfPrint.h"
#include "GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/windows/QuickGap.h"

#include <QTemporaryDir>

// The Quick Gap on the stored federal couple, Pat and Sam.
class QuickGapNamesPrintTest : public GapWindowTest
{
};

TEST_F(QuickGapNamesPrintTest, TheRetirementSolutionsTextsNameThePersons)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    auto w = std::make_unique<TfrmQuickGap>();
    ASSERT_TRUE(w->LoadClient());
    QApplication::processEvents();
    EXPECT_EQ(w->RetireCalcs().Client().FirstName(), QStringLiteral("Pat"));
    EXPECT_EQ(w->RetireCalcs().Spouse().FirstName(), QStringLiteral("Sam"));
    ASSERT_TRUE(w->PreparePrint());
    QTemporaryDir out;
    const QString text = GapPrintToPdf(*w, {"1670"}, out.filePath("quickgap-solutions.pdf")).join(' ').simplified();
    EXPECT_TRUE(text.contains(QLatin1String("This illustration estimates that Pat needed an additional")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("These calculations assumed Pat lived to age"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("that Client needed"))) << text.toStdString();
}
