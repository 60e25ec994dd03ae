// The Medicare Details page and its report data on a couple whose spouse is
// covered three years after the client: when the page is offered, the
// overview and grid of each display, the export, and the report's fields.

#include "MedicareFixture.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Currency.h"
#include "gap/savings/medicare/DBCalcMedicareDetails.h"
#include "gap/savings/medicare/RetireMedicareDetails.h"
#include "gap/savings/health/DBCalcFedHealthInsCost.h"
#include "gap/savings/health/RetireHealthInsCost.h"
#include "gap/savings/health/RetireHealthInsCostClass.h"
#include "gap/savings/medicare/dmDBCalcMedicare.h"
#include "ui/framework/Skins.h"
#include "ui/framework/BandedGridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

namespace {

class MedicarePageTest : public MedicareCoupleTest
{
protected:
    TfrmDBCalcMedicareDetails& OpenPage()
    {
        Page.reset(dynamic_cast<TfrmDBCalcMedicareDetails*>(
            TfrmDBCalcMedicareDetails::ClassInfo()->Create(nullptr, true, nullptr, Calcs())));
        Page->UpdateDisplay(pasDisplay);
        return *Page;
    }
    void SetDisplay(TRetireMedicareDisplayType aType) { Page->DisplayValuesBox()->setCurrentIndex(aType); }
    // The text of a grid cell of the row of a calendar year.
    QString Cell(int aYear, int aColumn)
    {
        const TMedicareValuesDS& ds = Page->Frame().DataSource();
        for (int r = 0; r < ds.rowCount(); ++r)
            if (ds.data(ds.index(r, TMedicareValuesDS::mcYear), Qt::DisplayRole).toInt() == aYear)
                return ds.data(ds.index(r, aColumn), Qt::DisplayRole).toString();
        return QStringLiteral("<no row>");
    }
    static QString Dollars(double aValue) { return Format(QStringLiteral("%.0m"), {aValue}); }

    std::unique_ptr<TfrmDBCalcMedicareDetails> Page;
};

bool Offered(TRetireCalcs& aCalcs)
{
    return TfrmDBCalcMedicareDetails::ClassInfo()->ShowPage(csClient, pasDisplay, aCalcs);
}

} // namespace

TEST_F(MedicarePageTest, OfferedOnlyForExactlyOneActiveMedicareExpense)
{
    EXPECT_FALSE(Offered(Calcs())) << "no Medicare expense";
    TRetireCustomExpense& e = AddMedicare(1);
    EXPECT_TRUE(Offered(Calcs()));
    e.SetActive(false);
    EXPECT_FALSE(Offered(Calcs())) << "an inactive one";
    e.SetActive(true);
    AddMedicare(2);
    EXPECT_FALSE(Offered(Calcs())) << "two of them";
}

