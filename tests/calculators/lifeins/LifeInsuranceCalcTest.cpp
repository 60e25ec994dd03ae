// The Life Insurance Analysis window over a stored client of the embedded
// test database: defaults, child rows and their clamps, subtotals that follow
// the edits, save and reload, and the report to PDF.

#include "../../database/access/ClientDBFixture.h"

#include "calculators/lifeins/LifeInsCalculator.h"
#include "calculators/lifeins/LifeInsuranceCalc.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"
#include "platform/report/PageArchive.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportTemplate.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using DateTime::EncodeDate;

class LifeInsWindow : public ClientDBTest
{
protected:
    Clock::TFixedClock FClock{EncodeDate(2026, 1, 15)};
    int FClient = 0;
    TLifeInsClientSource FSource;
    std::unique_ptr<TfrmLifeInsuranceNeeds> FWindow;

    void SetUp() override
    {
        ClientDBTest::SetUp();
        FClient = AddClient(QStringLiteral("Insured"));
        FSource.DB = &DB();
        FSource.ClientID = [this] { return FClient; };
    }
    void TearDown() override
    {
        FWindow.reset();
        ClientDBTest::TearDown();
    }
    TframeLifeInsNeeds& Open()
    {
        FWindow = std::make_unique<TfrmLifeInsuranceNeeds>(nullptr, &FSource);
        EXPECT_TRUE(FWindow->LoadClient());
        return FWindow->Frame();
    }
    // The amount as shown, less the user's currency symbol; negatives as "-".
    static QString Amount(const QLabel* aLabel)
    {
        QString t = aLabel->text().remove(QLatin1Char('$')).trimmed();
        if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')')))
            t = QLatin1Char('-') + t.mid(1, t.size() - 2);
        return t;
    }
};

TEST_F(LifeInsWindow, NewClientShowsTheDefaultIncomeNeed)
{
    TframeLifeInsNeeds& f = Open();
    EXPECT_DOUBLE_EQ(f.curAfterTaxROR->value(), 4);
    EXPECT_DOUBLE_EQ(f.curAnnualAfterTaxIncomeNeeded->value(), 60000);
    EXPECT_EQ(f.spnNumYearsIncomeNeeded->value(), 5);
    EXPECT_DOUBLE_EQ(f.curAnnualIncomeCOLA->value(), 3);
    EXPECT_EQ(f.spnNumChildren->value(), 0);
    EXPECT_EQ(f.spnCollegeCOLA->value(), 7);
    EXPECT_FALSE(f.lliNoCollegeFunding->isHidden());
    // 60,000 for 5 years rising 3 % at 4 %: 294,285.98.
    EXPECT_EQ(Amount(f.liSubTotalIncomeNeeded), QStringLiteral("294,286"));
    EXPECT_EQ(Amount(f.lliTotalInsurance), QStringLiteral("294,286"));
    EXPECT_FALSE(FWindow->GetDataChanged());
}

TEST_F(LifeInsWindow, SubtotalsFollowEveryEditAndAssetsMayMakeItNegative)
{
    TframeLifeInsNeeds& f = Open();
    f.curFuneralCosts->setValue(12000);
    f.curMortgageBalance->setValue(150000);
    EXPECT_TRUE(FWindow->GetDataChanged());
    EXPECT_EQ(Amount(f.liSubTotalFinalExepnses), QStringLiteral("12,000"));
    EXPECT_EQ(Amount(f.liSubTotalDebt), QStringLiteral("150,000"));
    EXPECT_EQ(Amount(f.lliTotalInsurance), QStringLiteral("456,286"));
    f.curCurrLifeInsurace->setValue(500000);
    EXPECT_EQ(Amount(f.lliSubTotalCurrAssets), QStringLiteral("-500,000"));
    EXPECT_EQ(Amount(f.lliTotalInsurance), QStringLiteral("-43,714"));
}

