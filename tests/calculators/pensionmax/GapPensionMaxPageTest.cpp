// The Gap Analysis "Pension Max" page offscreen over the federal couple's
// analysis: when it shows, what it reads from and writes into the persons'
// rows, its sub-frames, and the error group of a person without a pension.

#include "../../database/access/ClientDBFixture.h"
#include "../../reports/pensionmax/PMaxCoupleCase.h"

#include "calculators/pensionmax/DBCalcPensionMax.h"
#include "calculators/pensionmax/PMaxCalcFrames.h"
#include "engine/pensionmax/PensionMaxCalcs.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportGraphics.h"
#include "platform/report/ReportPipeline.h"
#include "reports/pensionmax/PensionMaxConfig.h"
#include "ui/framework/CaptureList.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <map>

#include <qcustomplot.h>

namespace {

// The persons' rows: values by person and column, and the writes made.
class TFakeRows : public IPMaxPersonRows
{
public:
    QVariant Value(TClientSpouse aCS, const QString& aColumn) const override
    {
        const auto it = Values.find({int(aCS), aColumn.toUpper()});
        return it == Values.end() ? QVariant() : it->second;
    }
    void SetInteger(TClientSpouse aCS, const QString& aColumn, int aValue) override { Set(aCS, aColumn, aValue); }
    void SetFloat(TClientSpouse aCS, const QString& aColumn, double aValue) override { Set(aCS, aColumn, aValue); }
    bool HasSpouseRecord() const override { return SpouseRecord; }
    void Store(TClientSpouse aCS, const char* aColumn, const QVariant& aValue)
    {
        Values[{int(aCS), QString::fromLatin1(aColumn).toUpper()}] = aValue;
    }
    QVariant Stored(TClientSpouse aCS, const char* aColumn) const { return Value(aCS, QString::fromLatin1(aColumn)); }

    std::map<std::pair<int, QString>, QVariant> Values;
    QStringList Writes;
    bool SpouseRecord = true;

private:
    void Set(TClientSpouse aCS, const QString& aColumn, const QVariant& aValue)
    {
        if (Value(aCS, aColumn) == aValue)
            return;
        Writes << QStringLiteral("%1:%2").arg(int(aCS)).arg(aColumn);
        Values[{int(aCS), aColumn.toUpper()}] = aValue;
    }
};

// The annuity products are account definitions of an embedded client database.
struct GapPensionMaxPage : ClientDBTest
{
    // aBoth: the spouse on FERS too; otherwise the spouse has no pension.
    void Make(bool aBoth)
    {
        RegisterPensionMaxConfig();
        Couple = aBoth ? MakePMaxBothOnFERSCase(pmmpmAnnuitizePercentPerYear, pmmpmAnnuitizePercentPerYear)
                       : MakePMaxCoupleCase(false);
        ASSERT_TRUE(Couple.Act);
        Page = std::make_unique<TfrmDBPensionMax>(TfrmDBPensionMax::ClassInfo(), nullptr, false, nullptr,
                                                  *Couple.Household->Calcs, &Rows);
        Page->OnMessage = [this](const QString& aText) { Messages << aText; };
        Page->resize(1200, 800);
    }
    TRetireCalcs& Analysis() const { return *Couple.Household->Calcs; }

    TPMaxCoupleCase Couple;
    TFakeRows Rows;
    std::unique_ptr<TfrmDBPensionMax> Page;
    QStringList Messages;
};

} // namespace

TEST_F(GapPensionMaxPage, ShowsForAPersonWithADefinedBenefitPlanAndPrintsOnceShown)
{
    Make(false);
    const TPensionMaxConfig& config = PensionMaxConfig();
    ASSERT_FALSE(config.AlwaysAllowPensionMaxReports);
    EXPECT_TRUE(TfrmDBPensionMax::GetShowPage(csClient, pasDisplay, Analysis()));
    EXPECT_FALSE(TfrmDBPensionMax::GetShowPage(csSpouse, pasDisplay, Analysis())) << "the spouse has no pension";
    // Printing before the page was ever shown offers nothing.
    EXPECT_FALSE(TfrmDBPensionMax::GetShowPage(csClient, pasPrinting, Analysis()));
    Page->Display();
    EXPECT_TRUE(TfrmDBPensionMax::GetShowPage(csClient, pasPrinting, Analysis()));
    TCaptureList captures;
    Page->GetCapture(captures);
    ASSERT_EQ(captures.size(), 1);
    EXPECT_EQ(captures.first().Description, "Gap Pension Max");
    Page.reset();
    EXPECT_FALSE(TfrmDBPensionMax::PageShown());
}

