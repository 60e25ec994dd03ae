// The RMD window over a stored client of the embedded test database, on the
// IRS Publication 590-B tables (2022 and later): Uniform Lifetime 24.6 at 75,
// Joint and Last Survivor 25.3 for 75 and 64, and the required beginning age
// by date of birth (SECURE 2.0: 73 for 1951-1959, 75 from 1960).

#include "../../database/access/ClientDBFixture.h"
#include "../common/TypeDateKeys.h"
#include "../../support/DefaultLocaleScope.h"

#include "calculators/rmd/RMDCalculatorForm.h"
#include "calculators/rmd/RMDDM.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"
#include "model/tax/rmd/RMDAccount.h"
#include "platform/report/PageArchive.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportTemplate.h"
#include "ui/framework/BandedGridView.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QSpinBox>
#include <QAbstractItemModel>
#include <QTemporaryDir>

#include <qcustomplot.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using DateTime::EncodeDate;

class RMDWindow : public ClientDBTest
{
protected:
    Clock::TFixedClock FClock{EncodeDate(2026, 6, 15)};
    TDateTime FDOB = EncodeDate(1951, 3, 10); // 75 at the end of 2026
    TDateTime FSpouseDOB = EncodeDate(1962, 5, 1); // 64: eleven years younger
    int FClient = 0;
    TRMDClientSource FSource;
    std::unique_ptr<TfrmRMDCalculator> FWindow;

    void SetUp() override
    {
        ClientDBTest::SetUp();
        RegisterRMDCalculator();
        RMDSetup().YearType = rytCalendar;
        RMDSetup().ShowFactionalAges = false;
        FClient = AddClient(QStringLiteral("Owner"));
        FSource.DB = &DB();
        FSource.ClientID = [this] { return FClient; };
        FSource.ReadDOB = [this] { return FDOB; };
        FSource.WriteDOB = [this](double aDOB) { FDOB = aDOB; };
        FSource.RetireAge = [] { return 65; };
        FSource.SpouseDOB = [this] { return FSpouseDOB; };
    }
    void TearDown() override
    {
        FWindow.reset();
        ClientDBTest::TearDown();
    }
    static TRMDSetup& RMDSetup() { return Config().Get<TRMDSetup>(QStringLiteral("RMD")); }
    TfrmRMDCalculator& Open()
    {
        FWindow = std::make_unique<TfrmRMDCalculator>(nullptr, &FSource);
        EXPECT_TRUE(FWindow->LoadClient());
        return *FWindow;
    }
    template <class T>
    T* Find(const char* aName) const
    {
        T* w = FWindow->findChild<T*>(QString::fromLatin1(aName));
        EXPECT_NE(w, nullptr) << aName;
        return w;
    }
    void Type(const char* aEditor, double aValue)
    {
        auto* e = Find<QDoubleSpinBox>(aEditor);
        e->setValue(aValue);
        emit e->editingFinished();
    }
    void TypeDate(const char* aEditor, TDateTime aDate)
    {
        auto* e = Find<QDateEdit>(aEditor);
        e->setDate(DateTime::ToQDate(aDate));
        emit e->editingFinished();
    }
    Currency FirstRMD() { return FWindow->Account().GetYear(0).StdRMD.RMD; }
    QString Shown(const char* aLabel) const { return Find<QLabel>(aLabel)->text(); }
    static QString Cell(const TBandedGridView& aGrid, int aRow, int aColumn)
    {
        return aGrid.Model()->index(aRow, aColumn).data().toString();
    }
    // The shown bands' captions, each followed by its shown columns' captions.
    static QStringList Bands(const TBandedGridView& aGrid)
    {
        QStringList out;
        for (int b = 0; b < aGrid.BandCount(); ++b) {
            if (!aGrid.BandShown(b))
                continue;
            QStringList columns;
            for (int c : aGrid.VisibleColumns())
                if (aGrid.ColumnBand(c) == b)
                    columns << aGrid.Model()->headerData(c, Qt::Horizontal).toString();
            out << aGrid.BandCaption(b) + QStringLiteral(": ") + columns.join(QStringLiteral(", "));
        }
        return out;
    }
};

