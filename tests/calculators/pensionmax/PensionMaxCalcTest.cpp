// The pension maximization calculator offscreen: its page and sub-frame
// registries, the insurance and personal pages' defaults and input errors,
// the chart sampling and annotation placement, the stored row, and the
// window's tab gating and option choice over the federal couple's plan.

#include "../../database/access/ClientDBFixture.h"
#include "../../support/FormRows.h"

#include "calculators/pensionmax/PMaxCalcFrames.h"
#include "calculators/pensionmax/PMaxData.h"
#include "calculators/pensionmax/PMaxInputPages.h"
#include "calculators/pensionmax/PensionMaxCalc.h"
#include "ui/framework/Editors.h"
#include "engine/pensionmax/PensionMaxCalcs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/script/libraries/ZARQScriptLibraries.h"
#include "engine/projection/person/RetirePerson.h"
#include "database/lists/dmActs.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/pensionmax/AnnuityProduct.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/accounts/definedbenefit/DBCOLAConfig.h"
#include "model/tax/prompts/CustomPromptData.h"
#include "foundation/model/PensionTypes.h"
#include "gap/federal/FedQuickCalcs.h"
#include "gap/input/NullableDates.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/FedSupplemental.h"
#include "ui/plans/CustomGUIPrompts.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"
#include "reports/pensionmax/PMaxCalcsDM.h"
#include "reports/pensionmax/PensionMaxConfig.h"
#include "calculators/pensionmax/DBCalcPensionMax.h"
#include "platform/firebird/FBError.h"
#include "platform/report/ReportGraphics.h"
#include "ui/foundation/ChartDepth.h"
#include "ui/foundation/ChartRoutines.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/framework/ErrorMsgs.h"
#include "ui/framework/ZARQSidePanels.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QCoreApplication>
#include <QDir>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <qcustomplot.h>

#include <cmath>

namespace {

TEST(PMaxRegistries, PagesAndSubFramesComeInTheirOwnOrder)
{
    RegisterPMaxInputPages();
    QStringList pages;
    for (const auto& c : PMaxDataFrameClasses())
        pages << c.Caption;
    EXPECT_EQ(pages, QStringList({"Personal", "Retirement Plan", "Insurance"}));
    RegisterPMaxCalcFrames();
    QStringList frames;
    for (const auto& c : PMaxCalcFrameClasses())
        frames << c.ClassCaption + (c.AdvancedOnly ? "*" : "");
    EXPECT_EQ(frames, QStringList({"Overview", "Insurance Needed-Chart*", "Insurance Needed-Grid*", "Cash Flow Analysis-Chart",
                                   "Cash Flow Analysis-Grid", "Cost of Option-Chart", "Cost of Option-Grid",
                                   "Life Insurance Values"}));
}

TEST(PMaxInsNeededChart, AnEndedPolicyClosesAtItsEndAndTheStackStaysAligned)
{
    // A whole-life policy of 100,000, "Ten" of 50,000 ending June 30, 2031,
    // and "None" that needs nothing; four years from January 2030.
    TPMaxPerson p(csClient, nullptr);
    TDBPensionMax& pm = p.PensionMax();
    pm.TermPolicies().Add(QStringLiteral("Ten"), 10).OwnEndDate = DateTime::EncodeDate(2031, 6, 30);
    pm.TermPolicies().Add(QStringLiteral("None"), 20).OwnEndDate = DateTime::EncodeDate(2040, 6, 30);
    TPMaxInsuanceNeed need;
    need.WholeLifeIns = Currency(100000);
    for (const auto& [name, amount] : {std::pair{"Ten", 50000}, std::pair{"None", 0}}) {
        TPMaxTermInsurancePolicy& t = need.TermPolicies.Add();
        t.Name = QString::fromLatin1(name);
        t.Insurance = Currency(amount);
    }
    for (int y = 0; y < 4; ++y)
        p.InsNeededByYear().Add(y, DateTime::EncodeDate(2030 + y, 1, 31), 62 + y, 60.5 + y, need.TotalInsurance(), &need,
                                QString());
    const std::vector<TPMaxInsChartSeries> series = PMaxInsNeededSeries(p);
    ASSERT_EQ(series.size(), 3u) << "a policy that needs nothing gets no area";
    EXPECT_EQ(series[0].Title, "Life Insurance");
    EXPECT_EQ(series[1].Title, "Ten");
    EXPECT_EQ(series[2].Title, "Insurance Needed");
    EXPECT_TRUE(series[0].Stacked && series[1].Stacked && !series[2].Stacked);
    // The year after the end: the policy's two closing points, and one more
    // point in every other area for each of them.
    for (const TPMaxInsChartSeries& s : series)
        EXPECT_EQ(s.Points.size(), 5u) << s.Title.toStdString();
    const auto& ten = series[1].Points;
    const double end = DateTime::EncodeDate(2031, 6, 30);
    EXPECT_DOUBLE_EQ(ten[1].second, 50000);
    EXPECT_EQ(ten[2], std::make_pair(end, 50000.0));
    EXPECT_EQ(ten[3], std::make_pair(end, 0.0));
    EXPECT_TRUE(std::isnan(ten[4].second)) << "after its end the policy has null points";
    EXPECT_EQ(series[1].Labels.at(2), QString());
    EXPECT_EQ(series[0].Labels.at(0), "62/60");
    EXPECT_DOUBLE_EQ(series[0].Points[3].second, 100000);
    EXPECT_DOUBLE_EQ(series[2].Points[0].second, 150000);
    // Without rows nothing is drawn.
    TPMaxPerson empty(csClient, nullptr);
    EXPECT_TRUE(PMaxInsNeededSeries(empty).empty());
}

TEST(PMaxRegistries, TheCalculatorAndTheGapPageFindTheirIcons)
{
    RegisterPensionMaxCalculator();
    for (int size : {16, 32, 48, 64, 128}) {
        const QPixmap icon = LoadPngResource(QStringLiteral("CALC_%1_%2").arg(TfrmPensionMaxCalc::ClassInfo().ResourceName).arg(size));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    }
    RegisterPensionMaxGapPage();
    EXPECT_FALSE(LoadPngResource(TfrmDBPensionMax::ClassInfo()->ImageName(cis32x32)).isNull());
}

TEST(PMaxCostOfOptionChart, SamplesEveryFifthYearAndTheLast)
{
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        {23, {0, 5, 10, 15, 22}}, {12, {0, 5, 11}}, {10, {0, 5, 9}}, {2, {0, 1}}, {1, {0}}, {0, {}}};
    for (const auto& [count, taken] : cases)
        EXPECT_EQ(PMaxCostOfOptionSamples(count), taken) << count;
}

TEST(PMaxCashFlowChart, AnnotationsStayInsideTheWidthAndStepBelowTheirNeighbours)
{
    // Centred on its line when there is room.
    EXPECT_EQ(PMaxPlaceAnnotation(300, {100, 40}, 800, {}), QRect(250, 30, 100, 40));
    // Near the right edge of a 500-pixel report picture: pulled inside it.
    EXPECT_EQ(PMaxPlaceAnnotation(480, {100, 40}, 500, {}).right(), 499);
    // A second note close to a first goes 10 pixels below it, a third below both.
    const QRect first = PMaxPlaceAnnotation(300, {100, 40}, 800, {});
    const QRect second = PMaxPlaceAnnotation(320, {100, 40}, 800, {first});
    EXPECT_EQ(second.top(), first.bottom() + 10);
    const QRect third = PMaxPlaceAnnotation(310, {100, 40}, 800, {first, second});
    EXPECT_EQ(third.top(), second.bottom() + 10);
    // Near the left axis: kept clear of its labels.
    EXPECT_EQ(PMaxPlaceAnnotation(60, {100, 40}, 800, {}, 80).left(), 80);
    // One far away keeps the top line.
    EXPECT_EQ(PMaxPlaceAnnotation(700, {100, 40}, 800, {first, second}).top(), 30);
}

TEST(PMaxNames, NextFreeNameIgnoresLetterCase)
{
    EXPECT_EQ(PMaxNextFreeName("Term Life #", {}), "Term Life #1");
    EXPECT_EQ(PMaxNextFreeName("Term Life #", {"term life #1", "Term Life #3"}), "Term Life #2");
    EXPECT_EQ(PMaxNextFreeName("Option ", {"Option 1", "Option 2"}), "Option 3");
}

// The pages over an engine of their own and a client record in memory.
class PMaxPages : public ClientDBTest
{
protected:
    void SetUp() override
    {
        ClientDBTest::SetUp();
        RegisterPensionMaxConfig();
        Record.Plans = {{FERS_ID, QStringLiteral("FERS")}};
        // The federal couple: born December 1964, hired 1997, 10,000 a month, retiring at 62 in December.
        Record.SetValue(csClient, "DOB", QDate(1964, 12, 10));
        Record.SetValue(csClient, "DOE", QDate(1997, 1, 1));
        Record.SetValue(csClient, "RetireAge", 62);
        Record.SetValue(csClient, "RetireMonth", 12);
        Record.SetValue(csClient, "PaycheckValue", 10000.0);
        Record.SetValue(csClient, "PayPerYear", 12);
        Record.SetValue(csClient, "PensionPlan_ID", FERS_ID);
        Record.SetValue(csSpouse, "DOB", QDate(1964, 12, 5));
        FClient = AddClient(QStringLiteral("Federal"));
        Source.DB = &DB();
        Source.ClientID = [this] { return FClient; };
    }
    void TearDown() override
    {
        Window.reset();
        ClientDBTest::TearDown();
    }
    TfrmPensionMaxCalc& Open()
    {
        Window = std::make_unique<TfrmPensionMaxCalc>(nullptr, &Source, &Record);
        EXPECT_TRUE(Window->LoadClient());
        return *Window;
    }
    static QStringList Errors(TframePMaxBaseData& aPage)
    {
        TPmaxDataInputErrors errors;
        aPage.GetDataErrors(errors);
        QStringList texts;
        for (int i = 0; i < errors.Count(); ++i)
            texts << errors.Items(i).Descrip();
        return texts;
    }
    static bool RowShown(QWidget* aField)
    {
        auto* form = qobject_cast<QFormLayout*>(aField->parentWidget()->layout());
        return form && form->isRowVisible(aField);
    }