TEST_F(GapPensionMaxPage, StoredChoicesAreReadWithTheirFallbacks)
{
    Make(false);
    // An option id no longer visible, the product method without products and
    // a rate below the engine's lowest.
    Rows.Store(csClient, "PM_PrimaryIdx", 999);
    Rows.Store(csClient, "PM_PayoutMethod_ID", int(pmmpmAnnuityProduct));
    Rows.Store(csClient, "PM_PayoutRate", 0.5);
    Rows.Store(csClient, "PM_TaxBracket", 22.0);
    Rows.Store(csClient, "SPOUSE_LIFEEXPECTMETHOD", 7);
    Page->SetWorkingWith(csClient);

    TPMaxPerson& pat = Page->Calcs().GetPerson(csClient);
    TPMaxDBPlanOptions allowed;
    pat.PensionMax().GetAllowedOption1(allowed);
    ASSERT_FALSE(allowed.empty());
    EXPECT_EQ(pat.Option1(), allowed.front());
    EXPECT_EQ(Page->icbOption1->currentText(), allowed.front()->Name());
    EXPECT_EQ(pat.Option2(), pat.PensionMax().GetDefaultOption2(pat.Option1()));
    EXPECT_EQ(pat.PensionMax().ManualPayoutMethod(), pmmpmAnnuitizeDollarPerMonth);
    EXPECT_EQ(Page->icbManualPayoutMethod->count(), 3);
    EXPECT_EQ(pat.PensionMax().SpousesLifeExpectMethod(), lemIRSTables);
    EXPECT_DOUBLE_EQ(Page->curTaxBracket->value(), 22);
    // The rate shown is the rate calculated with.
    EXPECT_DOUBLE_EQ(Page->curPayoutRate->value(), TPMaxRateLimits::MinRate);
    // A null spouse's gender is the opposite of the person's own; the client is a man here.
    EXPECT_EQ(pat.PensionMax().SpousesGender(), geMale) << "no gender stored for either";
}

TEST_F(GapPensionMaxPage, TheResultsAreTheEnginesWithoutTheAdvancedSubFrames)
{
    Make(false);
    Page->SetWorkingWith(csClient);
    Page->UpdateDisplay(pasDisplay);
    EXPECT_FALSE(Page->ErrorVisible()) << Page->ErrorText().toStdString();
    QStringList tabs;
    for (int i = 0; i < Page->pgctrlCalcs->count(); ++i)
        tabs << Page->pgctrlCalcs->tabText(i);
    EXPECT_FALSE(tabs.contains(QStringLiteral("Insurance Needed-Grid")));
    EXPECT_TRUE(tabs.contains(QStringLiteral("Overview")));
    TPMaxPerson& pat = Page->Calcs().GetPerson(csClient);
    ASSERT_TRUE(pat.OptionsValid());
    TframePMaxCalcOverview* overview = nullptr;
    for (TframePMaxCalcBase* f : Page->CalcPages().List())
        if (auto* o = dynamic_cast<TframePMaxCalcOverview*>(f))
            overview = o;
    ASSERT_NE(overview, nullptr);
    ASSERT_EQ(overview->bndvwOptions->rowCount(), pat.Options().Count());
    EXPECT_EQ(overview->bndvwOptions->item(0, 0)->text(), pat.Options().Items(0).Option2Name);
}

TEST_F(GapPensionMaxPage, APersonWithoutAPensionGetsTheErrorGroup)
{
    Make(false);
    Page->SetWorkingWith(csClient);
    Page->SetWorkingWith(csSpouse);
    Page->UpdateDisplay(pasDisplay);
    EXPECT_TRUE(Page->ErrorVisible());
    EXPECT_EQ(Page->ErrorText(),
              "Calculations only visible with defined benefit plan that includes survivor benefit options.");
    for (int i = 0; i < Page->pgctrlCalcs->count(); ++i)
        EXPECT_FALSE(Page->pgctrlCalcs->isTabEnabled(i));
    // The client's results and choices are not offered for the spouse.
    EXPECT_FALSE(Page->pgctrlCalcs->isVisibleTo(Page.get()));
    EXPECT_FALSE(Page->icbManualPayoutMethod->isEnabled());
    // Back to the client: the results again.
    Page->SetWorkingWith(csClient);
    Page->UpdateDisplay(pasDisplay);
    EXPECT_FALSE(Page->ErrorVisible());
    EXPECT_TRUE(Page->pgctrlCalcs->isVisibleTo(Page.get()));
    EXPECT_TRUE(Page->icbManualPayoutMethod->isEnabled());
}

