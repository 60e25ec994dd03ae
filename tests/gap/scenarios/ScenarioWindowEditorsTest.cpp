// The scenario editor's claiming-scenario choice, the editors the page on
// display does not answer to, the tax factor's track bars, the arrow keys,
// the width it asks for and its debugging hint, on the stored federal couple.

#include "../windows/GapWindowFixture.h"
#include "../StoredClaimingScenarios.h"

#include "engine/SocialSecurityAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/SetupSocialSecurity.h"
#include "gap/scenarios/FedCalcScenarios.h"
#include "gap/scenarios/FedPrintScenarios.h"
#include "gap/scenarios/ScenarioEditors.h"
#include "gap/windows/FederalCalcs.h"
#include "ui/framework/ZARQNavBar.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/socialsecurity/SSCalcClass.h"
#include "model/socialsecurity/SSScenarios.h"
#include "model/socialsecurity/SocialSecurityDM.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class ScenarioWindowEditorsTest : public GapWindowTest
{
protected:
    TfrmGapScenarios* OpenEditor()
    {
        FreeDmMaster();
        dmMaster().LoadFile(Client);
        TfrmGapAnalysis& w = Open();
        w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
        QApplication::processEvents();
        auto* calcs = dynamic_cast<TframeFederalCalcs*>(w.ActivePage());
        return calcs ? dynamic_cast<TfrmGapScenarios*>(calcs->ScenarioEditor()) : nullptr;
    }
    // The couple's claiming scenarios as the Social Security window saves them; their ids.
    QList<int> StoreClaimingScenarios(int aCount)
    {
        TSSClientRecord r;
        r.ClientID = Client;
        r.HasSpouse = true;
        r.ClientDOB = SampleDate(1964, 12, 10);
        r.SpouseDOB = SampleDate(1964, 12, 5);
        return StoreGeneratedClaimingScenarios(DB(), r, aCount);
    }
    void ClaimFrom(int aModelID)
    {
        Run("update PersonInfo set SSStartMethod = 4, SSModelID = :P2 where Client_ID = :P1 and Person_Type_ID = 0",
            {Client, aModelID});
    }
    TRetireCalcs& Calcs() { return Window->RetireCalcs(); }
    TSocialSecurityAct& ClientSS() { return Calcs().Client().SocialSecurity(); }
    struct TFigures
    {
        Currency AfterTax, PreTax, AtEnd, ClientSS, SpouseSS;
        bool operator==(const TFigures&) const = default;
    };
    TFigures Figures()
    {
        TRetireSavingValues& v = Calcs().RetireValues();
        return {v.SavingsNeededAfterTax(), v.SavingsNeededPreTax(), v.BalanceAtEnd(), ClientSS().InitialValue(),
                Calcs().Spouse().SocialSecurity().InitialValue()};
    }
    static void PressKey(QWidget* aEditor, int aKey, Qt::KeyboardModifiers aModifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, aKey, aModifiers);
        QApplication::sendEvent(aEditor, &press);
    }
    // Waits for the width timer to fire.
    static void SettleWidth(TfrmGapScenarios* aEditor)
    {
        for (int i = 0; i < 50 && aEditor->WidthTimer()->isActive(); ++i)
            QTest::qWait(20);
    }
};