    Clock::TFixedClock Today{DateTime::EncodeDate(2026, 12, 15)};
    TPMaxMemoryRecord Record;
    TCalcClientSource Source;
    int FClient = 0;
    std::unique_ptr<TfrmPensionMaxCalc> Window;
};

TEST_F(PMaxPages, ANewClientGetsItsRowAndEveryPageItsDefaults)
{
    TfrmPensionMaxCalc& w = Open();
    EXPECT_GT(w.Data().PensionID(), 0) << "a client without a row gets one";
    auto& personal = *w.Page<TfrmPMaxDataPersonal>();
    for (const auto* e : {&personal.Client, &personal.Spouse}) {
        EXPECT_EQ(e->Method->currentText(), "IRS Tables");
        EXPECT_DOUBLE_EQ(e->Age->value(), 99);
        EXPECT_DOUBLE_EQ(e->AddYears->value(), 10);
        EXPECT_DOUBLE_EQ(e->Probability->value(), 50);
        EXPECT_FALSE(RowShown(e->Age) || RowShown(e->AddYears) || RowShown(e->Probability));
    }
    EXPECT_DOUBLE_EQ(personal.curRetireTaxBracket->value(), 30);
    auto& ins = *w.Page<TfrmPMaxDataInsurance>();
    EXPECT_TRUE(ins.chkUseTermPolicies->isChecked());
    ASSERT_EQ(ins.bndvwTermPolicies->rowCount(), 2);
    EXPECT_EQ(ins.bndvwTermPolicies->item(0, 0)->text(), "Term Life #1");
    EXPECT_EQ(ins.bndvwTermPolicies->item(1, 1)->text(), "20");
    EXPECT_EQ(ins.icbTermPoliciesStart->currentText(), "Today");
    // Percent per year heads the list, the stored method 0 is chosen.
    EXPECT_EQ(ins.icbManualPayoutMethod->itemText(0), "Annuitize-Percent per Year");
    EXPECT_EQ(ins.icbManualPayoutMethod->currentText(), "Annuitize-Dollars per Month per Thousand");
    EXPECT_EQ(ins.edtPolicyName->text(), "Life Insurance");
    EXPECT_DOUBLE_EQ(ins.curFinalActBalance->value(), 100000);

    // Saving without a change writes the pages' defaults once, then nothing.
    w.SaveClient();
    TdmPMaxData again(DB());
    again.LoadData(FClient);
    EXPECT_EQ(again.PensionID(), w.Data().PensionID());
    EXPECT_TRUE(again.Settings().ValueExists("Insurance", "PolicyName"));
    EXPECT_FALSE(w.GetDataChanged());
    w.SaveClient();
    EXPECT_FALSE(w.Data().SaveData()) << "nothing left to write";
}

// Two advisers with one client's Pension Max open: the later save over the
// settings the other saved meanwhile is refused and the window keeps its
// edit; the first adviser's own next save is no conflict. The inflation is
// checked as well as the settings text.
TEST_F(PMaxPages, TheLaterSaveOverAnotherAdvisersSettingsIsRefused)
{
    const auto bracket = [](TfrmPensionMaxCalc& w) { return w.Page<TfrmPMaxDataPersonal>()->curRetireTaxBracket; };
    const auto stored = [this, bracket] {
        TfrmPensionMaxCalc w(nullptr, &Source, &Record);
        EXPECT_TRUE(w.LoadClient());
        return bracket(w)->value();
    };
    TfrmPensionMaxCalc& first = Open();
    first.SaveClient();
    TfrmPensionMaxCalc second(nullptr, &Source, &Record);
    ASSERT_TRUE(second.LoadClient());
    bracket(first)->setValue(25);
    first.SaveClient();

    bracket(second)->setValue(20);
    EXPECT_THROW(second.SaveClient(), ERecordChanged);
    EXPECT_TRUE(second.GetDataChanged());
    EXPECT_DOUBLE_EQ(bracket(second)->value(), 20);
    EXPECT_DOUBLE_EQ(stored(), 25);

    bracket(first)->setValue(28);
    EXPECT_NO_THROW(first.SaveClient());
    EXPECT_DOUBLE_EQ(stored(), 28);

    TdmPMaxData other(DB());
    other.LoadData(FClient);
    other.SetInflation(other.Inflation() + 1);
    ASSERT_TRUE(other.SaveData());
    bracket(first)->setValue(27);
    EXPECT_THROW(first.SaveClient(), ERecordChanged);
    EXPECT_DOUBLE_EQ(stored(), 28);
}

TEST_F(PMaxPages, InsuranceCountsAndNamesFollowTheirRules)
{
    TfrmPensionMaxCalc& w = Open();
    auto& ins = *w.Page<TfrmPMaxDataInsurance>();
    for (const auto& [stored, shown] : std::vector<std::pair<int, int>>{{9, 4}, {0, 1}, {3, 3}}) {
        TMemIniFile ini;
        ini.WriteInteger("TermPolicies", "Count", stored);
        ins.LoadData(ini);
        EXPECT_EQ(ins.bndvwTermPolicies->rowCount(), shown) << stored;
    }
    TMemIniFile ini;
    ins.LoadData(ini);
    ins.spnNumTermPolicies->setValue(3);
    ASSERT_EQ(ins.bndvwTermPolicies->rowCount(), 3);
    EXPECT_EQ(ins.bndvwTermPolicies->item(2, 0)->text(), "Term Life #3");
    EXPECT_EQ(ins.bndvwTermPolicies->item(2, 1)->text(), "25");

    // Names differing only in case and a trailing blank: one duplicate.
    ins.spnNumTermPolicies->setValue(2);
    ins.bndvwTermPolicies->item(0, 0)->setText("Ten Year");
    ins.bndvwTermPolicies->item(1, 0)->setText("ten year ");
    EXPECT_EQ(Errors(ins), QStringList{"Duplicate term policy names."});
    ins.bndvwTermPolicies->item(0, 0)->setText(" ");
    ins.bndvwTermPolicies->item(1, 0)->setText("");
    EXPECT_EQ(Errors(ins), QStringList({"Term policy name cannot be blank.", "Term policy name cannot be blank."}));
    ins.chkUseTermPolicies->setChecked(false);
    EXPECT_TRUE(Errors(ins).isEmpty()) << "unused policies are not checked";
}

TEST_F(PMaxPages, PayoutMethodsAndTheRateTheEngineUses)
{
    TfrmPensionMaxCalc& w = Open();
    auto& ins = *w.Page<TfrmPMaxDataInsurance>();
    // No annuity product on a fresh database: the method is not offered, a stored 3 reads 0.
    EXPECT_EQ(ins.icbManualPayoutMethod->findData(int(pmmpmAnnuityProduct)), -1);
    TMemIniFile ini;
    ini.WriteInteger("Insurance", "PayoutMethod", 3);
    ins.LoadData(ini);
    EXPECT_EQ(ins.PayoutMethod(), pmmpmAnnuitizeDollarPerMonth);

    ins.icbManualPayoutMethod->setCurrentIndex(ins.icbManualPayoutMethod->findData(int(pmmpmInterest)));
    ins.curPayoutRate->setValue(0);
    ins.AssignFromEditors();
    ins.UpdateControls();
    EXPECT_FALSE(RowShown(ins.curSideFundROR));
    EXPECT_FALSE(RowShown(ins.liTermInsAnnRateNote));
    // The stored rate of 0 shows as the rate the engine calculates with.
    EXPECT_DOUBLE_EQ(ins.curPayoutRate->value(), TPMaxRateLimits::Limit(pmmpmInterest, 0));
    EXPECT_DOUBLE_EQ(ins.curPayoutRate->maximum(), TPMaxRateLimits::Ceiling(pmmpmInterest));
    EXPECT_DOUBLE_EQ(w.Calcs().GetPerson(csClient).PensionMax().ManualPayoutRate(), ins.curPayoutRate->value());

    // The button beside the products asks for the product editor; none chosen: -1.
    int asked = 0;
    ins.OnEditAnnuityProduct = [&](TframePMaxBaseData* aPage, int aID) {
        EXPECT_EQ(aPage, &ins);
        asked = aID;
    };
    ins.btnEditAnnuityProduct->click();
    EXPECT_EQ(asked, -1);
}

TEST_F(PMaxPages, AMissingSpouseBirthDateStopsTheLaterTabs)
{
    Record.Fields[1].remove("DOB");
    TfrmPensionMaxCalc& w = Open();
    auto& personal = *w.Page<TfrmPMaxDataPersonal>();
    EXPECT_EQ(Errors(personal), QStringList{"No date of birth is entered for the spouse."});
    EXPECT_EQ(w.Calcs().GetPerson(csClient).RetirePerson()->SpousesDOB(), DateTime::EncodeDate(1919, 12, 31))
        << "the day before the earliest date of birth stands for none";
    for (int i = 1; i < w.pgctrlPMax->count(); ++i)
        EXPECT_FALSE(w.pgctrlPMax->isTabEnabled(i)) << i;
    EXPECT_TRUE(w.btnErrorMsgs->isVisibleTo(&w));
    // The button lists the active page's errors in the error window.
    w.btnErrorMsgs->click();
    auto* shown = w.findChild<TfrmErrorMsgs*>(QStringLiteral("frmErrorMsgs"));
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->Grid()->rowCount(), 1);
    EXPECT_EQ(shown->Grid()->item(0, 2)->text(), "No date of birth is entered for the spouse.");
    delete shown;

    // Mended: every tab opens; broken again while on a later tab: back to the page in error.
    Record.SetValue(csSpouse, "DOB", QDate(1964, 12, 5));
    EXPECT_TRUE(w.CheckInputErrors());
    w.pgctrlPMax->setCurrentIndex(2);
    Record.Fields[1].remove("DOB");
    EXPECT_FALSE(w.CheckInputErrors());
    EXPECT_EQ(w.pgctrlPMax->currentIndex(), 0);
}