TEST_F(GapPensionMaxPage, InterestForTheClientLeavesTheSpousesStoredChoicesAlone)
{
    Make(true);
    Rows.Store(csSpouse, "PM_PayoutMethod_ID", int(pmmpmAnnuitizePercentPerYear));
    Rows.Store(csSpouse, "PM_PayoutRate", 6.0);
    Rows.Store(csClient, "Gender_ID", 1);
    Rows.Store(csSpouse, "Gender_ID", 0);
    Page->SetWorkingWith(csClient);
    const int interest = Page->icbManualPayoutMethod->findData(int(pmmpmInterest));
    ASSERT_GE(interest, 0);
    Page->icbManualPayoutMethod->setCurrentIndex(interest);
    EXPECT_TRUE(Page->GetDataChanged());
    Page->SaveData();
    EXPECT_FALSE(Page->GetDataChanged());
    EXPECT_EQ(Rows.Stored(csClient, "PM_PayoutMethod_ID").toInt(), int(pmmpmInterest));
    EXPECT_EQ(Rows.Stored(csSpouse, "PM_PayoutMethod_ID").toInt(), int(pmmpmAnnuitizePercentPerYear));
    EXPECT_DOUBLE_EQ(Rows.Stored(csSpouse, "PM_PayoutRate").toDouble(), 6.0);
    EXPECT_EQ(Rows.Stored(csClient, "Gender_ID").toInt(), 1);
    EXPECT_EQ(Rows.Stored(csSpouse, "Gender_ID").toInt(), 0);
    // The options are stored by their ids.
    TPMaxPerson& pat = Page->Calcs().GetPerson(csClient);
    EXPECT_EQ(Rows.Stored(csClient, "PM_PrimaryIdx").toInt(), pat.Option1()->OptionID());
    EXPECT_EQ(Rows.Stored(csClient, "PM_DetailIdx").toInt(), pat.Option2()->OptionID());
    // Saving again without a change writes nothing.
    Rows.Writes.clear();
    Page->SaveData();
    EXPECT_TRUE(Rows.Writes.isEmpty()) << Rows.Writes.join(' ').toStdString();
}

TEST_F(GapPensionMaxPage, AnInterestRateAboveItsCeilingIsSetBackWithAMessage)
{
    Make(false);
    Page->SetWorkingWith(csClient);
    Page->icbManualPayoutMethod->setCurrentIndex(Page->icbManualPayoutMethod->findData(int(pmmpmInterest)));
    Page->curPayoutRate->setValue(15);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages.front(), "Payout Rate exceeds maximum. Set to maximum value (12.00%).");
    EXPECT_DOUBLE_EQ(Page->curPayoutRate->value(), 12);
    EXPECT_DOUBLE_EQ(Page->Calcs().GetPerson(csClient).PensionMax().ManualPayoutRate(), 12);
}

namespace {

// The values the cost-of-option chart draws, plottable by plottable.
QList<double> ChartValues(const TframePMaxCostOfOptionChart& aChart)
{
    QList<double> values;
    for (int p = 0; p < aChart.chrtOptionCost->plottableCount(); ++p)
        if (QCPPlottableInterface1D* data = aChart.chrtOptionCost->plottable(p)->interface1D())
            for (int i = 0; i < data->dataCount(); ++i)
                values << data->dataMainValue(i);
    return values;
}

} // namespace

