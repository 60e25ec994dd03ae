// The Roth Conversion window over a stored client of the embedded test
// database: the new client's inputs, the worked cases typed into the page,
// the debounces, the storyboard geometry, saving and the reports to PDF.
// Worked figures: 10,000 converted at 25% by an owner under 59 1/2 with the
// tax paid from the conversion, 2,500 / 0.9 = 2,777.78 (IRC 72(t)(1) 10%
// additional tax); 20,000 over an AGI of 100,000 less the 2026 single
// standard deduction of 16,100, on the 2026 single brackets = 4,400.00 federal
// plus 5% state.

#include "../../database/access/ClientDBFixture.h"
#include "../../support/FormRows.h"
#include "../common/TypeDateKeys.h"
#include "../../support/DefaultLocaleScope.h"

#include "calculators/roth_conversion/GL2DCanvas.h"
#include "calculators/roth_conversion/RothCalcsDM.h"
#include "calculators/roth_conversion/RothConversionCalc.h"
#include "calculators/roth_conversion/RothConversionData.h"
#include "calculators/roth_conversion/RothConversionForm.h"
#include "calculators/roth_conversion/RothGridData.h"
#include "foundation/routines/CmdLineRoutines.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/ZARQSidePanels.h"
#include "calculators/roth_conversion/RothOverviewReport.h"
#include "foundation/model/BirthDates.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"
#include "platform/report/PageArchive.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportGraphics.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportTemplate.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QToolButton>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

using DateTime::EncodeDate;

QString ScreenshotDir() { return qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); }

class RothWindow : public ClientDBTest
{
protected:
    Clock::TFixedClock FClock{EncodeDate(2026, 6, 15)};
    int FClient = 0;
    TDateTime FDOB = EncodeDate(1967, 9, 1);
    int FDOBWrites = 0;
    TRothClientSource FSource;
    std::unique_ptr<TfrmCalcRothConversion> FWindow;

    void SetUp() override
    {
        ClientDBTest::SetUp();
        RegisterRothConversionSetup();
        TSetupRothConversion& s = RothConversionSetup();
        s.ShowTaxesPaidBy = false;
        s.ShowConvertBonus = false;
        s.AllowFedAGITaxation = true;
        s.GridShowMonthlyValues = false;
        FClient = AddClient(QStringLiteral("Converter"));
        FSource.DB = &DB();
        FSource.ClientID = [this] { return FClient; };
        FSource.ReadDOB = [this] { return FDOB; };
        FSource.WriteDOB = [this](double aDOB) {
            FDOB = aDOB;
            ++FDOBWrites;
        };
    }
    void TearDown() override
    {
        FWindow.reset();
        ClientDBTest::TearDown();
    }
    TfrmRothConversion& Open()
    {
        FWindow = std::make_unique<TfrmCalcRothConversion>(nullptr, &FSource);
        EXPECT_TRUE(FWindow->LoadClient());
        return FWindow->Page();
    }
    // Sets an editor and waits for the recalculation it leads to (a value
    // that does not change leads to none).
    void Commit(QDoubleSpinBox* aBox, double aValue)
    {
        TfrmRothConversion& p = FWindow->Page();
        const int before = p.RecalcCount();
        const bool changes = aBox->value() != aValue;
        aBox->setValue(aValue);
        QElapsedTimer t;
        t.start();
        while (changes && p.RecalcCount() == before && t.elapsed() < 2000)
            QTest::qWait(5);
        if (!changes)
            QTest::qWait(60); // a change before it may still be pending
    }
};

TEST_F(RothWindow, ANewClientGetsTheDefaults)
{
    TfrmRothConversion& p = Open();
    EXPECT_DOUBLE_EQ(p.edtActValue->value(), 100000);
    EXPECT_EQ(p.edtGrowthYears->value(), 30);
    EXPECT_DOUBLE_EQ(p.edtIRAROR->value(), 7);
    EXPECT_DOUBLE_EQ(p.edtRothROR->value(), 7);
    EXPECT_DOUBLE_EQ(p.edtNonQualROR->value(), 5);
    EXPECT_EQ(p.tbConversion->value(), 25);
    EXPECT_EQ(p.tbPayout->value(), 25);
    EXPECT_DOUBLE_EQ(p.edtAGI->value(), 100000);
    EXPECT_TRUE(p.chkKnownAGI->isChecked());
    EXPECT_EQ(p.DOB(), FDOB);
    EXPECT_FALSE(FWindow->GetDataChanged());
    EXPECT_TRUE(p.Calcs().Errors().isEmpty());
    EXPECT_EQ(p.trlstQnA->topLevelItemCount(), 9);
    // The answer on estates names this owner's start age (born 1967: 75).
    EXPECT_TRUE(p.trlstQnA->topLevelItem(5)->child(0)->text(1).simplified().contains(QStringLiteral("turns 75")));
}