// A spouse without a date of birth shows a blank, not the earliest date; the
// earliest date typed in is a date of birth like any other and is kept.
TEST_F(PMaxPages, AMissingSpouseBirthDateShowsBlankAndTheEarliestDateIsKept)
{
    Record.Fields[1].remove("DOB");
    TfrmPensionMaxCalc& w = Open();
    auto& personal = *w.Page<TfrmPMaxDataPersonal>();
    auto* text = personal.dteSpousesDOB->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().trimmed().isEmpty()) << text->text().toStdString();

    auto* dates = dynamic_cast<TZARQCalendarDateEdit*>(personal.dteSpousesDOB);
    ASSERT_NE(dates, nullptr);
    text->setText(QStringLiteral("1/1/1920"));
    EXPECT_TRUE(dates->CommitText().isEmpty());
    emit personal.dteSpousesDOB->editingFinished();
    w.SaveClient();
    EXPECT_EQ(Record.Value(csSpouse, "DOB").toDate(), QDate(1920, 1, 1));
    EXPECT_TRUE(Errors(personal).isEmpty());
    EXPECT_EQ(w.Calcs().GetPerson(csClient).RetirePerson()->SpousesDOB(), DateTime::EncodeDate(1920, 1, 1));
}

// The error list opens at its designed size with the focus, and a click back
// on the window closes it.
TEST_F(PMaxPages, TheErrorListKeepsItsSizeAndClosesWhenTheWindowIsClickedAgain)
{
    Record.Fields[1].remove("DOB");
    TfrmPensionMaxCalc& w = Open();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.btnErrorMsgs->click();
    QPointer<TfrmErrorMsgs> shown = w.findChild<TfrmErrorMsgs*>(QStringLiteral("frmErrorMsgs"));
    ASSERT_TRUE(shown);
    // The list's own focus: a tool window passes for active while its owner is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == shown; }));
    EXPECT_EQ(shown->size(), QSize(365, 216)) << "at 96 dots an inch";
    QApplication::setActiveWindow(&w);
    for (int i = 0; i < 20 && shown && shown->isVisible(); ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(!shown || !shown->isVisible()) << "still open";
    delete shown.data();
}

// A client without a date of birth is calculated with the page's own day,
// and the record keeps no date (nor a date of entry derived from that day)
// until the adviser enters one.
TEST_F(PMaxPages, AMissingBirthDateStaysMissingUntilEntered)
{
    Record.Fields[0].remove("DOB");
    Record.Fields[0].remove("DOE");
    TfrmPensionMaxCalc& w = Open();
    auto& personal = *w.Page<TfrmPMaxDataPersonal>();
    EXPECT_EQ(personal.dteDOB->date(), QDate(1960, 1, 1));
    personal.dbcurPaycheckIncome->setValue(8000);
    emit personal.dbcurPaycheckIncome->editingFinished();
    w.SaveClient();
    EXPECT_DOUBLE_EQ(Record.Value(csClient, "PaycheckValue").toDouble(), 8000);
    EXPECT_TRUE(Record.Value(csClient, "DOB").isNull());
    EXPECT_TRUE(Record.Value(csClient, "DOE").isNull());

    personal.dteDOB->setDate(QDate(1962, 3, 4));
    emit personal.dteDOB->editingFinished();
    w.SaveClient();
    EXPECT_EQ(Record.Value(csClient, "DOB").toDate(), QDate(1962, 3, 4));
}

// A two-digit month and day show whole on the personal page.
TEST_F(PMaxPages, TheBirthDatesShowWhole)
{
    TfrmPensionMaxCalc& w = Open();
    w.resize(1200, 800);
    w.show();
    auto& personal = *w.Page<TfrmPMaxDataPersonal>();
    w.pgctrlPMax->setCurrentIndex(0);
    QCoreApplication::processEvents();
    for (QDateEdit* e : {personal.dteDOB, personal.dteSpousesDOB}) {
        e->setDate(QDate(1962, 12, 28));
        auto* text = e->findChild<QLineEdit*>();
        ASSERT_NE(text, nullptr);
        EXPECT_GE(text->width(), text->fontMetrics().horizontalAdvance(text->text())) << text->text().toStdString();
    }
}

TEST_F(PMaxPages, NoPlanChosenIsAnErrorOfThePlanPage)
{
    Record.Fields[0].remove("PENSIONPLAN_ID");
    TfrmPensionMaxCalc& w = Open();
    auto& plan = *w.Page<TfrmPMaxDataRetirePlan>();
    EXPECT_EQ(plan.RetirePlanID(), 0);
    EXPECT_EQ(Errors(plan), QStringList{"Retirement plan must be selected."});
    EXPECT_FALSE(w.pgctrlPMax->isTabEnabled(w.pgctrlPMax->indexOf(w.tsCalcs)));
}

TEST_F(PMaxPages, TheFederalPlanIsComparedOnCalculations)
{
    TfrmPensionMaxCalc& w = Open();
    ASSERT_TRUE(w.CheckInputErrors()) << w.ActivePageErrors().join('\n').toStdString();
    TPMaxPerson& p = w.Calcs().GetPerson(csClient);
    TPMaxDBPlanOptions allowed;
    p.PensionMax().GetAllowedOption1(allowed);
    ASSERT_FALSE(allowed.empty());
    // Two or more allowed options: a choice; one: a label with its name.
    EXPECT_EQ(!w.icbOption1->isHidden(), allowed.size() >= 2);
    if (allowed.size() == 1) {
        EXPECT_EQ(w.lliSelectedOption->text(), w.icbOption1->currentText());
    }
    w.ShowCalculations();
    ASSERT_EQ(w.CalcPages().size(), 8u);
    ASSERT_GT(p.Options().Count(), 0);
    auto* overview = w.CalcPage<TframePMaxCalcOverview>();
    ASSERT_EQ(overview->bndvwOptions->rowCount(), p.Options().Count());
    EXPECT_NE(overview->lliOption1MonthlyIncome->text(), "N/A");
    // The cost-of-option grid lists every year, the chart the sampled ones.
    TPMaxLifeInsOption* selected = p.Options().SelectedOption();
    ASSERT_NE(selected, nullptr);
    const int years = selected->InsNeeded.BothYears.Count();
    EXPECT_EQ(w.CalcPage<TframePMaxCostOfOptionGrid>()->bndvwCost->rowCount(), years);
    EXPECT_EQ(w.CalcPage<TframePMaxCostOfOptionChart>()->PointLabels.size(),
              qsizetype(PMaxCostOfOptionSamples(years).size()));
}

TEST_F(PMaxPages, LifeInsuranceValuesAreKeptPerPerson)
{
    TfrmPensionMaxCalc& w = Open();
    w.ShowCalculations();
    auto* values = w.CalcPage<TframePMaxLifeInsValues>();
    ASSERT_NE(values, nullptr);
    EXPECT_FALSE(values->lgEditors->isEnabled()) << "nothing stored: the editors wait for the check box";
    values->chkPrintLifeInsuranceValuesInReport->click();
    values->FLifeInsValuesEditors[1]->setValue(250000);
    emit values->FLifeInsValuesEditors[1]->editingFinished();
    EXPECT_TRUE(w.GetDataChanged());
    EXPECT_DOUBLE_EQ(w.Data().Settings().ReadFloat("TframePMaxLifeInsValues_0", "curCurrInsurance", 0), 250000);
    values->SetCSActive(csSpouse);
    EXPECT_FALSE(values->chkPrintLifeInsuranceValuesInReport->isChecked());
    EXPECT_DOUBLE_EQ(values->FLifeInsValuesEditors[1]->value(), 0);
    values->SetCSActive(csClient);
    EXPECT_DOUBLE_EQ(values->FLifeInsValuesEditors[1]->value(), 250000);
}

TEST_F(PMaxPages, PrintAnswersOfTheWindow)
{
    TfrmPensionMaxCalc& w = Open();
    QString type = "pension", category = "Pension Maximization";
    w.FindConfigAlias(type, category);
    EXPECT_EQ(type, "Pension Max");
    EXPECT_TRUE(category.isEmpty());
    type = "PENSION";
    category = "Other";
    w.FindConfigAlias(type, category);
    EXPECT_EQ(type, "PENSION");
    EXPECT_EQ(category, "Other");
    QString name;
    EXPECT_EQ(w.GetEnableReport("PENSION", "", name, {"PENSIONMAX", "GAP_PENSIONMAX_NEW"}), treTrue);
    EXPECT_EQ(w.GetEnableReport("PENSION", "", name, {"PENSIONMAX"}), treFalse);
}

} // namespace

