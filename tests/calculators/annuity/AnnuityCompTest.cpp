// The Annuity Comparison window over a stored client of the embedded test
// database: the worked funds typed in, saved, reopened and printed.

#include "../CalcWindowTest.h"

#include "calculators/annuity/AnnuityComp.h"
#include "foundation/routines/FormatRoutines.h"
#include "platform/report/PageArchive.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportTemplate.h"

#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class AnnuityCompWindow : public CalcWindowTest<TfrmChildAnnuityComp>
{
protected:
    void TearDown() override
    {
        CalcWindowTest::TearDown();
        TRolloverValues::Instance().SetROActive(false);
    }
    QString Shown(const char* aLabel) const { return Find<QLabel>(aLabel)->text(); }
};

TEST_F(AnnuityCompWindow, WorkedFundsShownSavedReopenedAndPrinted)
{
    Open();
    // A new client's row: the default names, both annuitized, nothing to show yet.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ANNUITYCOMPINFO where CLIENT_ID = %1").arg(FClient)), 1);
    EXPECT_EQ(Find<QLineEdit>("edtName1")->text(), QStringLiteral("Fund #1"));
    EXPECT_TRUE(Find<QRadioButton>("rbAnnuitize2")->isChecked());
    EXPECT_EQ(Shown("lblMonthlyPayout1"), QStringLiteral("N/A"));
    EXPECT_FALSE(FWindow->GetDataChanged());
    EXPECT_FALSE(Find<QPushButton>("btnCopyLumpSum")->isEnabled());

    Type("edtValue1", 100000);
    Type("edtRate1", 6);
    Type("edtTerm1", 10);
    EXPECT_EQ(Shown("lblMonthlyPayout1"), QStringLiteral("$600.00"));
    EXPECT_EQ(Shown("lblTotalPayout1"), QStringLiteral("$72,000.00"));
    EXPECT_EQ(Shown("lblInterestRate1"), QStringLiteral("Unable to Calculate*"));

    Find<QRadioButton>("rbInterestBearing2")->setChecked(true);
    Type("edtValue2", 100000);
    Type("edtRate2", 6);
    Type("edtTerm2", 10);
    EXPECT_EQ(Shown("lblMonthlyPayout2"), QStringLiteral("$1,096.90"));
    EXPECT_EQ(Shown("lblTotalPayout2"), QStringLiteral("$131,628.12"));
    EXPECT_EQ(Shown("lblAnnuityRate2"), QStringLiteral("10.97"));
    EXPECT_EQ(Shown("lblInterestRate2"), QStringLiteral("6.00"));
    EXPECT_TRUE(FWindow->GetDataChanged());
    FWindow->SaveClient();
    EXPECT_FALSE(FWindow->GetDataChanged());

    Open();
    EXPECT_TRUE(Find<QRadioButton>("rbInterestBearing2")->isChecked());
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtRate2")->value(), 6);
    EXPECT_EQ(Find<QSpinBox>("edtTerm1")->value(), 10);
    EXPECT_EQ(Shown("lblMonthlyPayout1"), QStringLiteral("$600.00"));
    EXPECT_EQ(Shown("lblMonthlyPayout2"), QStringLiteral("$1,096.90"));

    // An interest-bearing fund's rate is cut to 12 %.
    Find<QRadioButton>("rbInterestBearing1")->setChecked(true);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtRate1")->value(), 6);
    Find<QRadioButton>("rbAnnuitize1")->setChecked(true);
    Type("edtRate1", 20);
    Find<QRadioButton>("rbInterestBearing1")->setChecked(true);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtRate1")->value(), 12);
    Find<QRadioButton>("rbAnnuitize1")->setChecked(true);
    Type("edtRate1", 6);

    // The Lump Sum Transfer's published values can be copied in.
    TRolloverValues::Instance().UpdateValues(QStringLiteral("Old annuity"), 93000, QStringLiteral("New annuity"), 117410.36);
    TRolloverValues::Instance().SetROActive(true);
    EXPECT_TRUE(Find<QPushButton>("btnCopyLumpSum")->isEnabled());
    FWindow->CopyLumpSumValues();
    EXPECT_EQ(Find<QLineEdit>("edtName2")->text(), QStringLiteral("New annuity"));
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtValue1")->value(), 93000);
    Type("edtValue1", 100000);
    Type("edtValue2", 100000);

    ASSERT_TRUE(FWindow->PreparePrint());
    TPipelineSet pipelines;
    TReportHooks hooks;
    FWindow->GetReportPipelines(pipelines, hooks);
    TReportGenerator generator(pipelines, hooks);
    const TPageArchive archive = generator.Generate(ReportTemplate::ReadFile(
        QStringLiteral(ZARQ_TEMPLATE_DIR) + QStringLiteral("AnnComp1148.rpt"), [](const QString&) { return QColor(0x1f3a5f); }));
    ASSERT_FALSE(archive.Pages.isEmpty());
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    const QString pdf = (keep.isEmpty() ? dir.path() : keep) + QStringLiteral("/AnnComp1148.pdf");
    ReportDevices::WritePdfFile(archive, pdf);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    QStringList texts;
    for (const TArchivePage& p : archive.Pages)
        texts << p.Texts();
    const QString all = texts.join(QLatin1Char('\n'));
    for (const char* expected : {"Annuity Rate Comparison", "Fund Name", "Old annuity", "New annuity", "Annuitized",
                                 "Interest Bearing", "$100,000", "600.00", "72,000.00", "Unable to Calculate*",
                                 "1,096.90", "131,628.12", "10.97", "6%"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected;

    if (!keep.isEmpty()) {
        FWindow->resize(1100, 700);
        FWindow->show();
        QApplication::processEvents();
        EXPECT_TRUE(FWindow->grab().save(QDir(keep).filePath(QStringLiteral("annuity_comparison.png"))));
    }
}

} // namespace