TEST_F(ScenarioWindowEditorsTest, AnotherStoredClaimingScenarioPaysAsTheClientsOwnWouldAndMakeCurrentKeepsIt)
{
    const QList<int> ids = StoreClaimingScenarios(2);
    ClaimFrom(ids[0]);
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->SSScenarios(), nullptr);
    EXPECT_EQ(e->SSScenarios()->Count(), 2);

    EXPECT_EQ(ClientSS().Scenario()->ID, ids[0]);
    EXPECT_TRUE(e->RowOffered(rsdtClientSSScenario));
    auto* combo = qobject_cast<QComboBox*>(e->Editor(rsdtClientSSScenario));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("None"));
    EXPECT_EQ(combo->itemText(2), e->SSScenarios()->ByID(ids[1])->GetDescription(ssdtShort));
    const TFigures own = Figures();
    EXPECT_GT(own.ClientSS, Currency());

    ASSERT_TRUE(e->AddScenario(QStringLiteral("Other claim")));
    combo->setCurrentIndex(combo->findData(ids[1]));
    EXPECT_EQ(ClientSS().Scenario()->ID, ids[1]);
    ASSERT_EQ(e->ActiveScenarioData()->Count(), 1);
    const TFigures other = Figures();
    EXPECT_NE(other, own);

    // "None" pays no benefit from a scenario.
    combo->setCurrentIndex(0);
    EXPECT_EQ(ClientSS().Scenario()->ID, -1);
    EXPECT_EQ(Figures().ClientSS, Currency());
    combo->setCurrentIndex(combo->findData(ids[1]));

    e->SetActiveScenarioID(0);
    EXPECT_EQ(ClientSS().Scenario()->ID, ids[0]);
    EXPECT_EQ(Figures(), own);
    e->SetActiveScenarioID(1);
    EXPECT_EQ(Figures(), other);
    // The comparison names each scenario's claim by its description.
    e->PreparePrint();
    ASSERT_NE(e->PrintScenarios(), nullptr);
    QString values;
    const TGapScenarioItems& rows = e->PrintScenarios()->Rows();
    for (int i = 0; i < rows.Count(); ++i)
        if (rows.Items(i)->Caption() == QStringLiteral("Social Security Scenario"))
            values = rows.Items(i)->Values.join(QLatin1Char('|'));
    EXPECT_TRUE(values.contains(e->SSScenarios()->ByID(ids[0])->GetDescription(ssdtShort))) << values.toStdString();
    EXPECT_TRUE(values.contains(e->SSScenarios()->ByID(ids[1])->GetDescription(ssdtShort))) << values.toStdString();
    EXPECT_EQ(Figures(), other) << "the comparison puts the scenario in force back";

    // Made current and saved, the client claims from the other scenario; opened
    // again, the analysis recalculated from the stored row gives the same figures.
    e->MakeCurrentScenario();
    SaveThroughMainWindow();
    EXPECT_EQ(Value("select SSModelID from PersonInfo where Client_ID = :P1 and Person_Type_ID = 0", {Client}).toInt(),
              ids[1]);
    ASSERT_NE(OpenEditor(), nullptr);
    EXPECT_EQ(ClientSS().Scenario()->ID, ids[1]);
    EXPECT_EQ(Figures(), other);
}

TEST_F(ScenarioWindowEditorsTest, NoClaimingScenarioIsOfferedWhileTheStartIsNotTakenFromOne)
{
    StoreClaimingScenarios(2);
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->SSScenarios(), nullptr);
    EXPECT_FALSE(e->RowOffered(rsdtClientSSScenario));
}

TEST_F(ScenarioWindowEditorsTest, EditorsThePageOnDisplayDoesNotAnswerToAreDisabledWhileTheSwitchIsOn)
{
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->AddScenario(QStringLiteral("Later")));
    QWidget* month = e->Editor(rsdtClientRetireMonth);
    QWidget* spouseMonth = e->Editor(rsdtSpouseRetireMonth);
    QWidget* age = e->Editor(rsdtClientRetireAge);
    ASSERT_TRUE(month && spouseMonth && age);
    const TFigures before = Figures();
    e->UpdateActiveAnalysisControls(TRetireSavingsSolutionSet::All());
    EXPECT_TRUE(month->isEnabled());
    e->UpdateActiveAnalysisControls({cvLifeExpect, cvInflation});
    EXPECT_FALSE(month->isEnabled());
    EXPECT_FALSE(spouseMonth->isEnabled());
    EXPECT_TRUE(age->isEnabled()) << "the retirement age is never disabled";
    // Disabling changes nothing in the analysis.
    EXPECT_EQ(Figures(), before);
    // The enabled editors still reach the analysis.
    qobject_cast<QSpinBox*>(age)->setValue(Calcs().Client().RetireAgeInt() + 2);
    EXPECT_NE(Figures(), before);

    e->SetDisableNonRelevantEditors(false);
    EXPECT_TRUE(month->isEnabled());
    e->SetDisableNonRelevantEditors(true);
    EXPECT_FALSE(month->isEnabled()) << "the last page's inputs are used again";
    e->UpdateActiveAnalysisControls({cvRetireAge});
    EXPECT_TRUE(month->isEnabled());

    // The current scenario is only read, whatever the page.
    e->SetActiveScenarioID(0);
    EXPECT_FALSE(month->isEnabled());
    EXPECT_EQ(Figures(), before);
}