// A couple printed together: the spouse's pictures are drawn on the
// sub-frames, which show the client, the active person, again afterwards.
TEST_F(GapPensionMaxPage, AfterAPictureOfTheOtherPersonTheSubFramesShowTheActiveOne)
{
    Make(true);
    Page->SetWorkingWith(csClient);
    Page->Display();
    Page->UpdateDisplay(pasDisplay);
    ASSERT_FALSE(Page->ErrorVisible()) << Page->ErrorText().toStdString();
    TframePMaxCostOfOptionChart* chart = nullptr;
    for (TframePMaxCalcBase* f : Page->CalcPages().List())
        if (auto* c = dynamic_cast<TframePMaxCostOfOptionChart*>(f))
            chart = c;
    ASSERT_NE(chart, nullptr);
    const QList<double> client = ChartValues(*chart);
    ASSERT_FALSE(client.isEmpty());
    chart->SetCSActive(csSpouse);
    chart->UpdateCalcs();
    const QList<double> spouse = ChartValues(*chart);
    ASSERT_NE(spouse, client) << "the two persons' costs differ";
    chart->SetCSActive(csClient);
    chart->UpdateCalcs();

    // The print prepares both persons; the pages of the second are being drawn.
    Page->UpdateDisplay(pasPrinting);
    Page->BeforePrint([](const QString& aID) { return TZARQReportInfo{true, aID == "1192"}; });
    TPipelineSet pipelines;
    TReportHooks hooks;
    Page->AddReportPipelines(pipelines, hooks);
    const TDataPipeline* content = pipelines.Find(QStringLiteral("plPenMaxContent"));
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->Value(1, QStringLiteral("CS_ID")).toInt(), int(csSpouse));
    TZARQReportGraphic picture(QStringLiteral("imgLivePMaxCostAnaysis"));
    picture.Rect = QRect(0, 0, 600, 300);
    ASSERT_TRUE(Page->GetLiveReportGraphic(picture));
    EXPECT_FALSE(picture.Bitmap.isNull());
    EXPECT_EQ(chart->CSActive(), csClient);
    EXPECT_EQ(ChartValues(*chart), client);

    // After the print every sub-frame draws the active person again, whatever a picture left on it.
    chart->SetCSActive(csSpouse);
    chart->UpdateCalcs();
    chart->SetCSActive(csClient);
    ASSERT_NE(ChartValues(*chart), client) << "the chart shows the other person";
    Page->AfterPrint();
    EXPECT_EQ(ChartValues(*chart), client);
}

// The print pass asks the print window about the page's reports in order and
// prepares their data only when one is chosen; otherwise nothing is prepared
// and no live picture is drawn, also after an earlier print that prepared.
TEST_F(GapPensionMaxPage, ThePrintPassPreparesOnlyWhenOneOfThePagesReportsIsChosen)
{
    Make(false);
    Page->Display();
    Page->UpdateDisplay(pasDisplay);
    ASSERT_FALSE(Page->ErrorVisible()) << Page->ErrorText().toStdString();
    const QStringList all = TfrmDBPensionMax::ReportIDs();
    ASSERT_EQ(all.size(), 24);
    struct TCase
    {
        const char* Name;
        QStringList Listed;
        QStringList Chosen;
        bool Prepares;
        int Asked;
    };
    const TCase cases[] = {
        {"only other Gap reports chosen", {"1100", "1185"}, {"1100"}, false, 24},
        {"the letter chosen", {"1185"}, {"1185"}, true, 1},
        {"every report listed, none chosen", all, {}, false, 24},
        {"only the last of them chosen", all, {"1457"}, true, 24},
        {"one in the middle chosen", all, {"1224", "1457"}, true, 10},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Page = std::make_unique<TfrmDBPensionMax>(TfrmDBPensionMax::ClassInfo(), nullptr, false, nullptr, Analysis(),
                                                  &Rows);
        Page->resize(1200, 800);
        Page->Display();
        Page->UpdateDisplay(pasDisplay);
        TPipelineSet pipelines;
        TReportHooks hooks;
        Page->AddReportPipelines(pipelines, hooks);
        const TDataPipeline* content = pipelines.Find(QStringLiteral("plPenMaxContent"));
        ASSERT_NE(content, nullptr);
        ASSERT_EQ(content->RecordCount(), 0);

        Page->UpdateDisplay(pasPrinting);
        QStringList asked;
        Page->BeforePrint([&](const QString& aID) {
            asked << aID;
            return TZARQReportInfo{c.Listed.contains(aID), c.Chosen.contains(aID)};
        });
        EXPECT_EQ(asked.size(), c.Asked);
        EXPECT_EQ(asked, all.mid(0, c.Asked));
        EXPECT_EQ(Page->BeforePrintRun(), c.Prepares);
        EXPECT_EQ(content->RecordCount(), c.Prepares ? 1 : 0);
        TZARQReportGraphic picture(QStringLiteral("imgLivePMaxCostAnaysis"));
        picture.Rect = QRect(0, 0, 600, 300);
        EXPECT_EQ(Page->GetLiveReportGraphic(picture), c.Prepares);

        // A later print with none of them chosen draws no picture.
        Page->BeforePrint([](const QString&) { return TZARQReportInfo{true, false}; });
        EXPECT_FALSE(Page->BeforePrintRun());
        TZARQReportGraphic again(QStringLiteral("imgLivePMaxCostAnaysis"));
        again.Rect = QRect(0, 0, 600, 300);
        EXPECT_FALSE(Page->GetLiveReportGraphic(again));
    }
    // A host that tells no choice gets the data prepared.
    Page->PreparePrintData();
    EXPECT_TRUE(Page->BeforePrintRun());
}