// The 2026 standard Part B premium is $202.90 a month (CMS, "2026 Medicare
// Parts A & B Premiums and Deductibles"; reference/medicare/medicare_yearly.csv);
// with no growth and Part A premium-free, 2030 costs the client 12 x 202.90.
TEST_F(MedicarePageTest, AverageAnnualAndMonthlyDisplaysOfTheCouple)
{
    AddMedicare();
    TfrmDBCalcMedicareDetails& page = OpenPage();
    TframeMedicareDetails& frame = page.Frame();
    ASSERT_NE(frame.Values(), nullptr);
    EXPECT_TRUE(frame.SpouseOverviewShown());
    EXPECT_EQ(frame.OverviewText(csClient, mpB, 0), Dollars(202.90));
    EXPECT_EQ(frame.OverviewText(csClient, mpA, 0), Dollars(0));
    const QString totalClient = frame.OverviewText(csClient, mpTotal, 2);
    const QString totalSpouse = frame.OverviewText(csSpouse, mpTotal, 2);
    EXPECT_EQ(Cell(2030, TMedicareValuesDS::mcClientB), Dollars(202.90));
    // 2032: the spouse is not yet covered; the total is the client's alone.
    EXPECT_EQ(Cell(2032, TMedicareValuesDS::mcSpouseB), QString());
    EXPECT_EQ(Cell(2032, TMedicareValuesDS::mcSpouseTotal), QString());
    EXPECT_EQ(Cell(2032, TMedicareValuesDS::mcTotal), Dollars(202.90));
    EXPECT_EQ(Cell(2034, TMedicareValuesDS::mcTotal), Dollars(2 * 202.90));
    // 2033: covered from March, the spouse's average month is still 202.90.
    EXPECT_EQ(Cell(2033, TMedicareValuesDS::mcSpouseB), Dollars(202.90));

    SetDisplay(rmdtAnnual);
    EXPECT_EQ(frame.DisplayValues(), rmdtAnnual);
    EXPECT_EQ(frame.OverviewHeader(csClient, 0), QStringLiteral("Initial Annual Cost"));
    EXPECT_EQ(frame.OverviewHeader(csSpouse, 1), QStringLiteral("Average Annual Cost"));
    EXPECT_EQ(frame.OverviewText(csClient, mpB, 0), Dollars(12 * 202.90));
    EXPECT_EQ(frame.OverviewText(csClient, mpB, 1), Dollars(12 * 202.90));
    EXPECT_EQ(frame.OverviewText(csClient, mpTotal, 2), totalClient) << "retirement totals are never multiplied";
    EXPECT_EQ(frame.OverviewText(csSpouse, mpTotal, 2), totalSpouse);
    EXPECT_EQ(Cell(2030, TMedicareValuesDS::mcClientB), Dollars(2434.80));
    EXPECT_EQ(Cell(2029, TMedicareValuesDS::mcClientB), Dollars(202.90)) << "December 2029 only";
    EXPECT_EQ(Cell(2033, TMedicareValuesDS::mcSpouseB), Dollars(10 * 202.90)) << "March to December 2033";
    EXPECT_EQ(frame.GridCaption(), QStringLiteral("Annual Medicare Expenses During Retirement"));
    EXPECT_EQ(frame.GridNotation(), QStringLiteral("The grid below displays the projected annual Medicare expenses during retirement"));

    SetDisplay(rmdtMonthly);
    EXPECT_TRUE(frame.Grid().ColumnVisible(TMedicareValuesDS::mcDate));
    EXPECT_FALSE(frame.Grid().ColumnVisible(TMedicareValuesDS::mcYear));
    const TMedicareValuesDS& ds = frame.DataSource();
    ASSERT_GT(ds.rowCount(), 0);
    EXPECT_EQ(ds.data(ds.index(0, TMedicareValuesDS::mcDate), Qt::DisplayRole).toString(), QStringLiteral("Dec 2029"));
    EXPECT_FALSE(frame.Grid().ColumnVisible(TMedicareValuesDS::mcPartBIncome)) << "Part B by tier";

    // Footers are the retirement totals, with or without pennies.
    page.ColumnTotalsBox()->click();
    EXPECT_TRUE(frame.Grid().FooterVisible());
    EXPECT_EQ(frame.Grid().FooterText(TMedicareValuesDS::mcClientTotal), totalClient);
    EXPECT_EQ(frame.Grid().FooterText(TMedicareValuesDS::mcTotal),
              Dollars(frame.Values()->TotalCost().ToDouble()));
    page.PenniesBox()->click();
    EXPECT_EQ(frame.Grid().FooterText(TMedicareValuesDS::mcClientB),
              Format(QStringLiteral("%m"), {frame.Values()->GetTotalPartCost(csClient, mpB).ToDouble()}));

    page.DeactivateCalcs();
    EXPECT_EQ(frame.DataSource().rowCount(), 0) << "the page leaves the rows while it is not shown";
}