// A client without a date of birth, read as the client data gives it: the
// page shows and calculates with the fallback day, 1 January 1980, and the
// record keeps no date until the adviser enters one, that very day included.
TEST_F(RothWindow, WithoutABirthDateOnlyAnEnteredDateIsStoredTheShownDayToo)
{
    FDOB = NoBirthDate;
    FSource.ReadDOB = [this] { return BirthDateOrFallback(FDOB); };
    FSource.ReadStoredDOB = [this] { return FDOB; };
    TfrmRothConversion& p = Open();
    EXPECT_EQ(p.edtDOB->date(), QDate(1980, 1, 1));
    Commit(p.edtActValue, 150000);
    emit p.edtDOB->editingFinished();
    EXPECT_EQ(FDOBWrites, 0);
    TypeDateKeys(*p.edtDOB, QDate(1980, 1, 1));
    EXPECT_EQ(FDOB, EncodeDate(1980, 1, 1));
    EXPECT_EQ(FDOBWrites, 1);
}

TEST_F(RothWindow, WorkedCasesTypedIntoThePage)
{
    TfrmRothConversion& p = Open();
    // Flat rate, tax out of the conversion, not yet 59 1/2.
    p.lcbAllowTaxesPaidByRoth->setChecked(true);
    p.lcbAllowFedAGITaxation->setChecked(false);
    p.cbTaxesPaidBy->setCurrentIndex(1);
    Commit(p.edtActValue, 10000);
    Commit(p.edtConversion, 25);
    EXPECT_EQ(p.Calcs().ConvertedTaxesToday(), Currency(2777.78));
    EXPECT_EQ(p.Calcs().ConvertedRoth(), Currency(7222.22));
    EXPECT_TRUE(p.chkNoPenalty->isVisibleTo(&p));
    EXPECT_FALSE(p.edtNonQualROR->isVisibleTo(&p));

    // Brackets over the AGI: the state slider, table, AGI and increases show.
    p.lcbAllowFedAGITaxation->setChecked(true);
    p.cbTaxesPaidBy->setCurrentIndex(0);
    p.cbFedTaxTable->setCurrentIndex(p.cbFedTaxTable->findText(QStringLiteral("2026 Single")));
    Commit(p.edtActValue, 20000);
    Commit(p.edtAGI, 100000);
    Commit(p.edtState, 5);
    EXPECT_EQ(p.Calcs().TaxMethod, ratmAGI);
    EXPECT_EQ(p.Calcs().ConvertedTaxesToday(), Currency(5400));
    EXPECT_TRUE(p.tbState->isVisibleTo(&p));
    EXPECT_TRUE(p.cbFedTaxTable->isVisibleTo(&p));
    EXPECT_TRUE(p.edtAGICOLA->isVisibleTo(&p));
    EXPECT_FALSE(p.tbConversion->isVisibleTo(&p));
    const QAbstractItemModel& overview = *p.btvOverivewValues->Model();
    EXPECT_TRUE(overview.data(overview.index(2, 2)).toString().contains(QStringLiteral("5,400")));

    // An input error shows its message instead of the results.
    p.cbPeriod->setCurrentIndex(rctpAnnualAmt);
    Commit(p.edtConvertValue, 0);
    EXPECT_TRUE(p.lgError->isVisibleTo(&p));
    EXPECT_FALSE(p.lgCalcs->isVisibleTo(&p));
    EXPECT_EQ(p.lblError->text(), QStringLiteral("The value for \"Annual Amount to Convert\" must be greather than zero."));
}

TEST_F(RothWindow, SliderBoxesAndDebounces)
{
    TfrmRothConversion& p = Open();
    p.lcbAllowFedAGITaxation->setChecked(false);
    // 22.5 typed into the box moves the slider to 22, and the box follows.
    p.edtConversion->setValue(22.5);
    EXPECT_EQ(p.tbConversion->value(), 22);
    EXPECT_DOUBLE_EQ(p.edtConversion->value(), 22);

    // Twenty slider moves close together: one recalculation, 100 ms after the last.
    QTest::qWait(150);
    int before = p.RecalcCount();
    // A loaded machine may stretch a pause past the delay; the check holds
    // for the moves that really came close together.
    QElapsedTimer gap;
    qint64 longest = 0;
    for (int i = 0; i < 20; ++i) {
        gap.start();
        p.tbPayout->setValue(10 + i);
        QTest::qWait(20);
        longest = std::max(longest, gap.elapsed());
    }
    if (longest < 90) {
        EXPECT_EQ(p.RecalcCount(), before);
    }
    before = p.RecalcCount();
    QElapsedTimer t;
    t.start();
    while (p.RecalcCount() == before && t.elapsed() < 1000)
        QTest::qWait(5);
    EXPECT_EQ(p.RecalcCount(), before + 1);
    EXPECT_DOUBLE_EQ(p.Calcs().PayoutTaxRate, 29);
    QTest::qWait(150);
    EXPECT_EQ(p.RecalcCount(), before + 1);

    // Edits less than 25 ms apart: one recalculation after the last.
    before = p.RecalcCount();
    longest = 0;
    for (int i = 0; i < 5; ++i) {
        gap.start();
        p.edtActValue->setValue(50000 + i * 1000);
        QTest::qWait(5);
        longest = std::max(longest, gap.elapsed());
    }
    if (longest < 20) {
        EXPECT_EQ(p.RecalcCount(), before);
    }
    // The recalculation follows the last edit; a busy machine may run its timer late.
    t.restart();
    while (p.Calcs().IRABalance() != Currency(54000) && t.elapsed() < 1000)
        QTest::qWait(5);
    if (longest < 20) {
        QTest::qWait(80);
        EXPECT_EQ(p.RecalcCount(), before + 1);
    }
    EXPECT_EQ(p.Calcs().IRABalance(), Currency(54000));
    EXPECT_TRUE(FWindow->GetDataChanged());
}