namespace {

// The "Config" panel: loading it raises nothing, the value the setting
// already holds changes nothing, another value changes it and tells the host.
TEST(PMaxConfigPanel, OnlyANewValueChangesTheSettingAndTellsTheHost)
{
    RegisterPensionMaxConfig();
    TPensionMaxConfig& config = PensionMaxConfig();
    const TPenMaxCashFlowIncomeType stored = config.GridCashFlowIncomeType;
    config.GridCashFlowIncomeType = pmcfitAnnual;
    TframePMaxConfig panel(nullptr);
    int changes = 0;
    panel.OnConfigChanged = [&](TframePMaxConfig*) { ++changes; };
    ASSERT_EQ(panel.icbCashFlowDisplayValues->count(), 2);
    EXPECT_EQ(panel.icbCashFlowDisplayValues->itemText(0), "Annual");
    EXPECT_EQ(panel.icbCashFlowDisplayValues->itemText(1), "Average Monthly");
    EXPECT_EQ(panel.icbCashFlowDisplayValues->currentText(), "Annual");

    config.GridCashFlowIncomeType = pmcfitAvgMonthly;
    panel.LoadConfig();
    EXPECT_EQ(panel.icbCashFlowDisplayValues->currentText(), "Average Monthly");
    EXPECT_EQ(changes, 0);

    panel.icbCashFlowDisplayValues->setCurrentIndex(1);
    EXPECT_EQ(changes, 0);
    panel.icbCashFlowDisplayValues->setCurrentIndex(0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(config.GridCashFlowIncomeType, pmcfitAnnual);
    // A setting changed elsewhere and a choice of the panel's value again.
    config.GridCashFlowIncomeType = pmcfitAvgMonthly;
    panel.SaveConfig();
    EXPECT_EQ(config.GridCashFlowIncomeType, pmcfitAnnual);
    EXPECT_EQ(changes, 1);
    EXPECT_GT(panel.RequiredWidth(), 0);
    config.GridCashFlowIncomeType = stored;
}

} // namespace

// The calculator's panel switches the cash-flow grid between the spouse's
// years and average months at once: an annual row is twelve monthly ones.
TEST_F(PMaxPages, TheConfigPanelSwitchesTheCashFlowGrid)
{
    TPensionMaxConfig& config = PensionMaxConfig();
    const TPenMaxCashFlowIncomeType stored = config.GridCashFlowIncomeType;
    config.GridCashFlowIncomeType = pmcfitAvgMonthly;
    TfrmPensionMaxCalc& w = Open();
    ASSERT_TRUE(w.CheckInputErrors()) << w.ActivePageErrors().join('\n').toStdString();
    w.ShowCalculations();
    ASSERT_NE(w.FdpnlConfig, nullptr);
    EXPECT_EQ(w.FdpnlConfig->Caption(), "Config");
    EXPECT_TRUE(w.dstMain->PanelAutoHide(w.FdpnlConfig));
    auto* grid = w.CalcPage<TframePMaxCashFlowGrid>()->bndvwCashFlow;
    ASSERT_GT(grid->rowCount(), 1);
    // Column 4: the spouse's pre-tax income under the option replaced.
    const QString monthly = grid->item(1, 4)->text();

    w.FframePMaxConfig->icbCashFlowDisplayValues->setCurrentIndex(0);
    EXPECT_EQ(config.GridCashFlowIncomeType, pmcfitAnnual);
    TPMaxLifeInsOption* selected = w.Calcs().GetPerson(csClient).Options().SelectedOption();
    ASSERT_NE(selected, nullptr);
    ASSERT_EQ(grid->rowCount(), selected->InsNeeded.SpouseYears.Count());
    EXPECT_NE(grid->item(1, 4)->text(), monthly);
    const auto money = [](QString aText) { return aText.remove('$').remove(',').toDouble(); };
    // A full year of the survivor's income is twelve of its months.
    EXPECT_NEAR(money(grid->item(1, 4)->text()), 12 * money(monthly), 12.0);

    // A setting changed in another host shows when the panel slides out.
    QCoreApplication::processEvents();
    config.GridCashFlowIncomeType = pmcfitAvgMonthly;
    w.dstMain->SlideOut(w.FdpnlConfig);
    EXPECT_EQ(w.FframePMaxConfig->icbCashFlowDisplayValues->currentText(), "Average Monthly");
    config.GridCashFlowIncomeType = stored;
}

// Typed-in options: unchecking "Calculate Pension Plan Option Values" hides
// the plan and gives two rows of the next free names at 0; the entered plan
// is -200 and its options are the grid's rows.
TEST_F(PMaxPages, UncheckingPlanValuesGivesTwoEnteredOptions)
{
    TfrmPensionMaxCalc& w = Open();
    auto* plan = w.Page<TfrmPMaxDataRetirePlan>();
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(plan->chkCalcUsingPlanValues->isChecked());
    EXPECT_EQ(plan->RetirePlanID(), FERS_ID);
    EXPECT_FALSE(RowShown(plan->spnNumOptions));
    EXPECT_EQ(plan->lgOptions->title(), "Survivor Benefit Options");

    plan->chkCalcUsingPlanValues->click();
    EXPECT_EQ(plan->RetirePlanID(), -200);
    EXPECT_FALSE(RowShown(plan->dbicbRetirePlan));
    EXPECT_TRUE(RowShown(plan->spnNumOptions));
    EXPECT_EQ(plan->lgOptions->title(), "Custom Plan Options");
    ASSERT_EQ(plan->bndvwOptions->rowCount(), 2);
    EXPECT_EQ(plan->bndvwOptions->item(0, 0)->text(), "Option 1");
    EXPECT_EQ(plan->bndvwOptions->item(1, 0)->text(), "Option 2");
    EXPECT_EQ(plan->bndvwOptions->item(0, 1)->text(), "0");
    EXPECT_EQ(plan->bndvwOptions->item(1, 2)->text(), "0");
    EXPECT_NE(plan->bndvwOptions->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Both incomes 0 permit no comparison.
    EXPECT_EQ(Errors(*plan), QStringList({"Survivor benefit options do not permit a Pension Max solution."}));
    // The plan's own client field is left as it was.
    EXPECT_EQ(Record.Value(csClient, "PensionPlan_ID").toInt(), FERS_ID);
}

// 2,000/0, 1,800/900 and 1,700/1,700 typed in: the client's account pays
// them, so the comparison runs on them.
TEST_F(PMaxPages, EnteredOptionsAreTheAccountsOptions)
{
    TfrmPensionMaxCalc& w = Open();
    auto* plan = w.Page<TfrmPMaxDataRetirePlan>();
    plan->chkCalcUsingPlanValues->click();
    plan->spnNumOptions->setValue(3);
    ASSERT_EQ(plan->bndvwOptions->rowCount(), 3);
    EXPECT_EQ(plan->bndvwOptions->item(2, 0)->text(), "Option 3");
    const struct
    {
        const char* Name;
        const char* Joint;
        const char* Survivor;
    } rows[] = {{"Single Life", "2000", "0"}, {"50% Survivor", "$1,800", "900"}, {"Full Survivor", "1700", "1700"}};
    for (int r = 0; r < 3; ++r) {
        plan->bndvwOptions->item(r, 0)->setText(rows[r].Name);
        plan->bndvwOptions->item(r, 1)->setText(rows[r].Joint);
        plan->bndvwOptions->item(r, 2)->setText(rows[r].Survivor);
    }
    // Typed money reads as whole dollars.
    EXPECT_EQ(plan->bndvwOptions->item(1, 1)->text(), "1800");
    // The grid's edits reach the account once their short timer has run.
    while (plan->tmrDataChanged->isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_TRUE(w.CheckInputErrors()) << w.ActivePageErrors().join('\n').toStdString();
    TPMaxPerson& p = w.Calcs().GetPerson(csClient);
    TDBAccount* act = p.PensionMax().DBAct();
    ASSERT_NE(act, nullptr);
    ASSERT_EQ(act->Options().Count(), 3);
    const double joint[] = {2000, 1800, 1700}, survivor[] = {0, 900, 1700};
    for (int r = 0; r < 3; ++r) {
        TDBActBaseOption& o = act->Options().Items(r);
        EXPECT_EQ(o.Name(), rows[r].Name);
        EXPECT_EQ(o.MonthlyValue(), Currency(joint[r])) << r;
        EXPECT_EQ(o.SpouseValue(), Currency(survivor[r])) << r;
    }
    TPMaxDBPlanOptions allowed;
    p.PensionMax().GetAllowedOption1(allowed);
    EXPECT_FALSE(allowed.empty());
    w.ShowCalculations();
    EXPECT_GT(w.CalcPage<TframePMaxCalcOverview>()->bndvwOptions->rowCount(), 0);
}

// Stored rows come back; a missing row reads its defaults; the count is held to 2 to 10.
TEST_F(PMaxPages, EnteredOptionsAreStoredAndReadBack)
{
    TfrmPensionMaxCalc& w = Open();
    auto* plan = w.Page<TfrmPMaxDataRetirePlan>();
    plan->chkCalcUsingPlanValues->click();
    plan->bndvwOptions->item(0, 0)->setText("Life Only");
    plan->bndvwOptions->item(0, 1)->setText("2500");
    plan->bndvwOptions->item(1, 2)->setText("1250");
    TMemIniFile ini;
    plan->SaveData(ini);
    EXPECT_FALSE(ini.ReadBool("PMAX_DBPlan", "UsePlanCalcs", true));
    EXPECT_EQ(ini.ReadInteger("Options", "Count", 0), 2);
    ini.WriteInteger("Options", "Count", 3);

    plan->LoadData(ini);
    ASSERT_EQ(plan->bndvwOptions->rowCount(), 3);
    EXPECT_EQ(plan->bndvwOptions->item(0, 0)->text(), "Life Only");
    EXPECT_EQ(plan->bndvwOptions->item(0, 1)->text(), "2500");
    EXPECT_EQ(plan->bndvwOptions->item(1, 0)->text(), "Option 2");
    EXPECT_EQ(plan->bndvwOptions->item(1, 2)->text(), "1250");
    // Row 2 was never stored.
    EXPECT_EQ(plan->bndvwOptions->item(2, 0)->text(), "Option 1");
    EXPECT_EQ(plan->bndvwOptions->item(2, 1)->text(), "1000");
    EXPECT_EQ(plan->bndvwOptions->item(2, 2)->text(), "500");

    for (const auto& [stored, shown] : {std::pair{25, 10}, std::pair{1, 2}}) {
        ini.WriteInteger("Options", "Count", stored);
        plan->LoadData(ini);
        EXPECT_EQ(plan->spnNumOptions->value(), shown) << stored;
        EXPECT_EQ(plan->bndvwOptions->rowCount(), shown) << stored;
    }
    // Plan values write only their flag.
    TMemIniFile planIni;
    plan->chkCalcUsingPlanValues->click();
    plan->SaveData(planIni);
    EXPECT_TRUE(planIni.ReadBool("PMAX_DBPlan", "UsePlanCalcs", false));
    EXPECT_FALSE(planIni.SectionExists("Options"));
}

// The COLA editors by the choices: the plan's own COLA unless overridden;
// entered options take the method chosen, "No COLA" none at all.
TEST_F(PMaxPages, CustomCOLAShowsItsEditorsAndReachesTheAccount)
{
    TfrmPensionMaxCalc& w = Open();
    auto* plan = w.Page<TfrmPMaxDataRetirePlan>();
    EXPECT_TRUE(RowShown(plan->dbchkUseCustomCOLA));
    EXPECT_FALSE(RowShown(plan->dbicbCOLAMethod));
    EXPECT_FALSE(RowShown(plan->lliDBCOLANote));
    QStringList methods;
    for (int i = 0; i < plan->dbicbCOLAMethod->count(); ++i)
        methods << plan->dbicbCOLAMethod->itemText(i);
    EXPECT_EQ(methods, QStringList({"No COLA", "Tied to Inflation", "Compounded Fixed Rate", "Simple Fixed Rate"}));

    plan->chkCalcUsingPlanValues->click();
    EXPECT_FALSE(RowShown(plan->dbchkUseCustomCOLA));
    EXPECT_FALSE(RowShown(plan->lliDBCOLANote));
    const struct
    {
        TDBCustomCOLAMethod Method;
        bool Frequency, Inflation, Fixed, Override;
    } cases[] = {{dbccmNoCOLA, false, false, false, false},
                 {dbccmInflation, true, true, false, true},
                 {dbccmFixedRateCompound, true, false, true, true},
                 {dbccmFixedRateSimple, true, false, true, true}};
    for (const auto& c : cases) {
        plan->dbicbCOLAMethod->setCurrentIndex(plan->dbicbCOLAMethod->findData(int(c.Method)));
        plan->dbcurCOLAFixedRate->setValue(2.5);
        Q_EMIT plan->dbcurCOLAFixedRate->editingFinished();
        EXPECT_TRUE(RowShown(plan->dbicbCOLAMethod));
        EXPECT_EQ(RowShown(plan->dbicbCOLAFreq), c.Frequency) << int(c.Method);
        EXPECT_EQ(RowShown(plan->dbcurCOLAPercentOfInflation), c.Inflation) << int(c.Method);
        EXPECT_EQ(RowShown(plan->dbcurCOLAFixedRate), c.Fixed) << int(c.Method);
        TDBAccount* act = w.Calcs().GetPerson(csClient).PensionMax().DBAct();
        ASSERT_NE(act, nullptr);
        EXPECT_EQ(act->COLA().OverrideCOLA(), c.Override) << int(c.Method);
        if (c.Override) {
            EXPECT_EQ(act->COLA().Method(), c.Method);
            EXPECT_DOUBLE_EQ(act->COLA().FixedRate(), 2.5);
        }
        EXPECT_EQ(Record.Value(csClient, "DBCOLAIncMethod_ID").toInt(), int(c.Method));
        EXPECT_DOUBLE_EQ(Record.Value(csClient, "DBFixedCOLARate").toDouble(), 2.5);
    }

    // Back on the plan: the box decides, and its note shows with the editors.
    plan->chkCalcUsingPlanValues->click();
    plan->dbchkUseCustomCOLA->click();
    EXPECT_EQ(Record.Value(csClient, "DBOverrideCOLA").toString(), "T");
    EXPECT_TRUE(RowShown(plan->lliDBCOLANote));
    EXPECT_TRUE(RowShown(plan->dbicbCOLAMethod));
}

// A plan with prompts of its own shows them with the client's stored
// values; saving keeps every other plan's section.
TEST_F(PMaxPages, APlansCustomPromptsAreShownAndKept)
{
    Record.Plans.append({156, QStringLiteral("Teachers")});
    Record.SetValue(csClient, "PensionPlan_ID", 156);
    Record.SetValue(csClient, "PensionCustomData",
                    QStringLiteral("[CustomPromptData_426]\r\nOther=1\r\n[CustomPromptData_156]\r\nVoluntaryContrib_Percent=5\r\n"));
    TfrmPensionMaxCalc& w = Open();
    auto* plan = w.Page<TfrmPMaxDataRetirePlan>();
    ASSERT_EQ(plan->RetirePlanID(), 156);
    ASSERT_NE(plan->CustomPromptsForm(), nullptr) << "plan 156 has prompts of its own";
    EXPECT_FALSE(plan->lgCustomPrompts->isHidden());
    TPensionAccount* act = w.Calcs().RetireCalcs().Persons(csClient).PlanAccount();
    ASSERT_NE(act, nullptr);
    const TCustomPromptData* d = act->Custom().Prompts.GetByName(QStringLiteral("VoluntaryContrib"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ContribPercent(), 5.0);

    // Entered options have no prompts; the stored ones stay untouched.
    plan->chkCalcUsingPlanValues->click();
    EXPECT_TRUE(plan->lgCustomPrompts->isHidden());
    TMemIniFile ini;
    plan->SaveData(ini);
    const QString blob = Record.Value(csClient, "PensionCustomData").toString();
    EXPECT_TRUE(blob.contains("[CustomPromptData_426]"));
    EXPECT_TRUE(blob.contains("VoluntaryContrib_Percent=5"));
}

// ---------------------------------------------------------------- federal particulars

namespace {

QStringList ComboItems(const QComboBox* aCombo)
{
    QStringList items;
    for (int i = 0; i < aCombo->count(); ++i)
        items << aCombo->itemText(i);
    return items;
}

// Chooses the item of value aValue as the adviser does.
void Activate(QComboBox* aCombo, int aValue)
{
    const int i = aCombo->findData(aValue);
    ASSERT_GE(i, 0) << aValue;
    aCombo->setCurrentIndex(i);
    emit aCombo->activated(i);
}

// Types a value and leaves the editor.
void Enter(QDoubleSpinBox* aEditor, double aValue)
{
    aEditor->setValue(aValue);
    emit aEditor->editingFinished();
}

Currency PrimaryMonthly(TfrmPensionMaxCalc& aWindow)
{
    EXPECT_TRUE(aWindow.CheckInputErrors()) << aWindow.ActivePageErrors().join('\n').toStdString();
    TDBAccount* act = aWindow.Calcs().GetPerson(csClient).PensionMax().DBAct();
    return act && act->Options().Count() > 0 ? act->Options().Items(0).MonthlyValue() : Currency(-1);
}

} // namespace

// The federal group and the enrollment editors by the plan chosen.
TEST_F(PMaxPages, TheFederalParticularsFollowThePlan)
{
    Record.Plans = {{CSRS_ID, QStringLiteral("CSRS")}, {FERS_ID, QStringLiteral("FERS")},
                    {CSRS_OFFSET_ID, QStringLiteral("CSRS Offset")}, {156, QStringLiteral("Teachers")}};
    TfrmPensionMaxCalc& w = Open();
    auto* plan = w.Page<TfrmPMaxDataRetirePlan>();
    const struct
    {
        int PlanID;
        bool Federal, Transfer, Offset, Quarters;
        const char* DOECaption;
    } cases[] = {{FERS_ID, true, true, false, false, "Service Computation Date"},
                 {CSRS_ID, true, false, false, true, "Service Computation Date"},
                 {CSRS_OFFSET_ID, true, false, true, true, "Service Computation Date"},
                 {156, false, false, false, false, "Date Entered Plan"}};
    for (const auto& c : cases) {
        plan->dbicbRetirePlan->setCurrentIndex(plan->dbicbRetirePlan->findData(c.PlanID));
        ASSERT_EQ(plan->RetirePlanID(), c.PlanID);
        EXPECT_EQ(plan->FederalPlan(), c.Federal) << c.PlanID;
        EXPECT_EQ(!plan->lgFederal->isHidden(), c.Federal) << c.PlanID;
        auto* caption = qobject_cast<QLabel*>(
            qobject_cast<QFormLayout*>(plan->dbdteDOE->parentWidget()->layout())->labelForField(plan->dbdteDOE));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), c.DOECaption) << c.PlanID;
        for (QWidget* e : {static_cast<QWidget*>(plan->dbcurDBAddFunds), static_cast<QWidget*>(plan->dbcurDBAddCreditingYOS),
                           static_cast<QWidget*>(plan->dbcurDBAddQualifyingYOS)})
            EXPECT_EQ(RowShown(e), !c.Federal) << c.PlanID << e->objectName().toStdString();
        if (!c.Federal)
            continue;
        EXPECT_EQ(RowShown(plan->lgFERSTransfer), c.Transfer) << c.PlanID;
        EXPECT_EQ(RowShown(plan->lgFERSSupplement), c.Transfer) << c.PlanID;
        EXPECT_EQ(RowShown(plan->lgCSRSOffset), c.Offset) << c.PlanID;
        EXPECT_EQ(RowShown(plan->dbchkSS40Quarters), c.Quarters) << c.PlanID;
        EXPECT_TRUE(w.Calcs().GetPerson(csClient).PensionMax().DBAct() != nullptr);
    }
    // Typed-in options have no plan of their own: no federal group, no enrollment.
    plan->dbicbRetirePlan->setCurrentIndex(plan->dbicbRetirePlan->findData(FERS_ID));
    plan->chkCalcUsingPlanValues->click();
    EXPECT_TRUE(plan->lgFederal->isHidden());
    EXPECT_FALSE(RowShown(plan->dbcurDBAddFunds));
}

// "Mandatory" is never offered to a regular employee; the CBPO opt-out only
// to Customs and Border Protection; the transfer date and the age-62 value
// only with their choices; the unpurchased time only with its box.
TEST_F(PMaxPages, FederalChoicesShowTheirEditorsAndRegularNeverRetiresMandatory)
{
    TfrmPensionMaxCalc& w = Open();
    auto* plan = w.Page<TfrmPMaxDataRetirePlan>();
    ASSERT_TRUE(plan->FederalPlan());
    EXPECT_EQ(plan->dbicbFedEmpType->currentText(), "Regular");
    EXPECT_EQ(ComboItems(plan->dbicbFedEmpType),
              QStringList({"Regular", "Firefighter", "Law Enforcement", "Air Traffic Control", "Custom & Border Patrol",
                           "Military Reserve Tech."}));
    EXPECT_FALSE(ComboItems(plan->dbicbFedRetireType).contains("Mandatory"));
    EXPECT_FALSE(RowShown(plan->dbchkFedCBPOOptOut));
    Activate(plan->dbicbFedEmpType, 1);
    EXPECT_EQ(ComboItems(plan->dbicbFedRetireType),
              QStringList({"Regular", "Voluntary Early Retirement Authority (VERA)",
                           "Voluntary Separation Incentive Payment (VSIP)", "Mandatory"}));
    Activate(plan->dbicbFedRetireType, 3);
    EXPECT_EQ(Record.Value(csClient, "FEDRETIREMENTTYPE_ID").toInt(), 3);
    EXPECT_EQ(Record.Value(csClient, "FEDEMPLOYEETYPE_ID").toInt(), 1);
    TFederalAccount* fed = dynamic_cast<TFederalAccount*>(w.Calcs().GetPerson(csClient).PensionMax().DBAct());
    ASSERT_NE(fed, nullptr);
    EXPECT_EQ(fed->RetireType(), frtMandatory);
    // Back to regular: the retirement type is regular again, in the record too.
    Activate(plan->dbicbFedEmpType, 0);
    EXPECT_EQ(plan->dbicbFedRetireType->currentText(), "Regular");
    EXPECT_EQ(Record.Value(csClient, "FEDRETIREMENTTYPE_ID").toInt(), 0);
    EXPECT_FALSE(ComboItems(plan->dbicbFedRetireType).contains("Mandatory"));
    EXPECT_EQ(fed->RetireType(), frtRegular);
    Activate(plan->dbicbFedEmpType, 4);
    EXPECT_TRUE(RowShown(plan->dbchkFedCBPOOptOut));

    EXPECT_TRUE(plan->rbtnFERSTranMethodNone->isChecked());
    EXPECT_FALSE(plan->dbdteFERSTransfer->isEnabled());
    plan->rbtnFERSTranMethodDate->click();
    EXPECT_TRUE(plan->dbdteFERSTransfer->isEnabled());
    EXPECT_EQ(Record.Value(csClient, "FedTransfer_ID").toInt(), 1);
    EXPECT_TRUE(plan->rbtnFERSSuppCalcSS62Value->isChecked());
    EXPECT_FALSE(plan->dbcurFERSSuppSSAge62->isEnabled());
    plan->rbtnFERSSuppEnterSS62Value->click();
    EXPECT_TRUE(plan->dbcurFERSSuppSSAge62->isEnabled());
    EXPECT_FALSE(RowShown(plan->dbcurMilitaryYOSUnpurchased));
    plan->chkSCDIncludesUnpuchasedMilitaryTime->click();
    EXPECT_TRUE(RowShown(plan->dbcurMilitaryYOSUnpurchased));
    EXPECT_EQ(Record.Value(csClient, "MilitarySvc_ID").toInt(), 1);
}

// FERS basic annuity, 5 U.S.C. 8415(a) and (g): 1.1 % of the high-3 for each
// year of creditable service when retiring at 62 with 20 years or more. The
// couple's 120,000 a year and 30 years give 39,600, 3,300 a month.
// Unpurchased military time inside the service computation date is no
// creditable service without its deposit (5 U.S.C. 8411(c)): 3 such years
// leave 27, 1.1 % x 27 x 120,000 / 12 = 2,970. Purchased time is already in
// the date and changes nothing. Unused sick leave adds service to the
// computation: 2,087 hours, one work year of the sick-leave chart, give 28
// years, 3,080 a month.
TEST_F(PMaxPages, MilitaryTimeAndSickLeaveChangeTheFERSAnnuityByTheStatute)
{
    TfrmPensionMaxCalc& w = Open();
    auto* plan = w.Page<TfrmPMaxDataRetirePlan>();
    EXPECT_EQ(PrimaryMonthly(w), Currency(3300));
    // The sick-leave credit reads as a duration, as on the Gap plan page.
    EXPECT_EQ(plan->lliFedRetireSickLeave->text(), "None");
    auto* fed = dynamic_cast<TFederalAccount*>(w.Calcs().GetPerson(csClient).PensionMax().DBAct());
    ASSERT_NE(fed, nullptr);

    Enter(plan->dbcurMilitaryYOSPurchased, 2);
    EXPECT_EQ(PrimaryMonthly(w), Currency(3300)) << "purchased time is already in the date";
    EXPECT_DOUBLE_EQ(fed->MilitarySvcPurchased(), 0) << "no military time while military service is unticked";
    Enter(plan->dbcurMilitaryYOSUnpurchased, 3);
    EXPECT_EQ(PrimaryMonthly(w), Currency(3300)) << "without the box the hidden years count for nothing";
    plan->chkSCDIncludesUnpuchasedMilitaryTime->click();
    EXPECT_EQ(PrimaryMonthly(w), Currency(2970));
    EXPECT_DOUBLE_EQ(fed->MilitarySvcPurchased(), 2);
    EXPECT_DOUBLE_EQ(Record.Value(csClient, "MilitaryYOSUnpurchased").toDouble(), 3);
    EXPECT_DOUBLE_EQ(Record.Value(csClient, "MilitaryYOSPurchased").toDouble(), 2);

    plan->ShowFedWindow(plan->btnFedSickLeave);
    TFederalAddFundsQuickCalc* sick = plan->SickLeaveWindow();
    ASSERT_NE(sick, nullptr);
    EXPECT_TRUE(sick->isVisible());
    sick->HoursPerPeriodEditor()->setValue(0);
    sick->HoursSavedEditor()->setValue(2087);
    sick->hide();
    EXPECT_EQ(plan->lliFedRetireSickLeave->text(), "1y 0m 0d");
    EXPECT_EQ(PrimaryMonthly(w), Currency(3080));
    EXPECT_TRUE(w.GetDataChanged());
    // Closing the window with a federal window open reaches none of the pages going.
    plan->ShowFedWindow(plan->btnFedSickLeave);
    ASSERT_TRUE(sick->isVisible());
    Window.reset();
}

// Both military amounts count only with their box, so both show only with
// it, as on the Gap plan page.
TEST_F(PMaxPages, BothMilitaryAmountsShowOnlyWithTheirBox)
{
    TfrmPensionMaxCalc& w = Open();
    auto* plan = w.Page<TfrmPMaxDataRetirePlan>();
    ASSERT_FALSE(plan->chkSCDIncludesUnpuchasedMilitaryTime->isChecked());
    EXPECT_FALSE(RowShown(plan->dbcurMilitaryYOSUnpurchased));
    EXPECT_FALSE(RowShown(plan->dbcurMilitaryYOSPurchased));
    plan->chkSCDIncludesUnpuchasedMilitaryTime->click();
    EXPECT_TRUE(RowShown(plan->dbcurMilitaryYOSUnpurchased));
    EXPECT_TRUE(RowShown(plan->dbcurMilitaryYOSPurchased));
}

// Every federal editor writes its field and is read back by a new window;
// a transfer dated before the service computation date counts from that date.
TEST_F(PMaxPages, FederalParticularsAreStoredAndReadBack)
{
    {
        TfrmPensionMaxCalc& w = Open();
        auto* plan = w.Page<TfrmPMaxDataRetirePlan>();
        Activate(plan->dbicbFedEmpType, 2);
        Activate(plan->dbicbFedRetireType, 1);
        plan->rbtnFERSTranMethodDate->click();
        plan->dbdteFERSTransfer->setDate(QDate(1990, 6, 1));
        emit plan->dbdteFERSTransfer->editingFinished();
        plan->rbtnFERSSuppEnterSS62Value->click();
        Enter(plan->dbcurFERSSuppSSAge62, 1500);
        plan->dbchkFERSSuppHasCOLA->click();
        plan->chkSCDIncludesUnpuchasedMilitaryTime->click();
        Enter(plan->dbcurMilitaryYOSUnpurchased, 1.5);
        auto* fed = dynamic_cast<TFederalAccount*>(w.Calcs().GetPerson(csClient).PensionMax().DBAct());
        ASSERT_NE(fed, nullptr);
        EXPECT_EQ(fed->EEType(), fetLawEnforecement);
        EXPECT_EQ(fed->FERSTransferMethod(), ftmDate);
        EXPECT_EQ(fed->FERSTransferDate(), DateTime::EncodeDate(1997, 1, 1));
        EXPECT_EQ(fed->Supplement().SS62Entered(), Currency(1500));
        EXPECT_TRUE(fed->Supplement().HasCOLA());
        EXPECT_DOUBLE_EQ(fed->MilitarySvcUnpurchased(), 1.5);
        w.SaveClient();
    }
    const std::pair<const char*, QVariant> stored[] = {
        {"FEDEMPLOYEETYPE_ID", 2},    {"FEDRETIREMENTTYPE_ID", 1},  {"FedTransfer_ID", 1},
        {"FERSuppAge62Method_ID", 1}, {"FERSuppAge62Value", 1500.0}, {"FERSSuppHasCOLA", "T"},
        {"MilitarySvc_ID", 1},        {"MilitaryYOSUnpurchased", 1.5}};
    for (const auto& [field, value] : stored)
        EXPECT_EQ(Record.Value(csClient, field).toString(), value.toString()) << field;
    EXPECT_EQ(Record.Value(csClient, "FedTransferDate").toDate(), QDate(1990, 6, 1));

    TfrmPensionMaxCalc& again = Open();
    auto* plan = again.Page<TfrmPMaxDataRetirePlan>();
    EXPECT_EQ(plan->dbicbFedEmpType->currentText(), "Law Enforcement");
    EXPECT_EQ(plan->dbicbFedRetireType->currentData().toInt(), 1);
    EXPECT_TRUE(plan->rbtnFERSTranMethodDate->isChecked());
    EXPECT_EQ(TNullableDates::Value(plan->dbdteFERSTransfer), DateTime::EncodeDate(1990, 6, 1));
    EXPECT_TRUE(plan->rbtnFERSSuppEnterSS62Value->isChecked());
    EXPECT_DOUBLE_EQ(plan->dbcurFERSSuppSSAge62->value(), 1500);
    EXPECT_TRUE(plan->dbchkFERSSuppHasCOLA->isChecked());
    EXPECT_TRUE(plan->chkSCDIncludesUnpuchasedMilitaryTime->isChecked());
    EXPECT_DOUBLE_EQ(plan->dbcurMilitaryYOSUnpurchased->value(), 1.5);
    auto* fed = dynamic_cast<TFederalAccount*>(again.Calcs().GetPerson(csClient).PensionMax().DBAct());
    ASSERT_NE(fed, nullptr);
    EXPECT_DOUBLE_EQ(fed->MilitarySvcUnpurchased(), 1.5) << "the stored values reach the calculation at load";
    EXPECT_FALSE(again.GetDataChanged());
}

// A plan outside the federal ones takes its added funds and service from
// the page; a federal plan never does.
TEST_F(PMaxPages, AddedFundsAndServiceReachOnlyAPlanOutsideTheFederalOnes)
{
    Record.Plans.append({156, QStringLiteral("Teachers")});
    Record.SetValue(csClient, "DBAddFunds", 5000.0);
    Record.SetValue(csClient, "DBAddYOS", 2.0);
    Record.SetValue(csClient, "DBAddYOSQualifying", 1.0);
    TfrmPensionMaxCalc& w = Open();
    auto* plan = w.Page<TfrmPMaxDataRetirePlan>();
    TDBAccount* act = w.Calcs().GetPerson(csClient).PensionMax().DBAct();
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->AddFunds(), Currency()) << "hidden on a federal plan";
    EXPECT_DOUBLE_EQ(plan->dbcurDBAddFunds->value(), 5000);
    plan->dbicbRetirePlan->setCurrentIndex(plan->dbicbRetirePlan->findData(156));
    act = w.Calcs().GetPerson(csClient).PensionMax().DBAct();
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->AddFunds(), Currency(5000));
    EXPECT_DOUBLE_EQ(act->AddCreditingYOS(), 2);
    EXPECT_DOUBLE_EQ(act->AddQualifyingYOS(), 1);
    Enter(plan->dbcurDBAddCreditingYOS, 3.25);
    EXPECT_DOUBLE_EQ(act->AddCreditingYOS(), 3.25);
    EXPECT_DOUBLE_EQ(Record.Value(csClient, "DBAddYOS").toDouble(), 3.25);
}