TEST_F(RMDWindow, NewClientGetsTheDefaults)
{
    Open();
    const TCalcClientRow& row = FWindow->DataModule().Row();
    EXPECT_TRUE(row.Flag(QStringLiteral("HASBENE")));
    EXPECT_TRUE(row.Flag(QStringLiteral("BENEISSPOUSE")));
    EXPECT_DOUBLE_EQ(row.Float(QStringLiteral("ACTPRERETIREINTRATE")), 6);
    EXPECT_DOUBLE_EQ(row.Float(QStringLiteral("ACTPOSTRETIREINTRATE")), 4);
    EXPECT_EQ(row.Integer(QStringLiteral("QUICKMATCH_STARTAGE")), 65);
    EXPECT_EQ(row.Integer(QStringLiteral("QUICKMATCH_MATCHAGE")), 95);
    EXPECT_DOUBLE_EQ(row.Float(QStringLiteral("QUICKMATCH_COLA")), 3);
    EXPECT_EQ(Find<QDateEdit>("edtBenesDOB")->date(), QDate(1962, 5, 1));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RMDINFO where CLIENT_ID = %1").arg(FClient)), 1);
    EXPECT_EQ(FWindow->property("HelpContext").toInt(), 1141);
}

// The beneficiary's printed date of birth is the window's, its year in full,
// whatever the adviser's short date: a US short date would print 5/1/62.
TEST_F(RMDWindow, ThePrintedBeneficiaryBirthDateHasItsWholeYear)
{
    const TDefaultLocaleScope usLocale;
    Open();
    ASSERT_TRUE(FWindow->PreparePrint());
    EXPECT_EQ(FWindow->DataModule().Calcs().BenesDOBPic, QStringLiteral("5/1/1962"));
    EXPECT_EQ(Find<QDateEdit>("edtBenesDOB")->date(), QDate(1962, 5, 1));
}

TEST_F(RMDWindow, PublishedTableCases)
{
    Open();
    Type("edtActValue", 500000);
    // Sole beneficiary a spouse more than ten years younger: Joint and Last Survivor, 25.3.
    EXPECT_DOUBLE_EQ(FWindow->Account().GetYear(0).RMDFactor, 25.3);
    EXPECT_EQ(FirstRMD(), Currency(19762.85));
    EXPECT_EQ(Shown("lblRMDCaption"), QStringLiteral("Total Required Minimum Distribution (RMD) this Year"));
    EXPECT_EQ(Shown("lblRMDValue"), QStringLiteral("$19,763")); // 19,762.85 to the dollar
    // Exactly ten years younger: the Uniform Lifetime table, 24.6.
    TypeDate("edtBenesDOB", EncodeDate(1961, 3, 10));
    EXPECT_DOUBLE_EQ(FWindow->Account().GetYear(0).RMDFactor, 24.6);
    EXPECT_EQ(FirstRMD(), Currency(20325.20));
    // No beneficiary: the Uniform Lifetime table too.
    Find<QCheckBox>("chkHasBene")->setChecked(false);
    EXPECT_EQ(FirstRMD(), Currency(20325.20));
    EXPECT_FALSE(Find<QGroupBox>("grpBeneficiary")->isVisibleTo(FWindow.get()));
    EXPECT_FALSE(Find<TBandedGridView>("grdRMDDetails")->ColumnVisible(0));
    // Distributions already above the RMD leave nothing to take.
    Type("edtYTDDistributions", 25000);
    EXPECT_EQ(Shown("lblRemainingRMD"), QStringLiteral("$0"));
    Type("edtYTDDistributions", 20000);
    EXPECT_EQ(Shown("lblRemainingRMD"), QStringLiteral("$325"));
}

TEST_F(RMDWindow, YoungerOwnersSeeTheirStartAge)
{
    const struct
    {
        TDateTime DOB;
        const char* Label;
    } cases[] = {
        {EncodeDate(1955, 8, 1), "RMD the Year Turning 73"},
        {EncodeDate(1960, 1, 1), "RMD the Year Turning 75"},
        {EncodeDate(1970, 12, 31), "RMD the Year Turning 75"},
    };
    for (const auto& c : cases) {
        FDOB = c.DOB;
        Open();
        Type("edtActValue", 100000);
        EXPECT_EQ(Shown("lblRMDCaption"), QString::fromLatin1(c.Label));
        EXPECT_EQ(Shown("lblRemainingRMD"), QStringLiteral("N/A"));
        EXPECT_TRUE(Find<QDoubleSpinBox>("edtDepValue")->isEnabled());
        EXPECT_FALSE(Find<QDoubleSpinBox>("edtYTDDistributions")->isEnabled());
    }
}