TEST_F(LifeInsWindow, ChildRowsAreAddedNamedAndPriced)
{
    TframeLifeInsNeeds& f = Open();
    f.spnNumChildren->setValue(2);
    ASSERT_EQ(f.ChildRowCount(), 2);
    EXPECT_EQ(f.ChildRow(0).Name(), QStringLiteral("Child #1"));
    EXPECT_EQ(f.ChildRow(1).Name(), QStringLiteral("Child #2"));
    EXPECT_EQ(f.ChildRow(0).DOB(), EncodeDate(2000, 1, 1));
    EXPECT_EQ(f.ChildRow(0).CollegeAge(), 18);
    EXPECT_EQ(f.ChildRow(0).Years(), 4);
    EXPECT_EQ(f.ChildRow(0).Costs(), Currency());
    EXPECT_TRUE(f.lliNoCollegeFunding->isHidden());

    // 8 years before college at 20,000, costs rising 7 %: 104,866.98.
    f.ChildRow(0).SetDOB(EncodeDate(2015, 6, 1));
    f.ChildRow(0).SetCosts(Currency(20000));
    EXPECT_EQ(f.ChildRow(0).InsNeeded(), Currency(104866.98));
    EXPECT_EQ(Amount(f.ChildRow(0).InsNeededLbl), QStringLiteral("104,867"));
    EXPECT_EQ(Amount(f.liSubTotalCollege), QStringLiteral("104,867"));

    f.spnNumChildren->setValue(1);
    EXPECT_EQ(f.ChildRowCount(), 1);
    f.ChildRow(0).SetName(QStringLiteral("child #2"));
    f.spnNumChildren->setValue(2);
    EXPECT_EQ(f.ChildRow(1).Name(), QStringLiteral("Child #3"));
}

TEST_F(LifeInsWindow, StoredValuesAreClampedOnLoad)
{
    TframeLifeInsNeeds& f = Open();
    TMemIniFile ini;
    ini.SetStrings({QStringLiteral("[Colleges]"), QStringLiteral("ChlidCount=1"), QStringLiteral("AnnualInc=7"),
                    QStringLiteral("[College0]"), QStringLiteral("StartAge=5"), QStringLiteral("Years=25"),
                    QStringLiteral("Cost=2000000"), QStringLiteral("DOB=10000")});
    f.LoadData(ini);
    ASSERT_EQ(f.ChildRowCount(), 1);
    EXPECT_EQ(f.ChildRow(0).CollegeAge(), 10);
    EXPECT_EQ(f.ChildRow(0).Years(), 19);
    EXPECT_EQ(f.ChildRow(0).Costs(), Currency(999999));
    EXPECT_EQ(f.ChildRow(0).DOB(), EncodeDate(1960, 1, 1));
    EXPECT_EQ(f.ChildRow(0).Name(), QStringLiteral("Child #1"));
}