TEST_F(RothWindow, StoredInputsAndSettings)
{
    {
        TfrmRothConversion& p = Open();
        Commit(p.edtAGI, 123456.78);
        p.cbPeriod->setCurrentIndex(rctpNumYears);
        p.edtConvertYears->setValue(4);
        p.edtConversion->setValue(31);
        QTest::qWait(40);
        FWindow->SaveClient();
        FWindow->SaveClient();
        EXPECT_FALSE(FWindow->GetDataChanged());
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RothConversionInfo where Client_Id = %1").arg(FClient)), 1);
    TRothConversionData data(DB());
    const QString text = data.LoadData(FClient);
    EXPECT_TRUE(text.contains(QStringLiteral("AGI=123456\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Growth Years=30")));
    EXPECT_TRUE(text.contains(QStringLiteral("ConversionBracket=31")));

    TfrmRothConversion& p = Open();
    EXPECT_DOUBLE_EQ(p.edtAGI->value(), 123456);
    EXPECT_EQ(p.cbPeriod->currentIndex(), rctpNumYears);
    EXPECT_EQ(p.edtConvertYears->value(), 4);
    EXPECT_EQ(p.tbConversion->value(), 31);
    EXPECT_EQ(p.Calcs().YearsToConvert(), 4);

    // The third option lives in the misspelt section.
    struct Case { const char* Text; bool Allow; bool Bonus; } cases[] = {
        {"[RothConversion]\nShowConvertBonus=1\nAllowFedAGITaxation=0\n", true, true},
        {"[RothConversoin]\nAllowFedAGITaxation=0\n", false, false},
    };
    for (const Case& k : cases) {
        TMemIniFile ini;
        ini.SetStrings(QString::fromLatin1(k.Text).split(QLatin1Char('\n')));
        TSetupRothConversion s;
        s.LoadSettings(ini);
        EXPECT_EQ(s.AllowFedAGITaxation, k.Allow) << k.Text;
        EXPECT_EQ(s.ShowConvertBonus, k.Bonus) << k.Text;
    }
}

TEST_F(RothWindow, DateOfBirthFollowsTheClient)
{
    TfrmRothConversion& p = Open();
    const int before = p.RecalcCount();
    FWindow->Activate();
    EXPECT_EQ(p.RecalcCount(), before); // unchanged: no recalculation
    FDOB = EncodeDate(1955, 5, 1);
    FWindow->Activate();
    EXPECT_EQ(p.RecalcCount(), before + 1);
    EXPECT_EQ(p.Calcs().DOB(), FDOB);
    EXPECT_EQ(FDOBWrites, 0);
    // Edited on the page, it is written to the client once.
    p.edtDOB->setDate(QDate(1956, 2, 3));
    EXPECT_EQ(FDOBWrites, 1);
    EXPECT_EQ(FDOB, EncodeDate(1956, 2, 3));
}

// The printed date of birth is the page's, its year in full, whatever the
// adviser's short date: a US short date would print 9/1/67.
TEST_F(RothWindow, ThePrintedBirthDateHasItsWholeYear)
{
    const TDefaultLocaleScope usLocale;
    TfrmRothConversion& p = Open();
    ASSERT_TRUE(FWindow->PreparePrint());
    const TPromptItems& prompts = p.ReportData().Prompts();
    ASSERT_GT(prompts.Count(), 1);
    EXPECT_EQ(prompts.Items(1).Prompt, QStringLiteral("Client's DOB"));
    EXPECT_EQ(prompts.Items(1).Value(), QStringLiteral("9/1/1967"));
    EXPECT_EQ(p.edtDOB->date(), QDate(1967, 9, 1));
}

// Paid from the IRA over three years, the storyboard tells the taxation of
// every conversion, and the additional tax only where a conversion came before
// 59 1/2 (IRC 72(t)(2)(A)(i)). 100,000 at no growth in three conversions of
// 33,333.33 (today, 31 January 2027 and 2028), each taxed 25% = 8,333.33; one
// made before 59 1/2 grosses its tax up for the 10% on itself, / 0.9 = 9,259.26.
TEST_F(RothWindow, TheStoryboardTellsTheTaxationOfEveryConversionYear)
{
    TfrmRothConversion& p = Open();
    p.lcbAllowTaxesPaidByRoth->setChecked(true);
    p.lcbAllowFedAGITaxation->setChecked(false);
    p.cbTaxesPaidBy->setCurrentIndex(1);
    p.cbPeriod->setCurrentIndex(rctpNumYears);
    p.edtConvertYears->setValue(3);
    Commit(p.edtIRAROR, 0);
    Commit(p.edtRothROR, 0);
    Commit(p.edtConversion, 25);
    struct Case { const char* Name; QDate DOB; const char* Taxation; bool Penalty; } cases[] = {
        // 59 1/2 on 1 August 2027: today's and the 2027 conversion pay it, 2028's not.
        {"59 1/2 between the conversions", QDate(1968, 2, 1), "26,852 in taxation paid", true},
        {"59 1/2 long before today", QDate(1960, 2, 1), "25,000 in taxation paid", false},
        {"59 1/2 after the last conversion", QDate(1970, 2, 1), "27,778 in taxation paid", true},
    };
    for (const Case& k : cases) {
        const int before = p.RecalcCount();
        p.edtDOB->setDate(k.DOB);
        QElapsedTimer t;
        t.start();
        while (p.RecalcCount() == before && t.elapsed() < 2000)
            QTest::qWait(5);
        ASSERT_EQ(p.Calcs().YearsToConvert(), 3) << k.Name;
        TRothOverviewReport& s = p.StoryBoard();
        s.CaptureToBitmap(1300, 800);
        const QStringList& d = s.Layout().Description;
        ASSERT_FALSE(d.isEmpty()) << k.Name;
        // The currency sign follows the adviser's settings.
        EXPECT_TRUE(d.first().endsWith(QString::fromLatin1(k.Taxation))) << k.Name << ": " << d.first().toStdString();
        EXPECT_EQ(d.contains(QStringLiteral("10% penalty applies.")), k.Penalty) << k.Name;
    }
}

// The printed comparison's IRA, non-qualified, taxation and Roth rows are the
// window's overview, cell for cell: an annual amount that leaves IRA money
// unconverted, with the tax paid from the IRA and then from a side account.
TEST_F(RothWindow, ThePrintedComparisonIsTheWindowsOverview)
{
    TfrmRothConversion& p = Open();
    p.lcbAllowTaxesPaidByRoth->setChecked(true);
    p.lcbAllowFedAGITaxation->setChecked(false);
    p.cbPeriod->setCurrentIndex(rctpAnnualAmt);
    Commit(p.edtConvertValue, 5000);
    for (int paidBy : {1, 0}) {
        p.cbTaxesPaidBy->setCurrentIndex(paidBy);
        Commit(p.edtConversion, paidBy ? 24 : 26);
        ASSERT_GT(p.Calcs().FutureConvertIRA(), Currency()) << paidBy;
        ASSERT_TRUE(FWindow->PreparePrint());
        const TGrid4ColumnItems& grid = p.ReportData().CompareGrid();
        const QAbstractItemModel& overview = *p.btvOverivewValues->Model();
        for (int row = 0; row < overview.rowCount(); ++row) {
            const QString caption = overview.data(overview.index(row, 0)).toString();
            const TGrid4ColumnItem* printed = nullptr;
            for (int i = 0; i < grid.Count(); ++i)
                if (grid.Items(i).Caption == caption)
                    printed = &grid.Items(i);
            ASSERT_NE(printed, nullptr) << caption.toStdString();
            const QString cells[] = {printed->Value1, printed->Value2, printed->Value3, printed->Value4};
            for (int col = 1; col <= 4; ++col)
                EXPECT_EQ(cells[col - 1], overview.data(overview.index(row, col)).toString())
                    << caption.toStdString() << " column " << col << ", paid by " << paidBy;
        }
    }
}

TEST_F(RothWindow, StoryboardGeometryAndNotes)
{
    TfrmRothConversion& p = Open();
    TRothOverviewReport& s = p.StoryBoard();
    s.CaptureToBitmap(900, 600);
    EXPECT_EQ(s.Layout().Frame, QRect(15, 10, 869, 580));
    EXPECT_TRUE(s.Layout().MoneyBagDrawn);
    EXPECT_EQ(s.Layout().ArrowText, QStringLiteral("  Today"));
    EXPECT_EQ(s.Layout().RothPigCaption, QStringLiteral("Roth Account"));

    s.TaxesPaidByNonQualifiedAccount = false;
    s.NoTaxDistPenalty = true;
    const QImage wide = s.CaptureToBitmap(1300, 800);
    EXPECT_FALSE(s.Layout().MoneyBagDrawn);
    EXPECT_EQ(s.Layout().Description.size(), 2);
    EXPECT_GT(s.Layout().ConversionArrowX, s.Layout().Frame.left());
    s.DataPoints.YearsToConvert = 3;
    s.CaptureToBitmap(900, 600);
    EXPECT_EQ(s.Layout().ArrowText, QStringLiteral("Convert over 3 Years"));
    EXPECT_EQ(s.Layout().RothPigCaption, QStringLiteral("Roth After Conversion"));
    if (const QString dir = ScreenshotDir(); !dir.isEmpty()) {
        wide.save(dir + QStringLiteral("/roth-storyboard-1300.png"));
        s.TaxesPaidByNonQualifiedAccount = true;
        s.DataPoints.YearsToConvert = 1;
        s.CaptureToBitmap(900, 600).save(dir + QStringLiteral("/roth-storyboard-900.png"));
    }

    TRothOverviewReport bare;
    bare.CaptureToBitmap(900, 600);
    EXPECT_TRUE(bare.Layout().MissingImages);

    // An annual amount below the growth never converts it all: reports with
    // the storyboard are disabled and the tab says why.
    p.cbPeriod->setCurrentIndex(rctpAnnualAmt);
    Commit(p.edtConvertValue, 1000);
    EXPECT_FALSE(p.Calcs().FullyConverted());
    QString name;
    EXPECT_EQ(FWindow->GetEnableReport(QStringLiteral("RothConversion"), {}, name, {QStringLiteral("Storyboard")}),
              treFalse);
    EXPECT_EQ(FWindow->GetEnableReport(QStringLiteral("rothconversion"), {}, name, {}), treTrue);
    EXPECT_EQ(FWindow->GetEnableReport(QStringLiteral("RMD"), {}, name, {}), treUnassigned);
    p.lgCalcs->setCurrentIndex(1);
    EXPECT_TRUE(p.lgImageProblem->isVisibleTo(&p));
    EXPECT_TRUE(p.lblNoteConvert->isVisibleTo(&p));
}

TEST_F(RothWindow, ReportsToPdf)
{
    TfrmRothConversion& p = Open();
    p.lcbAllowFedAGITaxation->setChecked(false);
    Commit(p.edtActValue, 10000);
    Commit(p.edtConversion, 25);
    FWindow->resize(1500, 950);
    FWindow->show();
    if (const QString dir = ScreenshotDir(); !dir.isEmpty())
        for (int tab = 0; tab < 4; ++tab) {
            p.lgCalcs->setCurrentIndex(tab);
            QTest::qWait(50);
            FWindow->grab().save(dir + QStringLiteral("/roth-window-tab%1.png").arg(tab));
        }

    TPipelineSet pipelines;
    TReportHooks hooks;
    FWindow->GetReportPipelines(pipelines, hooks);
    hooks.ReportGraphics = [this](TZARQReportGraphics& g) { FWindow->GetReportGraphics(g); };
    ASSERT_TRUE(FWindow->PreparePrint());
    const TDataPipeline* qna = pipelines.Find(QStringLiteral("plRothConvQnA"));
    const TDataPipeline* grid = pipelines.Find(QStringLiteral("plRothConvertGridNoAct"));
    const TDataPipeline* side = pipelines.Find(QStringLiteral("plRothConvertGridSideAct"));
    ASSERT_NE(qna, nullptr);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(qna->RecordCount(), 9);
    EXPECT_FALSE(qna->Value(7, QStringLiteral("IsDisclaimer")).toBool());
    EXPECT_TRUE(qna->Value(8, QStringLiteral("IsDisclaimer")).toBool());
    EXPECT_EQ(grid->RecordCount(), p.Calcs().Years().Count());
    EXPECT_EQ(side->RecordCount(), 0);
    RothConversionSetup().GridShowMonthlyValues = true;
    FWindow->PreparePrint();
    EXPECT_EQ(grid->RecordCount(), p.Calcs().Months().Count());
    RothConversionSetup().GridShowMonthlyValues = false;
    FWindow->PreparePrint();

    QStringList all;
    QTemporaryDir tmp;
    const QString outDir = ScreenshotDir().isEmpty() ? tmp.path() : ScreenshotDir();
    for (const char* file : {"RothConversion1312.rpt", "RothConversion1314.rpt", "RothConversion1370.rpt"}) {
        const TReportDefinition def = ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR) + QLatin1String(file),
                                                               [](const QString&) { return QColor(0x1f3a5f); });
        TReportGenerator generator(pipelines, hooks);
        const TPageArchive archive = generator.Generate(def);
        ASSERT_FALSE(archive.Pages.isEmpty()) << file;
        const QString pdf = outDir + QLatin1Char('/') + QString::fromLatin1(file).replace(QStringLiteral(".rpt"), QStringLiteral(".pdf"));
        ReportDevices::WritePdfFile(archive, pdf);
        EXPECT_GT(QFileInfo(pdf).size(), 0) << file;
        for (const TArchivePage& page : archive.Pages)
            all << page.Texts();
        if (QLatin1String(file) == QLatin1String("RothConversion1312.rpt")) {
            // The headers of the data entered print in bold, the prompts in the regular face.
            const auto fontOf = [&archive](const QString& aText) -> std::optional<bool> {
                for (const TArchiveItem& item : archive.Pages.first().Items)
                    if (item.Kind == TArchiveItemKind::Text && item.Text == aText)
                        return item.Font.Bold;
                return std::nullopt;
            };
            EXPECT_EQ(fontOf(QStringLiteral("Account Information")), std::optional<bool>(true));
            EXPECT_EQ(fontOf(QStringLiteral("Rates of Return")), std::optional<bool>(true));
            EXPECT_EQ(fontOf(QStringLiteral("Amount for Roth Conversion")), std::optional<bool>(false));
        }
    }
    const QString text = all.join(QLatin1Char('\n'));
    for (const char* expected :
         {"Amount for Roth Conversion", "$10,000", "Conversion Marginal Tax Rate", "Comparison of Options",
          "Total Account Values", "$2,500", "Who qualifies for Roth conversion?", "Can Congress change the rules?",
          "Values are hypothetical and for illustration purposes only.", "Roth Conversion Storyboard", "Dec-2027"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

// The questions and answers end the landscape values report on pages of their
// own: landscape too, their text inside the margins, each page numbered.
TEST_F(RothWindow, TheQuestionsPrintOnLandscapePagesInsideTheMargins)
{
    Open();
    TPipelineSet pipelines;
    TReportHooks hooks;
    FWindow->GetReportPipelines(pipelines, hooks);
    ASSERT_TRUE(FWindow->PreparePrint());
    const TReportDefinition def = ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR "RothConversion1370.rpt"),
                                                           [](const QString&) { return QColor(0x1f3a5f); });
    const TPageArchive archive = TReportGenerator(pipelines, hooks).Generate(def);
    int questionPages = 0;
    for (int i = 0; i < archive.Pages.size(); ++i) {
        const TArchivePage& page = archive.Pages[i];
        if (!page.Texts().join(QLatin1Char(' ')).contains(QStringLiteral("Who qualifies for Roth conversion?")) &&
            questionPages == 0)
            continue;
        ++questionPages;
        SCOPED_TRACE(i + 1);
        EXPECT_DOUBLE_EQ(page.PaperSize.width(), 11);
        EXPECT_DOUBLE_EQ(page.PaperSize.height(), 8.5);
        for (const TArchiveItem& item : page.Items)
            if (item.Kind == TArchiveItemKind::Text && !item.Text.startsWith(QLatin1String("Agent:"))) {
                EXPECT_LE(item.Rect.right(), page.PaperSize.width() - 0.6 + 1e-6) << item.Text.toStdString();
            }
        EXPECT_TRUE(page.Texts().contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(archive.Pages.size())));
    }
    EXPECT_GE(questionPages, 1);
}