TEST_F(RMDWindow, QuickComparisonModes)
{
    Open();
    Type("edtActValue", 500000);
    Find<QRadioButton>("rbQuickCompare")->setChecked(true);
    auto* grid = Find<TBandedGridView>("grdRMDDetails");
    EXPECT_TRUE(Find<QGroupBox>("grpCompare")->isVisibleTo(FWindow.get()));
    // The balance, deposit and interest belong to the traditional analysis only;
    // the customized distribution gets a band of its own.
    EXPECT_EQ(Bands(*grid),
              (QStringList{"End-of-Year Values: Owner, Year, Client's Age, Beneficiary's Age",
                           "Traditional RMD: RMD, RMD Factor, End of Year Balance",
                           "Customized Distribution: Distribution, EOY Balance"}));
    Find<QRadioButton>("rbTraditional")->setChecked(true);
    EXPECT_EQ(Bands(*grid),
              (QStringList{"End-of-Year Values: Owner, Year, Client's Age, Beneficiary's Age",
                           "Account Values: BOY Balance, Annual Deposit, RMD, RMD Factor, Interest Earned, "
                           "End of Year Balance"}));
    Find<QRadioButton>("rbQuickCompare")->setChecked(true);
    EXPECT_FALSE(Find<QCheckBox>("chkIs403b")->isVisibleTo(FWindow.get()));

    Find<QRadioButton>("rbCustomDist")->setChecked(true);
    auto* start = Find<QSpinBox>("edtCustomStartAge");
    start->setValue(75);
    emit start->editingFinished();
    Type("edtCustomValue", 30000);
    Type("edtCOLA", 0);
    EXPECT_EQ(FWindow->Account().GetYear(0).CompareRMD.RMD, Currency(30000));
    EXPECT_EQ(FWindow->Account().GetYear(1).CompareRMD.RMD, Currency(30000));

    // A target age before the start age cannot be matched: the error group tells why.
    Find<QRadioButton>("rbTargetMatch")->setChecked(true);
    auto* target = Find<QSpinBox>("edtTargetAge");
    auto* targetStart = Find<QSpinBox>("edtTargetStartAge");
    targetStart->setValue(80);
    emit targetStart->editingFinished();
    target->setValue(78);
    emit target->editingFinished();
    EXPECT_TRUE(Find<QGroupBox>("grpTargetError")->isVisibleTo(FWindow.get()));
    EXPECT_FALSE(Shown("lblTargetError").isEmpty());
    target->setValue(95);
    emit target->editingFinished();
    EXPECT_FALSE(Find<QGroupBox>("grpTargetError")->isVisibleTo(FWindow.get()));
}

TEST_F(RMDWindow, YearNumbersAndTruncatedAges)
{
    EXPECT_EQ(RMDAgeText(73.499, true), QStringLiteral("73.49"));
    EXPECT_EQ(RMDAgeText(73.999, false), QStringLiteral("73"));
    EXPECT_EQ(RMDAgeText(-1, true), QStringLiteral("-"));
    Open();
    Type("edtActValue", 500000);
    Find<QRadioButton>("rbSequentialYear")->setChecked(true);
    auto* grid = Find<TBandedGridView>("grdRMDDetails");
    EXPECT_EQ(Cell(*grid, 0, 1), QStringLiteral("1"));
    EXPECT_EQ(Cell(*grid, 1, 1), QStringLiteral("2"));
    Find<QRadioButton>("rbCalendarYear")->setChecked(true);
    EXPECT_EQ(Cell(*grid, 0, 1), QStringLiteral("2026"));

    // The two options survive a save and reload of the settings text.
    RMDSetup().YearType = rytSequential;
    RMDSetup().ShowFactionalAges = true;
    TMemIniFile ini;
    RMDSetup().SaveSettings(ini);
    TRMDSetup again;
    again.LoadSettings(ini);
    EXPECT_EQ(again.YearType, rytSequential);
    EXPECT_TRUE(again.ShowFactionalAges);
    ini.WriteInteger(QStringLiteral("RMDCalc"), QStringLiteral("YearType"), 7);
    again.LoadSettings(ini);
    EXPECT_EQ(again.YearType, rytCalendar);
}