TEST_F(MedicarePageTest, WithoutASpouseTheSpousePartsAreHidden)
{
    Calcs().SetHasSpouse(false);
    AddMedicare();
    TfrmDBCalcMedicareDetails& page = OpenPage();
    TframeMedicareDetails& frame = page.Frame();
    EXPECT_FALSE(frame.SpouseOverviewShown());
    EXPECT_FALSE(frame.Grid().BandShown(2)) << "the Spouse band";
    EXPECT_FALSE(frame.Grid().ColumnVisible(TMedicareValuesDS::mcTotal) && frame.Grid().BandShown(3));
    EXPECT_EQ(frame.OverviewText(csClient, mpB, 0), Dollars(202.90));
}

class DesktopOpenRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl& aUrl) { Opened << aUrl; }
};

TEST_F(MedicarePageTest, TheExportedWorkbookOpensThroughTheDesktop)
{
    AddMedicare();
    TfrmDBCalcMedicareDetails& page = OpenPage();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("medicare.xlsx"));
    page.Frame().OnChooseExportFile = [&file](QWidget*, const QString& aTitle) {
        EXPECT_EQ(aTitle, QStringLiteral("Export Medicare Values"));
        return file;
    };
    DesktopOpenRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "Open");
    EXPECT_EQ(page.ExportButton()->text(), QStringLiteral("Export to Spreadsheet File"));
    page.AfterExportBox()->setCurrentIndex(aeaOpenFile);
    EXPECT_EQ(page.ExportGrid(), file);
    page.AfterExportBox()->setCurrentIndex(aeaOpenFolder);
    page.ExportGrid();
    page.Frame().OnChooseExportFile = [](QWidget*, const QString&) { return QString(); };
    EXPECT_EQ(page.ExportGrid(), QString()) << "cancelled";
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(2) == QByteArray("PK")) << "a workbook";
    ASSERT_EQ(recorder.Opened.size(), 2);
    EXPECT_EQ(recorder.Opened[0], QUrl::fromLocalFile(file));
    EXPECT_EQ(recorder.Opened[1], QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
}

TEST_F(MedicarePageTest, ReportDataFollowTheDisplayAndTheCoverage)
{
    TRetireCustomExpense& e = AddMedicare();
    TfrmDBCalcMedicareDetails& page = OpenPage();
    EXPECT_FALSE(page.ReportEnabled({QStringLiteral("Other")}));
    EXPECT_TRUE(page.ReportEnabled({QStringLiteral("Gap_Medicare")}));

    SetDisplay(rmdtAnnual);
    page.PreparePrintData();
    TdmDBCalcMedicare& dm = *page.ReportModule();
    const TJITPipeline* rows = dm.Pipelines().Find(QStringLiteral("plRetireMedicareRows"));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->RecordCount(), e.Medicare()->Annual().Count());
    EXPECT_EQ(dm.ConfigValue(QStringLiteral("annualvalues")).toBool(), true);
    EXPECT_EQ(dm.ConfigValue(QStringLiteral("TotalInitialCostClient")).toString(), Dollars(12 * 202.90));
    EXPECT_EQ(dm.ConfigValue(QStringLiteral("TotalCostClient")).toString(),
              Dollars(e.Medicare()->GetTotalPersonCost(csClient).ToDouble()));
    EXPECT_EQ(dm.OverviewValue(1, QStringLiteral("RowHeader")).toString(), QStringLiteral("Part B"));
    EXPECT_EQ(dm.OverviewValue(1, QStringLiteral("AvgCostClient")).toString(), Dollars(12 * 202.90));
    EXPECT_FALSE(dm.OverviewValue(4, QStringLiteral("RowHeader")).isValid());
    int r2032 = -1;
    for (int r = 0; r < rows->RecordCount(); ++r)
        if (dm.RowValue(r, QStringLiteral("Date")).toString() == QStringLiteral("2032"))
            r2032 = r;
    ASSERT_GE(r2032, 0);
    EXPECT_EQ(dm.RowValue(r2032, QStringLiteral("PartBClient")).toString(), Dollars(2434.80));
    EXPECT_EQ(dm.RowValue(r2032, QStringLiteral("PartBSpouse")).toString(), QString());
    EXPECT_EQ(dm.RowValue(r2032, QStringLiteral("TotalExpense")).toString(), Dollars(2434.80));
    EXPECT_FALSE(dm.RowValue(r2032, QStringLiteral("NoSuchField")).isValid());

    SetDisplay(rmdtMonthly);
    page.PreparePrintData();
    EXPECT_EQ(dm.RowValue(0, QStringLiteral("Date")).toString(), QStringLiteral("Dec 2029"));
    EXPECT_EQ(rows->RecordCount(), e.Medicare()->Monthly().Count());

    e.SetActive(false);
    page.PreparePrintData();
    EXPECT_EQ(rows->RecordCount(), 0) << "an inactive expense prints no rows";
    EXPECT_FALSE(page.ReportEnabled({QStringLiteral("Gap_Medicare")}));

    TdmDBCalcMedicare none;
    none.PreparePrint();
    for (const char* p : {"plRetireMedicareConfig", "plRetireMedicareOverview", "plRetireMedicareRows"})
        EXPECT_EQ(none.Pipelines().Find(QLatin1String(p))->RecordCount(), 0) << p << ": nothing without values";
    EXPECT_FALSE(none.OverviewValue(0, QStringLiteral("InitCostClient")).toString().isEmpty() &&
                 none.ConfigValue(QStringLiteral("TotalCostClient")).isNull());
}