// CSRS Offset, 5 U.S.C. 8349: the annuity is reduced by the lesser of the
// Social Security the offset service adds (1,800 - 1,000 = 800) and the
// age-62 benefit times the years of offset service over 40: from 2000 to the
// end of 2026, 27 years, 1,800 x 27 / 40 = 1,215, so 800; from 2020, 7 years,
// 1,800 x 7 / 40 = 315.
TEST_F(PMaxPages, TheCSRSOffsetWindowGivesTheLesserOfTheTwoMethods)
{
    Record.Plans = {{CSRS_OFFSET_ID, QStringLiteral("CSRS Offset")}};
    Record.SetValue(csClient, "PensionPlan_ID", CSRS_OFFSET_ID);
    Record.SetValue(csClient, "DOE", QDate(1982, 1, 1));
    TfrmPensionMaxCalc& w = Open();
    auto* plan = w.Page<TfrmPMaxDataRetirePlan>();
    ASSERT_TRUE(RowShown(plan->lgCSRSOffset));
    EXPECT_EQ(plan->lliCSRSOffset->text(), "$0");
    plan->ShowFedWindow(plan->btnCSRSOffset);
    TfrmCSRSOffsetCalc* offset = plan->CSRSOffsetWindow();
    ASSERT_NE(offset, nullptr);
    offset->SS62Editor()->setValue(1800);
    offset->SS62WithoutEditor()->setValue(1000);
    for (const auto& [year, shown] : {std::pair{2000, "$800"}, std::pair{2020, "$315"}}) {
        TNullableDates::SetValue(offset->OffsetDateEditor(), DateTime::EncodeDate(year, 1, 1));
        offset->UpdateResults();
        EXPECT_EQ(plan->lliCSRSOffset->text(), shown) << year;
    }
    offset->hide();
    auto* fed = dynamic_cast<TFederalAccount*>(w.Calcs().GetPerson(csClient).PensionMax().DBAct());
    ASSERT_NE(fed, nullptr);
    EXPECT_EQ(fed->CSRSOffset().OffsetValue(), Currency(315));
}