// The chart's ages under each year are the grid's: the owner is 75 and the
// spouse 64 at the end of 2026 (75.8 and 64.7), not 76 and 65.
TEST_F(RMDWindow, TheChartLabelsEachYearWithTheGridsAges)
{
    Open();
    Type("edtActValue", 500000);
    auto* grid = Find<TBandedGridView>("grdRMDDetails");
    auto* chart = Find<QCustomPlot>("chrtRMDValues");
    ASSERT_NE(chart, nullptr);
    const auto ticker = qSharedPointerDynamicCast<QCPAxisTickerText>(chart->xAxis->ticker());
    ASSERT_FALSE(ticker.isNull());
    const QMap<double, QString> ticks = ticker->ticks();
    ASSERT_FALSE(ticks.isEmpty());
    EXPECT_EQ(ticks.first(), QStringLiteral("75/64"));
    // A year without the person (the beneficiary's years) reads "--".
    const auto age = [&](int aRow, int aColumn) {
        const QString text = Cell(*grid, aRow, aColumn);
        return text.isEmpty() ? QStringLiteral("--") : text;
    };
    for (auto it = ticks.cbegin(); it != ticks.cend(); ++it) {
        const int row = static_cast<int>(it.key());
        EXPECT_EQ(it.value(), age(row, 2) + QLatin1Char('/') + age(row, 3)) << row;
    }
}

// Whole dollars are rounded, never cut, and alike on screen and on paper: at 73
// the Uniform Lifetime divisor is 26.5 (IRS Publication 590-B, Table III), so
// 500,000 / 26.5 = 18,867.92 is $18,868 in the summary, the grid and the report.
TEST_F(RMDWindow, WholeDollarsAreRoundedTheSameOnScreenAndPaper)
{
    FDOB = EncodeDate(1953, 3, 10); // 73 at the end of 2026
    Open();
    Find<QCheckBox>("chkHasBene")->setChecked(false);
    Type("edtActValue", 500000);
    ASSERT_DOUBLE_EQ(FWindow->Account().GetYear(0).RMDFactor, 26.5);
    EXPECT_EQ(FirstRMD(), Currency(18867.92));
    EXPECT_EQ(Shown("lblRMDValue"), QStringLiteral("$18,868"));
    EXPECT_EQ(Shown("lblRemainingRMD"), QStringLiteral("$18,868"));
    auto* grid = Find<TBandedGridView>("grdRMDDetails");
    EXPECT_EQ(Cell(*grid, 0, 6), QStringLiteral("$18,868"));
    // Every year's end balance shows to the nearest dollar (499,674.80 as $499,675).
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    int roundedUp = 0;
    for (int i = 0; i < FWindow->Account().YearCount(); ++i) {
        const double eoy = FWindow->Account().GetYear(i).StdRMD.EOYValue.ToDouble();
        roundedUp += eoy - std::floor(eoy) >= 0.5;
        EXPECT_EQ(Cell(*grid, i, 9), QStringLiteral("$") + us.toString(static_cast<qlonglong>(std::llround(eoy))))
            << i;
    }
    EXPECT_GT(roundedUp, 0) << "no balance here shows the difference";

    ASSERT_TRUE(FWindow->PreparePrint());
    TPipelineSet pipelines;
    TReportHooks hooks;
    FWindow->GetReportPipelines(pipelines, hooks);
    const TReportDefinition def = ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR) + QStringLiteral("RMD1300.rpt"),
                                                           [](const QString&) { return QColor(0x1f3a5f); });
    TReportGenerator generator(pipelines);
    const TPageArchive archive = generator.Generate(def);
    QStringList texts;
    for (const TArchivePage& p : archive.Pages)
        texts << p.Texts();
    const QString all = texts.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("18,868")));
    EXPECT_FALSE(all.contains(QStringLiteral("18,867"))) << "cut instead of rounded";
}