TEST_F(RothWindow, FullViewHeaderToggleAndOptionPanels)
{
    TfrmRothConversion& p = Open();
    FWindow->resize(1500, 950);
    FWindow->show();
    QTest::qWait(20);
    // The toggle sits in the window's header.
    ASSERT_NE(p.btnFullView, nullptr);
    EXPECT_TRUE(p.btnFullView->isVisible());
    EXPECT_NE(p.btnFullView->parentWidget(), static_cast<QWidget*>(&p));
    EXPECT_TRUE(p.edtActValue->isVisible());
    p.btnFullView->click();
    EXPECT_TRUE(p.FullView());
    EXPECT_FALSE(p.edtActValue->isVisible());
    EXPECT_FALSE(p.btvOverivewValues->isVisible());
    EXPECT_TRUE(p.lgCalcs->isVisible());
    p.btnFullView->click();
    EXPECT_FALSE(p.FullView());
    EXPECT_TRUE(p.edtActValue->isVisible());

    // Both option panels start as tabs at the right edge and slide out.
    for (TZARQSidePanel* panel : {p.dpnlCalcOptions, p.dpnlGridOptions}) {
        SCOPED_TRACE(panel->Name().toStdString());
        EXPECT_TRUE(p.dsRothConversion->PanelAutoHide(panel));
        EXPECT_FALSE(panel->isVisible());
        EXPECT_FALSE(panel->CloseButton()->isVisibleTo(panel));
        p.dsRothConversion->SlideOut(panel);
        EXPECT_TRUE(panel->isVisible());
        p.dsRothConversion->SlideIn();
    }
    // The checking tools are for debug runs only.
    EXPECT_FALSE(p.chkShowPennies->isVisibleTo(p.dpnlGridOptions));
    EXPECT_FALSE(p.btnExportGrid->isVisibleTo(p.dpnlGridOptions));
    EXPECT_FALSE(p.btnCopyGrid->isVisibleTo(p.dpnlGridOptions));
    EXPECT_TRUE(p.chkShowFooters->isVisibleTo(p.dpnlGridOptions));
}