// The plan's prompt script reaches the client person as "Person".
TEST_F(PMaxPages, APromptScriptReachesTheClientAsPerson)
{
    Record.Plans.append({156, QStringLiteral("Teachers")});
    Record.SetValue(csClient, "PensionPlan_ID", 156);
    RegisterZARQScriptLibraries();
    TfrmPensionMaxCalc& w = Open();
    auto* plan = w.Page<TfrmPMaxDataRetirePlan>();
    ASSERT_NE(plan->CustomPromptsForm(), nullptr);
    QStringList messages;
    TfrmCustomPromptBaseForm::SetMessageHandler([&](const QString& aText) { messages << aText; });
    plan->CustomPromptsForm()->LoadScript(
        {"begin", "  if Person.RetireAgeInt = 62 then", "    Person.RetireAgeInt := 63;", "end."});
    plan->CustomPromptsForm()->RunScript();
    TfrmCustomPromptBaseForm::SetMessageHandler({});
    EXPECT_FALSE(plan->CustomPromptsForm()->ScriptErrorOccurred()) << messages.join('\n').toStdString();
    EXPECT_EQ(w.Calcs().GetPerson(csClient).RetirePerson()->RetireAgeInt(), 63);
}

// The cash-flow chart's pop-up menu: its ticks follow the settings when it
// opens, and each choice changes the setting and redraws the chart.
TEST_F(PMaxPages, TheCashFlowChartMenuChangesItsSettings)
{
    TPensionMaxConfig& config = PensionMaxConfig();
    const auto axis = config.CashFlowChartBottomAxis;
    const auto income = config.ChartCashFlowIncomeType1;
    const bool balance = config.ChartSeriesSideFundBalance;
    config.CashFlowChartBottomAxis = pmcbaSpouseAge;
    config.ChartCashFlowIncomeType1 = pmcfitAnnual;
    config.ChartSeriesSideFundBalance = true;
    TfrmPensionMaxCalc& w = Open();
    ASSERT_TRUE(w.CheckInputErrors()) << w.ActivePageErrors().join('\n').toStdString();
    w.ShowCalculations();
    auto* chart = w.CalcPage<TframePMaxCashFlowChart>();
    ASSERT_NE(chart, nullptr);
    QStringList items;
    for (QAction* a : chart->pmnuChart->actions())
        if (!a->isSeparator())
            items << a->text();
    EXPECT_EQ(items, QStringList({"View 3-D", "Visible Series", "Income Type", "Chart's Bottom Axis"}));
    chart->PrepareChartMenu();
    EXPECT_TRUE(chart->mnuSpouseAge->isChecked());
    EXPECT_FALSE(chart->mnuCalendarYear->isChecked());
    EXPECT_TRUE(chart->mnuAnnualValues->isChecked());
    EXPECT_TRUE(chart->mnuSeries[6]->isChecked());
    EXPECT_EQ(chart->mnuSeries[6]->text(), "Reserve Fund Balance") << "the fund is named as the settings name it";

    TPMaxLifeInsOption* selected = w.Calcs().GetPerson(csClient).Options().SelectedOption();
    ASSERT_NE(selected, nullptr);
    ASSERT_GT(selected->InsNeeded.SpouseYears.Count(), 1);
    const TPMaxSpouseValues& first = selected->InsNeeded.SpouseYears.Items(0);
    EXPECT_EQ(chart->BottomLabels().first(), QString::number(int(first.SpouseAge)));
    chart->mnuCalendarYear->trigger();
    EXPECT_EQ(config.CashFlowChartBottomAxis, pmcbaCalendarYear);
    EXPECT_EQ(chart->chrtYears->xAxis->label(), "Date");
    EXPECT_EQ(chart->BottomLabels().first(), DateTime::ToQDate(first.Date).toString("M/yyyy"));
    chart->mnuRetireYear->trigger();
    EXPECT_EQ(chart->chrtYears->xAxis->label(), "Year");
    EXPECT_EQ(chart->BottomLabels().first(), "1");

    chart->mnuMonthlyValues->trigger();
    EXPECT_EQ(config.ChartCashFlowIncomeType1, pmcfitAvgMonthly);
    EXPECT_EQ(chart->chrtYears->yAxis->label(), "Average Monthly Values");
    chart->PrepareChartMenu();
    EXPECT_TRUE(chart->mnuMonthlyValues->isChecked());
    EXPECT_FALSE(chart->mnuAnnualValues->isChecked());

    chart->mnuSeries[6]->trigger();
    EXPECT_FALSE(config.ChartSeriesSideFundBalance);
    EXPECT_FALSE(chart->chrtYears->graph(6)->visible());
    EXPECT_EQ(chart->chrtYears->graph(1)->pen().width(), 3);
    chart->mnuView3D->trigger();
    EXPECT_TRUE(chart->View3D());
    EXPECT_EQ(chart->chrtYears->graph(1)->pen().width(), 1) << "thin lines in the 3-D view";
    config.CashFlowChartBottomAxis = axis;
    config.ChartCashFlowIncomeType1 = income;
    config.ChartSeriesSideFundBalance = balance;
}