TEST_F(LifeInsWindow, SavedAndReopenedEveryValueIsBack)
{
    {
        TframeLifeInsNeeds& f = Open();
        f.curAfterTaxROR->setValue(4.5);
        f.curEstateTaxes->setValue(2500);
        f.curOtherDebts->setValue(800);
        f.spnNumChildren->setValue(2);
        f.spnCollegeCOLA->setValue(6);
        f.ChildRow(1).SetName(QStringLiteral("Maya"));
        f.ChildRow(1).SetDOB(EncodeDate(2012, 3, 4));
        f.ChildRow(1).SetCollegeAge(19);
        f.ChildRow(1).SetYears(5);
        f.ChildRow(1).SetCosts(Currency(31000));
        f.spnNumYearsIncomeNeeded->setValue(12);
        f.curLiquidAssets->setValue(45000);
        FWindow->SaveClient();
        EXPECT_FALSE(FWindow->GetDataChanged());
        FWindow->SaveClient(); // a second save replaces the row
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from LifeInsNeedInfo where Client_Id = %1").arg(FClient)), 1);
    TframeLifeInsNeeds& f = Open();
    EXPECT_DOUBLE_EQ(f.curAfterTaxROR->value(), 4.5);
    EXPECT_DOUBLE_EQ(f.curEstateTaxes->value(), 2500);
    EXPECT_DOUBLE_EQ(f.curOtherDebts->value(), 800);
    EXPECT_EQ(f.spnCollegeCOLA->value(), 6);
    ASSERT_EQ(f.ChildRowCount(), 2);
    EXPECT_EQ(f.ChildRow(0).Name(), QStringLiteral("Child #1"));
    EXPECT_EQ(f.ChildRow(1).Name(), QStringLiteral("Maya"));
    EXPECT_EQ(f.ChildRow(1).DOB(), EncodeDate(2012, 3, 4));
    EXPECT_EQ(f.ChildRow(1).CollegeAge(), 19);
    EXPECT_EQ(f.ChildRow(1).Years(), 5);
    EXPECT_EQ(f.ChildRow(1).Costs(), Currency(31000));
    EXPECT_EQ(f.spnNumYearsIncomeNeeded->value(), 12);
    EXPECT_DOUBLE_EQ(f.curLiquidAssets->value(), 45000);
    EXPECT_FALSE(FWindow->GetDataChanged());
}

TEST_F(LifeInsWindow, ReportDataAndPdf)
{
    TframeLifeInsNeeds& f = Open();
    TPipelineSet pipelines;
    TReportHooks hooks;
    FWindow->GetReportPipelines(pipelines, hooks);
    const TDataPipeline* values = pipelines.Find(QStringLiteral("plLINValues"));
    const TDataPipeline* children = pipelines.Find(QStringLiteral("plLINColleges"));
    ASSERT_NE(values, nullptr);
    ASSERT_NE(children, nullptr);

    ASSERT_TRUE(FWindow->PreparePrint());
    EXPECT_EQ(values->RecordCount(), 19); // six headings, 13 value lines
    EXPECT_EQ(children->RecordCount(), 0);
    EXPECT_FALSE(values->Value(0, QStringLiteral("ShowCategorySubTotal")).toBool());
    EXPECT_TRUE(values->Value(2, QStringLiteral("ShowCategorySubTotal")).toBool());

    f.spnNumChildren->setValue(2);
    f.ChildRow(0).SetDOB(EncodeDate(2015, 6, 1));
    f.ChildRow(0).SetCosts(Currency(20000));
    f.ChildRow(1).SetName(QStringLiteral("Maya"));
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        FWindow->show();
        FWindow->grab().save(dir + QStringLiteral("/lifeins-window.png"));
    }
    ASSERT_TRUE(FWindow->PreparePrint());
    EXPECT_EQ(values->RecordCount(), 20);
    EXPECT_EQ(children->RecordCount(), 2);
    EXPECT_EQ(children->Value(1, QStringLiteral("name")).toString(), QStringLiteral("Maya"));
    EXPECT_DOUBLE_EQ(children->Value(0, QStringLiteral("lifeinsneeded")).toDouble(), 104866.98);
    EXPECT_FALSE(children->Value(0, QStringLiteral("NoSuchField")).isValid());
    QString reportName;
    EXPECT_EQ(FWindow->GetEnableReport(QStringLiteral("lifeneeds"), {}, reportName, {}), treTrue);
    EXPECT_EQ(FWindow->GetEnableReport(QStringLiteral("RMD"), {}, reportName, {}), treUnassigned);

    const TReportDefinition def = ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR "LifeNeeds1317.rpt"),
                                                           [](const QString&) { return QColor(0x1f3a5f); });
    TReportGenerator generator(pipelines);
    const TPageArchive archive = generator.Generate(def);
    ASSERT_FALSE(archive.Pages.isEmpty());
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    const QString pdf = (keep.isEmpty() ? dir.path() : keep) + QStringLiteral("/LifeNeeds1317.pdf");
    ReportDevices::WritePdfFile(archive, pdf);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    QStringList texts;
    for (const TArchivePage& p : archive.Pages)
        texts << p.Texts();
    const QString all = texts.join(QLatin1Char('\n'));
    for (const char* expected : {"Final Expenses", "College Funding", "Income Needed", "Annual Increase in College",
                                 "Maya", "Child #1", "104,867", "Total Recommended Insurance", "399,153"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected;
}

} // namespace