#include "MedicareDetailsPageTest.moc"

// The Medicare and health insurance pages offer their frames for the paper
// trail and go through a skin change showing the same figures.
TEST_F(MedicarePageTest, MedicareAndHealthPagesKeepCapturesThroughASkinChange)
{
    AddMedicare();
    TfrmDBCalcMedicareDetails& medicare = OpenPage();
    std::unique_ptr<TfedDBCalcRetireHealthIns> health(dynamic_cast<TfedDBCalcRetireHealthIns*>(
        TfedDBCalcRetireHealthIns::ClassInfo()->Create(nullptr, true, nullptr, Calcs())));
    ASSERT_NE(health, nullptr);
    health->UpdateDisplay(pasDisplay);
    const struct
    {
        TCaptureList List;
        QWidget* Handle;
        QString Description;
    } cases[] = {
        {[&] { TCaptureList l; medicare.GetCapture(l); return l; }(), &medicare.Frame(), QStringLiteral("Medicare Details")},
        {[&] { TCaptureList l; health->GetCapture(l); return l; }(), &health->Frame(), QStringLiteral("Health Insurance Cost")},
    };
    EXPECT_TRUE(medicare.HasCapture());
    EXPECT_TRUE(health->HasCapture());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Description.toStdString());
        ASSERT_EQ(c.List.size(), 1);
        EXPECT_EQ(c.List[0].Handle.data(), c.Handle);
        EXPECT_EQ(c.List[0].Description, c.Description);
    }

    const QString partB = medicare.Frame().OverviewText(csClient, mpB, 0);
    const QString row2030 = Cell(2030, TMedicareValuesDS::mcClientB);
    ASSERT_NE(row2030, QStringLiteral("<no row>"));
    const int healthRows = health->Frame().Calcs().Years().Count();
    struct TRestore
    {
        ~TRestore() { GetSkinColorMgr().SetSkinName(QStringLiteral("Office2013White")); }
    } restore;
    GetSkinColorMgr().SetUseSkins(true);
    GetSkinColorMgr().SetSkinName(QStringLiteral("Office2013DarkGray"));
    medicare.SkinChanged();
    health->SkinChanged();
    EXPECT_EQ(medicare.Frame().OverviewText(csClient, mpB, 0), partB);
    EXPECT_EQ(Cell(2030, TMedicareValuesDS::mcClientB), row2030);
    EXPECT_EQ(health->Frame().Calcs().Years().Count(), healthRows);
}