TEST_F(RothWindow, GridsBandsFootersPenniesExportAndCopy)
{
    TfrmRothConversion& p = Open();
    p.lcbAllowFedAGITaxation->setChecked(false);
    Commit(p.edtActValue, 10000);
    Commit(p.edtConversion, 25);
    // Three header lines: the future, then the account, over each value.
    TBandedGridView& years = *p.btvYears;
    const auto bandPath = [&years](int aColumn) {
        QStringList path;
        for (int b = years.ColumnBand(aColumn); b >= 0; b = years.BandParent(b))
            path.prepend(years.BandCaption(b));
        return path.join(QLatin1Char('/'));
    };
    const std::pair<int, const char*> paths[] = {
        {TConvertGridData::gcDate, ""},
        {TConvertGridData::gcNonConvIRARMD, "Non-Converted Values/IRA"},
        {TConvertGridData::gcNonConvIRABalance, "Non-Converted Values/IRA"},
        {TConvertGridData::gcNonConvNonQualBalance, "Non-Converted Values/Non-Qualified"},
        {TConvertGridData::gcConverted, "Converted Values/IRA"},
        {TConvertGridData::gcConvTaxation, "Converted Values/IRA"},
        {TConvertGridData::gcConvNonQualBalance, "Converted Values/"},
        {TConvertGridData::gcRothBalance, "Converted Values/"},
    };
    for (const auto& [column, path] : paths)
        EXPECT_EQ(bandPath(column), QString::fromLatin1(path)) << column;
    EXPECT_EQ(years.BandLineCount(), 2);
    // The future's caption spans its accounts, one line above them.
    TBandedHeader& header = *years.Header();
    const int convertedBand = years.BandParent(years.ColumnBand(TConvertGridData::gcConvTaxation));
    const QRect convertedRect = header.BandRect(convertedBand);
    EXPECT_EQ(convertedRect.left(), header.sectionViewportPosition(TConvertGridData::gcConvIRABalance));
    EXPECT_EQ(convertedRect.right(), header.sectionViewportPosition(TConvertGridData::gcRothBalance)
                                         + header.sectionSize(TConvertGridData::gcRothBalance) - 1);
    EXPECT_TRUE(years.ColumnInBand(TConvertGridData::gcConvTaxation, convertedBand));
    EXPECT_FALSE(years.ColumnInBand(TConvertGridData::gcNonConvIRARMD, convertedBand));
    EXPECT_EQ(years.Model()->headerData(TConvertGridData::gcConvTaxation, Qt::Horizontal).toString(),
              QStringLiteral("Taxation on Conversion"));
    EXPECT_EQ(p.btvOverivewValues->BandCaption(p.btvOverivewValues->ColumnBand(3)), QStringLiteral("Future Values"));

    // The comparison footer carries the model's totals.
    for (int c = 1; c <= 4; ++c)
        EXPECT_FALSE(p.btvOverivewValues->FooterText(c).isEmpty()) << c;
    EXPECT_EQ(p.btvOverivewValues->FooterText(1), RothMoneyText(p.Calcs().TotalCurrent()));
    EXPECT_EQ(p.btvOverivewValues->FooterText(4), RothMoneyText(p.Calcs().TotalFutureConverted()));

    // The year footer adds the conversions: the 10,000 converted, the 2,500 of tax.
    p.chkShowFooters->setChecked(true);
    EXPECT_TRUE(years.FooterVisible());
    EXPECT_EQ(years.FooterText(TConvertGridData::gcConverted), QStringLiteral("$10,000"));
    EXPECT_EQ(years.FooterText(TConvertGridData::gcConvTaxation), QStringLiteral("$2,500"));
    p.chkShowFooters->setChecked(false);
    EXPECT_FALSE(years.FooterVisible());

    // Pennies only in a debug run.
    p.chkShowPennies->setChecked(true);
    EXPECT_EQ(years.FooterText(TConvertGridData::gcConverted), QStringLiteral("$10,000"));
    CmdLine::SetDebugMode(true);
    p.chkShowPennies->setChecked(false);
    p.chkShowPennies->setChecked(true);
    EXPECT_EQ(years.FooterText(TConvertGridData::gcConverted), QStringLiteral("$10,000.00"));

    // Export writes the year grid and opens its folder; copy takes the comparison rows.
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("roth.csv"));
    QString askedTitle, opened;
    TfrmRothConversion::FileNameHook() = [&](const QString& aTitle) {
        askedTitle = aTitle;
        return file;
    };
    TfrmRothConversion::OpenFolderHook() = [&](const QString& aFolder) { opened = aFolder; };
    EXPECT_TRUE(p.ExportGrid());
    EXPECT_EQ(askedTitle, QStringLiteral("Export RMD Conversion Values"));
    EXPECT_EQ(opened, QFileInfo(file).absolutePath());
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString exported = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(exported.contains(QStringLiteral("Taxation on Conversion")));
    EXPECT_TRUE(exported.contains(QStringLiteral("2,500.00")));
    TfrmRothConversion::FileNameHook() = [](const QString&) { return QString(); };
    EXPECT_FALSE(p.ExportGrid());
    p.CopyGridToClipboard();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(QStringLiteral("\tPre-Conversion\tConverted Values")));
    EXPECT_TRUE(copied.contains(QStringLiteral("Taxation\tN/A\t")));
    EXPECT_TRUE(copied.section(QLatin1Char('\n'), 3, 3).contains(QStringLiteral("2,500")));
    EXPECT_TRUE(copied.contains(QStringLiteral("Total\t") + RothMoneyText(p.Calcs().TotalCurrent()))) << copied.toStdString();
    CmdLine::SetDebugMode(false);
    TfrmRothConversion::FileNameHook() = nullptr;
    TfrmRothConversion::OpenFolderHook() = nullptr;
}