TEST_F(RMDWindow, SavedAndReopenedThenPrinted)
{
    Open();
    Type("edtActValue", 500000);
    Find<QCheckBox>("chkHasBene")->setChecked(false);
    EXPECT_TRUE(FWindow->GetDataChanged());
    FWindow->SaveClient();
    EXPECT_FALSE(FWindow->GetDataChanged());
    Open();
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("edtActValue")->value(), 500000);
    EXPECT_FALSE(Find<QCheckBox>("chkHasBene")->isChecked());
    EXPECT_EQ(FirstRMD(), Currency(20325.20));

    ASSERT_TRUE(FWindow->PreparePrint());
    TPipelineSet pipelines;
    TReportHooks hooks;
    FWindow->GetReportPipelines(pipelines, hooks);
    const TDataPipeline* years = pipelines.Find(QStringLiteral("plRMDYears"));
    ASSERT_NE(years, nullptr);
    EXPECT_EQ(years->RecordCount(), FWindow->Account().YearCount());
    EXPECT_EQ(years->Value(0, QStringLiteral("RMDFactor")).toString(), QStringLiteral("24.6"));
    EXPECT_FALSE(years->Value(9999, QStringLiteral("RMD")).isValid());
    EXPECT_FALSE(pipelines.Find(QStringLiteral("plRMDConfig"))->Value(0, QStringLiteral("NoSuchField")).isValid());

    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    QStringList texts;
    for (const char* file : {"RMD1300.rpt", "RMD1301.rpt"}) {
        const TReportDefinition def = ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR) + QString::fromLatin1(file),
                                                               [](const QString&) { return QColor(0x1f3a5f); });
        TReportGenerator generator(pipelines);
        const TPageArchive archive = generator.Generate(def);
        ASSERT_FALSE(archive.Pages.isEmpty()) << file;
        const QString pdf = (keep.isEmpty() ? dir.path() : keep) + QLatin1Char('/') + QString::fromLatin1(file) + QStringLiteral(".pdf");
        ReportDevices::WritePdfFile(archive, pdf);
        EXPECT_GT(QFileInfo(pdf).size(), 0);
        for (const TArchivePage& p : archive.Pages)
            texts << p.Texts();
    }
    const QString all = texts.join(QLatin1Char('\n')).simplified().remove(QLatin1Char('$'));
    for (const char* expected : {"Client Data", "Account Information", "Total Required Minimum Distribution (RMD) this Year",
                                 "20,325", "24.6", "2026", "required beginning age, which for this client is 73",
                                 "Illustrated rates of return are compounded annually."})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected;
}

// The schedule's headings stand over its rows on every page the rows run to,
// and not over the chart when the chart goes to a page of its own.
TEST_F(RMDWindow, TheScheduleHeadingsHeadOnlyPagesWithRows)
{
    Open();
    Type("edtActValue", 500000);
    ASSERT_TRUE(FWindow->PreparePrint());
    TPipelineSet pipelines;
    TReportHooks hooks;
    FWindow->GetReportPipelines(pipelines, hooks);
    const TReportDefinition def = ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR) + QStringLiteral("RMD1301.rpt"),
                                                           [](const QString&) { return QColor(0x1f3a5f); });
    TReportGenerator generator(pipelines, hooks);
    const TPageArchive archive = generator.Generate(def);
    auto& act = FWindow->Account();
    const QString first = QString::number(act.GetYear(0).Year);
    const QString last = QString::number(act.GetYear(act.YearCount() - 1).Year);
    int rowless = 0;
    for (int i = 0; i < archive.PageCount(); ++i) {
        const QStringList texts = archive.Pages[i].Texts();
        bool rows = false;
        for (const QString& t : texts)
            rows = rows || (t.size() == 4 && t >= first && t <= last);
        rowless += !rows;
        EXPECT_EQ(texts.contains(QStringLiteral("Start of Year")), rows) << "page " << i + 1 << ": " << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("RMD Hypothetical Cash Flow Analysis"))) << "page " << i + 1;
    }
    ASSERT_EQ(rowless, 1) << "the case puts the chart on a page of its own";
}

} // namespace