// "View 3-D" draws the shown series as ribbons one behind another, on the
// screen and in the report picture; unticked, the chart is flat again.
TEST_F(PMaxPages, TheThreeDViewDrawsTheCashFlowWithDepth)
{
    TfrmPensionMaxCalc& w = Open();
    ASSERT_TRUE(w.CheckInputErrors()) << w.ActivePageErrors().join('\n').toStdString();
    w.ShowCalculations();
    auto* chart = w.CalcPage<TframePMaxCashFlowChart>();
    ASSERT_NE(chart, nullptr);
    QCustomPlot& plot = *chart->chrtYears;
    plot.resize(900, 500);
    const auto picture = [&] {
        TZARQReportGraphic rg(QStringLiteral("imgLivePMaxFlowChart"));
        rg.Rect = QRect(0, 0, 600, 300);
        EXPECT_TRUE(chart->GetReportGraphic(rg));
        return rg.Bitmap;
    };
    // The report picture queues the screen's redraw.
    const QImage flatPrint = picture();
    QCoreApplication::processEvents();
    const QImage flatScreen = DrawChartToImage(plot, plot.size());
    ASSERT_FALSE(ChartView3D(plot));

    chart->mnuView3D->trigger();
    ASSERT_TRUE(ChartView3D(plot));
    int shown = 0;
    for (int i = 0; i < plot.graphCount(); ++i) {
        auto* g = dynamic_cast<TDepthLineGraph*>(plot.graph(i));
        ASSERT_NE(g, nullptr);
        EXPECT_GT(g->Depth, 0);
        EXPECT_EQ(g->pen().width(), 1);
        if (g->visible()) {
            EXPECT_EQ(g->SetBack, shown++ * g->Depth) << "series " << i;
        }
    }
    ASSERT_GT(shown, 1);
    EXPECT_EQ(ChartTotalDepth(plot), shown * dynamic_cast<TDepthLineGraph*>(plot.graph(0))->Depth);
    EXPECT_FALSE(dynamic_cast<TDepthLineGraph*>(plot.graph(0))->RibbonFaces().isEmpty());
    EXPECT_NE(DrawChartToImage(plot, plot.size()), flatScreen);
    EXPECT_NE(picture(), flatPrint) << "the report picture is drawn in 3-D too";

    QCoreApplication::processEvents();
    chart->mnuView3D->trigger();
    EXPECT_FALSE(ChartView3D(plot));
    EXPECT_EQ(plot.graph(0)->pen().width(), 3);
    EXPECT_EQ(DrawChartToImage(plot, plot.size()), flatScreen);

    if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty()) {
        chart->mnuView3D->trigger();
        w.resize(1400, 900);
        for (int i = 0; i < w.pgctrlCalcs->count(); ++i)
            if (w.pgctrlCalcs->widget(i)->isAncestorOf(chart) || w.pgctrlCalcs->widget(i) == chart)
                w.pgctrlCalcs->setCurrentIndex(i);
        w.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QDir(shots).filePath(QStringLiteral("pmax_cashflow_3d_window.png"))));
        EXPECT_TRUE(plot.grab().save(QDir(shots).filePath(QStringLiteral("pmax_cashflow_3d_chart.png"))));
        EXPECT_TRUE(picture().save(QDir(shots).filePath(QStringLiteral("pmax_cashflow_3d_report.png"))));
    }
}

