// The pension maximization calculator offscreen: its page and sub-frame
// registries, the insurance and personal pages' defaults and input errors,
// the chart sampling and annotation placement, the stored row, and the
// window's tab gating and option choice over the federal couple's plan.

#include "../../database/access/ClientDBFixture.h"

#include "calculators/pensionmax/PMaxCalcFrames.h"
#include "calculators/pensionmax/PMaxData.h"
#include "calculators/pensionmax/PMaxInputPages.h"
#include "calculators/pensionmax/PensionMaxCalc.h"
#include "engine/pensionmax/PensionMaxCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"
#include "reports/pensionmax/PMaxCalcsDM.h"
#include "reports/pensionmax/PensionMaxConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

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

    // Mended: every tab opens; broken again while on a later tab: back to the page in error.
    Record.SetValue(csSpouse, "DOB", QDate(1964, 12, 5));
    EXPECT_TRUE(w.CheckInputErrors());
    w.pgctrlPMax->setCurrentIndex(2);
    Record.Fields[1].remove("DOB");
    EXPECT_FALSE(w.CheckInputErrors());
    EXPECT_EQ(w.pgctrlPMax->currentIndex(), 0);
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
    if (allowed.size() == 1)
        EXPECT_EQ(w.lliSelectedOption->text(), w.icbOption1->currentText());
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