TEST_F(ScenarioWindowEditorsTest, TheTaxFactorIsSetOnTrackBarsThatHintTheirPositionWhileDragged)
{
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(Calcs().Settings().TaxMethod(), rtmTaxWise);
    TRetireIncomeDollarModel& dollar = Calcs().RetireValues().IncomeModels().DollarModel();
    ASSERT_EQ(dollar.TaxFactorRate(), rtfr100);
    const int ownYear = dollar.TaxFactorYear();
    ASSERT_NE(ownYear, 3);
    const TFigures before = Figures();
    ASSERT_TRUE(e->AddScenario(QStringLiteral("Higher tax")));
    auto* rate = qobject_cast<TScenarioTrackBar*>(e->Editor(radtTaxFactorRate));
    auto* year = qobject_cast<TScenarioTrackBar*>(e->Editor(radtTaxFactorYear));
    ASSERT_TRUE(rate && year);
    EXPECT_EQ(rate->minimum(), 0);
    EXPECT_EQ(rate->maximum(), int(rtfr300));
    EXPECT_EQ(year->minimum(), 1);
    EXPECT_EQ(year->maximum(), 25);
    EXPECT_EQ(rate->PositionLabel()->text(), QStringLiteral("[100%]"));

    rate->setValue(rtfr150);
    EXPECT_EQ(dollar.TaxFactorRate(), rtfr150);
    EXPECT_EQ(rate->PositionLabel()->text(), QStringLiteral("[150%]"));
    EXPECT_TRUE(year->isEnabled());
    year->setValue(3);
    EXPECT_EQ(dollar.TaxFactorYear(), 3);
    EXPECT_EQ(year->PositionLabel()->text(), QStringLiteral("[Year #3]"));
    const TFigures scenario = Figures();

    // The same factor entered by hand.
    e->SetActiveScenarioID(0);
    EXPECT_EQ(Figures(), before);
    dollar.SetTaxFactorRate(rtfr150);
    dollar.SetTaxFactorYear(3);
    Calcs().DataChanged();
    EXPECT_EQ(Figures(), scenario);
    dollar.SetTaxFactorRate(rtfr100);
    dollar.SetTaxFactorYear(ownYear);
    Calcs().DataChanged();
    e->SetActiveScenarioID(1);

    // Dragging the thumb with the left button hints the position it would take.
    const struct
    {
        TScenarioTrackBar* Bar;
        int Position;
        const char* Title;
        const char* Text;
    } drags[] = {{rate, int(rtfr220), "Tax Factor Percent", "220%"},
                 {year, 7, "Tax Factor Retirement Year Change", "Year #7"}};
    for (const auto& d : drags) {
        SCOPED_TRACE(d.Title);
        QSlider* bar = d.Bar->Bar();
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.orientation = Qt::Horizontal;
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = opt.sliderValue = bar->value();
        opt.tickPosition = bar->tickPosition();
        const QPoint thumb = bar->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, bar).center();
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, thumb);
        ASSERT_TRUE(bar->isSliderDown());
        bar->setSliderPosition(d.Position);
        EXPECT_EQ(d.Bar->HintTitle(), QString::fromLatin1(d.Title));
        EXPECT_EQ(d.Bar->HintText(), QString::fromLatin1(d.Text));
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, thumb);
        EXPECT_TRUE(d.Bar->HintTitle().isEmpty()) << "released, the hint goes";
    }
    EXPECT_EQ(dollar.TaxFactorRate(), rtfr220);
    EXPECT_EQ(dollar.TaxFactorYear(), 7);
    // Moved by the keys, the bar shows no hint.
    rate->Bar()->setFocus();
    QTest::keyClick(rate->Bar(), Qt::Key_Left);
    EXPECT_EQ(dollar.TaxFactorRate(), rtfr210);
    EXPECT_TRUE(rate->HintTitle().isEmpty());
}

// The two track bars stand under their own heading inside "Taxation"; it
// goes with them when an average rate taxes instead, the group's stays.
TEST_F(ScenarioWindowEditorsTest, TheTaxFactorBarsHaveTheirOwnHeadingThatFollowsTheTaxMethod)
{
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(Calcs().Settings().TaxMethod(), rtmTaxWise);
    // The rows are built again from the analysis, as after a change of its settings.
    const auto heading = [e](const QString& aText) -> QLabel* {
        for (QLabel* l : e->findChildren<QLabel*>())
            if (l->text() == aText && l->font().bold())
                return l;
        return nullptr;
    };
    const auto shown = [&](const char* aText) {
        QLabel* l = heading(QString::fromLatin1(aText));
        return l && !l->isHidden();
    };
    QLabel* factor = heading(QStringLiteral("Factor Tax Rate"));
    ASSERT_NE(factor, nullptr);
    auto* year = e->Editor(radtTaxFactorYear);
    ASSERT_NE(year, nullptr);
    // The heading sits in the taxation group's page, with the bars.
    EXPECT_EQ(factor->parentWidget(), year->parentWidget());
    EXPECT_TRUE(shown("Factor Tax Rate"));
    EXPECT_TRUE(shown("Taxation"));

    Calcs().Settings().SetTaxMethod(rtmFlatTax);
    e->InitDefaultValues();
    EXPECT_FALSE(shown("Factor Tax Rate"));
    EXPECT_TRUE(shown("Taxation"));

    Calcs().Settings().SetTaxMethod(rtmTaxWise);
    e->InitDefaultValues();
    EXPECT_TRUE(shown("Factor Tax Rate"));
}