// With an annuity product stored (a fixture made up for this test, rated by
// sex in dollars per thousand): "Annuity Product" is offered, its choice
// hides the rate, shows the product and the spouse's gender, reaches the
// engine, and the button asks for the editor at that product.
TEST_F(PMaxPages, AnAnnuityProductIsOfferedChosenAndChecked)
{
    TAnnuityProduct fixture;
    fixture.SetGenderMethod(agmGender);
    fixture.SetStartAge(60);
    fixture.SetAgeStep(5);
    fixture.SetEndAge(70);
    TAnnuityProductMinimum& minimum = fixture.Minimums().Add(Currency(0));
    minimum.ReconstructRateTable();
    for (int i = 0; i < minimum.Rates().Count(); ++i) {
        minimum.Rates().Items(i).SetFemale(5.0 + i);
        minimum.Rates().Items(i).SetMale(5.5 + i);
    }
    const QStringList lines = fixture.SaveToLines();
    TdmActs acts(DB());
    const int id = acts.CreateNewAct(AnnuityProductActType, QStringLiteral("Fixture Annuity (test only)"), &lines);
    ASSERT_GT(id, 0);
    // The shared database keeps no product for the tests after this one.
    struct TRemove
    {
        TdmActs& Acts;
        int ID;
        ~TRemove()
        {
            Acts.DeleteAct(AnnuityProductActType, ID);
            AnnuityProductMgr().DataChanged();
        }
    } remove{acts, id};
    AnnuityProductMgr().DataChanged();

    TfrmPensionMaxCalc& w = Open();
    auto& ins = *w.Page<TfrmPMaxDataInsurance>();
    ASSERT_EQ(ins.icbManualPayoutMethod->count(), 4);
    EXPECT_EQ(ins.icbManualPayoutMethod->itemText(3), "Annuity Product");
    EXPECT_EQ(ins.icbAnnuityProducts->currentData().toInt(), id);
    Activate(ins.icbManualPayoutMethod, int(pmmpmAnnuityProduct));
    EXPECT_FALSE(RowShown(ins.curPayoutRate));
    EXPECT_TRUE(RowShown(ins.icbAnnuityProducts->parentWidget())) << "the product with its editor button";
    EXPECT_TRUE(RowShown(ins.icbSpousesGender)) << "the product rates by sex";
    EXPECT_TRUE(Errors(ins).isEmpty()) << Errors(ins).join('\n').toStdString();
    TDBPensionMax& pm = w.Calcs().GetPerson(csClient).PensionMax();
    EXPECT_EQ(pm.ManualPayoutMethod(), pmmpmAnnuityProduct);
    EXPECT_EQ(pm.AnnuityProductID(), id);
    int asked = 0;
    ins.OnEditAnnuityProduct = [&](TframePMaxBaseData*, int aID) { asked = aID; };
    ins.btnEditAnnuityProduct->click();
    EXPECT_EQ(asked, id);

    ins.icbAnnuityProducts->setCurrentIndex(-1);
    EXPECT_EQ(Errors(ins), QStringList{"No annuity product selected."});
    // Stored and read back: the method and the product.
    ins.icbAnnuityProducts->setCurrentIndex(0);
    TMemIniFile ini;
    ins.SaveData(ini);
    EXPECT_EQ(ini.ReadInteger("Insurance", "PayoutMethod", -1), int(pmmpmAnnuityProduct));
    EXPECT_EQ(ini.ReadInteger("Insurance", "AnnuityProduct", -1), id);
    ins.LoadData(TMemIniFile());
    EXPECT_EQ(ins.PayoutMethod(), pmmpmAnnuitizeDollarPerMonth);
    ins.LoadData(ini);
    EXPECT_EQ(ins.PayoutMethod(), pmmpmAnnuityProduct);
}

// Rows the plan values, the custom COLA and the payout method hide and show
// again get their height, the wrapped notes' too: each shown row of the
// page's forms is as tall as it needs, inside its parent.
TEST_F(PMaxPages, RowsShownAgainGetTheirHeight)
{
    TfrmPensionMaxCalc& w = Open();
    w.resize(1400, 900);
    w.show();
    auto* plan = w.Page<TfrmPMaxDataRetirePlan>();
    auto* ins = w.Page<TfrmPMaxDataInsurance>();
    const auto front = [&w](QWidget* aPage) {
        for (int i = 0; i < w.pgctrlPMax->count(); ++i)
            if (w.pgctrlPMax->widget(i) == aPage || w.pgctrlPMax->widget(i)->isAncestorOf(aPage))
                w.pgctrlPMax->setCurrentIndex(i);
    };
    int notes = 0;
    const auto check = [&](QWidget* aPage, const std::string& aStep) {
        SCOPED_TRACE(aStep);
        front(aPage);
        QTest::qWait(30);
        notes += RowShown(plan->lliDBCOLANote) + RowShown(ins->liTermInsAnnRateNote);
        for (QFormLayout* form : aPage->findChildren<QFormLayout*>())
            ExpectShownRowsHaveTheirHeight(*form);
    };
    check(plan, "as loaded");
    for (int round = 0; round < 2; ++round) {
        plan->dbchkUseCustomCOLA->click();
        check(plan, "custom COLA clicked");
        for (int m = 0; m < plan->dbicbCOLAMethod->count(); ++m) {
            plan->dbicbCOLAMethod->setCurrentIndex(m);
            check(plan, "COLA method " + std::to_string(m));
        }
        plan->chkCalcUsingPlanValues->click();
        check(plan, "plan values clicked");
        for (int p = 0; p < ins->icbManualPayoutMethod->count(); ++p) {
            ins->icbManualPayoutMethod->setCurrentIndex(p);
            ins->AssignFromEditors();
            ins->UpdateControls();
            check(ins, "payout method " + std::to_string(p));
        }
    }
    EXPECT_GT(notes, 0) << "a wrapped note showed at some step";
}