// A person record without a date of birth reads as day 0: the window opens
// on the master data's 1980-01-01 instead, for the owner as for the spouse.
TEST_F(RMDWindow, MissingDatesOfBirthAreNoDates)
{
    const struct
    {
        const char* Case;
        TDateTime DOB, SpouseDOB;
        bool NoSpouse;
        QDate ShownDOB, ShownBenesDOB;
    } cases[] = {
        {"owner's date missing", 0, EncodeDate(1962, 5, 1), false, QDate(1980, 1, 1), QDate(1962, 5, 1)},
        {"spouse's date missing", EncodeDate(1951, 3, 10), 0, false, QDate(1951, 3, 10), QDate(1980, 1, 1)},
        {"no spouse", EncodeDate(1951, 3, 10), 0, true, QDate(1951, 3, 10), QDate(1980, 1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        FDOB = c.DOB;
        FSpouseDOB = c.SpouseDOB;
        if (c.NoSpouse)
            FSource.SpouseDOB = nullptr;
        Run(QStringLiteral("delete from RMDINFO where CLIENT_ID = %1").arg(FClient));
        ASSERT_NO_THROW(Open());
        EXPECT_EQ(Find<QDateEdit>("edtDOB")->date(), c.ShownDOB);
        EXPECT_EQ(Find<QDateEdit>("edtBenesDOB")->date(), c.ShownBenesDOB);
        EXPECT_EQ(FWindow->DataModule().Row().Value(QStringLiteral("BENESDOB")).toDate(), c.ShownBenesDOB);
        EXPECT_EQ(FWindow->Account().ClientsBirthYear(), c.ShownDOB.year());
        EXPECT_GT(FWindow->Account().YearCount(), 0);
        // Leaving an editor keeps the missing date missing in the client record.
        Type("edtActValue", 100000);
        EXPECT_EQ(FDOB, c.DOB);
    }
}

// An owner whose spouse is missing, or has no date of birth, gets no spouse as
// the first beneficiary: the Uniform Lifetime divisor applies, 24.6 at 75
// (26 CFR 1.401(a)(9)-9(c) as amended by T.D. 9930, the 2022 table), not the
// Joint and Last Survivor 40.3 of an owner of 75 and a "spouse" of 46 born on
// the fallback day (26 CFR 1.401(a)(9)-9(d)). 500,000 / 24.6 = 20,325.20.
TEST_F(RMDWindow, NoSpouseDateMeansNoSpouseBeneficiary)
{
    const struct
    {
        const char* Case;
        bool NoSpouse;
    } cases[] = {{"no spouse", true}, {"spouse without a date of birth", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        FSpouseDOB = 0;
        if (c.NoSpouse)
            FSource.SpouseDOB = nullptr;
        Run(QStringLiteral("delete from RMDINFO where CLIENT_ID = %1").arg(FClient));
        Open();
        EXPECT_FALSE(FWindow->DataModule().Row().Flag(QStringLiteral("BENEISSPOUSE")));
        EXPECT_FALSE(Find<QCheckBox>("chkBeneIsSpouse")->isChecked());
        Type("edtActValue", 500000);
        EXPECT_DOUBLE_EQ(FWindow->Account().GetYear(0).RMDFactor, 24.6);
        EXPECT_EQ(FirstRMD(), Currency(20325.20));
        EXPECT_EQ(Shown("lblRMDValue"), QStringLiteral("$20,325"));
    }
}

// A date typed and then cancelled leaves the record as it was: without one.
TEST_F(RMDWindow, ACancelledDateLeavesNoDateBehind)
{
    FDOB = 0;
    Open();
    EXPECT_EQ(Find<QDateEdit>("edtDOB")->date(), QDate(1980, 1, 1));
    TypeDate("edtDOB", EncodeDate(1951, 3, 10));
    EXPECT_EQ(FDOB, EncodeDate(1951, 3, 10));
    EXPECT_TRUE(FWindow->GetDataChanged());
    FWindow->CancelDataChanges();
    EXPECT_EQ(FDOB, 0);
    EXPECT_EQ(Find<QDateEdit>("edtDOB")->date(), QDate(1980, 1, 1));
}

// A client without a date of birth: the window shows the fallback day, 1
// January 1980, and the record keeps no date until the adviser enters one,
// that very day included.
TEST_F(RMDWindow, WithoutABirthDateOnlyAnEnteredDateIsStoredTheShownDayToo)
{
    FDOB = 0;
    Open();
    auto* dob = Find<QDateEdit>("edtDOB");
    EXPECT_EQ(dob->date(), QDate(1980, 1, 1));
    Type("edtActValue", 100000);
    emit dob->editingFinished();
    EXPECT_EQ(FDOB, 0);
    TypeDateKeys(*dob, QDate(1980, 1, 1));
    EXPECT_EQ(FDOB, EncodeDate(1980, 1, 1));
}

// The beneficiary's date of birth comes back from its timestamp column as a
// date and time: leaving an editor of a reopened window changes nothing, so
// closing it asks nothing; another day is still a change, and stored.
TEST_F(RMDWindow, AReopenedWindowLeftAsItWasHasNothingToSave)
{
    Open();
    Type("edtActValue", 250000);
    FWindow->SaveClient();
    Open();
    ASSERT_FALSE(FWindow->GetDataChanged());
    emit Find<QDoubleSpinBox>("edtActValue")->editingFinished();
    emit Find<QDateEdit>("edtDOB")->editingFinished();
    EXPECT_FALSE(FWindow->GetDataChanged());

    TypeDate("edtBenesDOB", EncodeDate(1963, 7, 2));
    EXPECT_TRUE(FWindow->GetDataChanged());
    FWindow->SaveClient();
    Open();
    EXPECT_EQ(Find<QDateEdit>("edtBenesDOB")->date(), QDate(1963, 7, 2));
    EXPECT_FALSE(FWindow->GetDataChanged());
}