TEST_F(ScenarioWindowEditorsTest, ArrowKeysStepANumericEditorByOneWithinItsRangeAndOnlyWithoutModifiers)
{
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->AddScenario(QStringLiteral("Inflation")));
    auto* inflation = qobject_cast<QDoubleSpinBox*>(e->Editor(rsdtInflationRetire));
    ASSERT_NE(inflation, nullptr);
    const double top = inflation->maximum();
    inflation->setValue(top - 0.5);
    ASSERT_DOUBLE_EQ(Calcs().RetireInflation(), top - 0.5);

    const struct
    {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        double Expected;
    } cases[] = {
        {Qt::Key_Up, Qt::NoModifier, top - 0.5},      // cut short by the maximum to half a point: not taken
        {Qt::Key_Down, Qt::NoModifier, top - 1.5},
        {Qt::Key_Down, Qt::ShiftModifier, top - 1.5}, // a modifier held: nothing
        {Qt::Key_Down, Qt::ControlModifier, top - 1.5},
        {Qt::Key_Up, Qt::NoModifier, top - 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key == Qt::Key_Up ? "up" : "down");
        PressKey(inflation, c.Key, c.Modifiers);
        EXPECT_DOUBLE_EQ(inflation->value(), c.Expected);
        EXPECT_DOUBLE_EQ(Calcs().RetireInflation(), c.Expected);
    }
    // At the minimum a step down is not taken.
    inflation->setValue(inflation->minimum());
    PressKey(inflation, Qt::Key_Down);
    EXPECT_DOUBLE_EQ(inflation->value(), inflation->minimum());
    // Money editors keep the spin box's own keys.
    EXPECT_EQ(e->Editor(radtFedTaxDeduduct)->findChild<TScenarioStepKeys*>(), nullptr);
    EXPECT_NE(inflation->findChild<TScenarioStepKeys*>(), nullptr);
}

TEST_F(ScenarioWindowEditorsTest, TheWidthIsMeasuredOnceTheRowsSettleAndReportedOnlyWhenItChanges)
{
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    // The editor's group open, as the adviser sees it.
    auto* calcs = dynamic_cast<TframeFederalCalcs*>(Window->ActivePage());
    ASSERT_NE(calcs, nullptr);
    calcs->NavBar()->SetActiveGroup(calcs->ScenarioGroup());
    calcs->ScenarioGroup()->SetExpanded(true);
    Window->show();
    QApplication::processEvents();
    ASSERT_TRUE(e->isVisible());
    SettleWidth(e);
    int changes = 0;
    const auto previous = e->OnWidthChanged;
    e->OnWidthChanged = [&] {
        ++changes;
        if (previous)
            previous();
    };
    const int width = e->RequiredWidth();
    EXPECT_GE(width, 320);

    // A burst of changes that leave the width as it was reports nothing.
    e->SetIncludeOptions(false, true);
    e->SetIncludeOptions(true, true);
    EXPECT_TRUE(e->WidthTimer()->isActive());
    SettleWidth(e);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(e->RequiredWidth(), width);

    // A long scenario name widens the selector: one report, after the timer.
    ASSERT_TRUE(e->AddScenario(QStringLiteral("Retiring two years later with a higher contribution and less need")));
    EXPECT_EQ(changes, 0);

    SettleWidth(e);
    EXPECT_EQ(changes, 1);
    EXPECT_GT(e->RequiredWidth(), width);
}

TEST_F(ScenarioWindowEditorsTest, InDebugModeTheSelectorHintsTheActiveScenariosValues)
{
    TfrmGapScenarios* e = OpenEditor();
    ASSERT_NE(e, nullptr);
    auto* selector = e->findChild<QComboBox*>(QStringLiteral("icbScenario"));
    ASSERT_NE(selector, nullptr);
    ASSERT_TRUE(e->AddScenario(QStringLiteral("Later")));
    qobject_cast<QSpinBox*>(e->Editor(rsdtClientRetireAge))->setValue(Calcs().Client().RetireAgeInt() + 1);
    QApplication::processEvents();
    EXPECT_TRUE(selector->toolTip().isEmpty()) << "client values stay out of hints";

    TZARQBaseForm::SetDebugMode(true);
    const auto debugOff = qScopeGuard([] { TZARQBaseForm::SetDebugMode(false); });
    e->SetActiveScenarioID(1);
    QApplication::processEvents();
    const TScenarioDataItems* data = e->ActiveScenarioData();
    ASSERT_EQ(data->Count(), 1);
    EXPECT_EQ(selector->toolTip(), QStringLiteral("Later\n") + QString(39, QLatin1Char('-')) + QStringLiteral("\n") +
                                       data->CommaText21());
    EXPECT_TRUE(data->CommaText21().contains(QString::number(Calcs().Client().RetireAgeInt())));

    // A scenario without values has no hint.
    ASSERT_TRUE(e->AddScenario(QStringLiteral("Empty")));
    QApplication::processEvents();
    EXPECT_TRUE(selector->toolTip().isEmpty());
}

} // namespace