TEST(RothDrawingLayer, HelpersAndEmptyShapes)
{
    struct Pow { int In, Out; } pows[] = {{1, 1}, {2, 2}, {3, 4}, {640, 1024}, {1024, 1024}};
    for (const Pow& k : pows)
        EXPECT_EQ(NextPowerOfTwo(k.In), k.Out) << k.In;
    // 3:2 into a square: full width, centred vertically.
    EXPECT_EQ(FitRect(QRect(0, 0, 300, 200), QRect(0, 0, 100, 100)), QRect(0, 17, 100, 66));
    EXPECT_EQ(FitRect(QRect(0, 0, 880, 587), QRect(10, 10, 880, 580)), QRect(15, 10, 869, 580));

    // A rectangle of zero width or height draws nothing.
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TGLCanvas canvas(painter, 20, 20);
        canvas.FillColor = FloatColor(1, 0, 0);
        canvas.PenColor = FloatColor(0, 0, 1);
        canvas.FillRect(5, 5, 0, 10);
        canvas.FrameRect(5, 5, 10, 0, 2);
        canvas.FillRect(0, 0, 2, 2);
    }
    for (int y = 3; y < 20; ++y)
        for (int x = 3; x < 20; ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0));
}

} // namespace

// Rows shown again after the options and choices hid them get their height:
// each shown row of the input groups is as tall as it needs, inside its group.
TEST_F(RothWindow, RowsShownAgainGetTheirHeight)
{
    TfrmRothConversion& p = Open();
    FWindow->resize(1500, 950);
    FWindow->show();
    QTest::qWait(20);
    auto check = [&](const char* aStep) {
        SCOPED_TRACE(aStep);
        QTest::qWait(30);
        for (QFormLayout* form : p.chkNoPenalty->parentWidget()->parentWidget()->findChildren<QFormLayout*>())
            ExpectShownRowsHaveTheirHeight(*form);
    };
    p.lcbAllowTaxesPaidByRoth->setChecked(true);
    p.lcbAllowFedAGITaxation->setChecked(false);
    p.cbTaxesPaidBy->setCurrentIndex(rctpbIRADist);
    check("tax from the distribution");
    EXPECT_TRUE(p.chkNoPenalty->isVisible());
    EXPECT_EQ(p.chkNoPenalty->height(), p.chkNoPenalty->sizeHint().height());
    p.cbTaxesPaidBy->setCurrentIndex(rctpbNonQualified);
    check("tax from the non-qualified account");
    p.cbTaxesPaidBy->setCurrentIndex(rctpbIRADist);
    check("and back");
    EXPECT_EQ(p.chkNoPenalty->height(), p.chkNoPenalty->sizeHint().height());
    p.lcbAllowFedAGITaxation->setChecked(true);
    p.lcbShowRothConvBonus->setChecked(true);
    p.cbPeriod->setCurrentIndex(rctpAnnualAmt);
    check("over the AGI with the bonus and an annual amount");
    p.chkKnownAGI->click();
    p.cbPeriod->setCurrentIndex(rctpNumYears);
    check("AGI unknown over a number of years");
}
