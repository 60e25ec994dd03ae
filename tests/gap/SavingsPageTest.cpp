#include "../database/lists/FreshClientDB.h"
#include "../support/FormRows.h"

#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/storage/dmSavingsActs.h"
#include "foundation/types/MemIniFile.h"
#include "gap/accounts/RetireCFESavings.h"
#include "gap/accounts/RetireOtherActs.h"
#include "gap/accounts/RetireOtherActsList.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/needs/RetireNeedBase.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/ZARQNavBar.h"
#include "ui/framework/ZARQSidePanels.h"
#include "../engine/projection/households/SampleHouseholds.h"
#include "foundation/types/Clock.h"
#include "gap/accounts/accumgrids/RetireAccumGrids.h"
#include "gap/accounts/savings/RetireCashActContribEditor.h"
#include "gap/accounts/savings/SavingsEditorRules.h"

#include "engine/projection/person/RetirePerson.h"
#include "foundation/model/ZARQConsts.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>

namespace {

// The two IRAs of the private-sector couple of the projection's sample households.
class SavingsPageTest : public FreshClientDBTest
{
protected:
    void SetUp() override
    {
        FreshClientDBTest::SetUp();
        RegisterIncomeNeedModels();
        Client = AddClient("Rowe", "Pat", "Sam");
        TSavingsActs acts(nullptr);
        TdmSavingsActs store(DB(), nullptr, true);
        AddIRA(store, acts, "Client IRA", csClient, 30000);
        AddIRA(store, acts, "Spouse IRA", csSpouse, 20000);
        Classes.Register(TframePenCashFlowSavings::ClassInfo());
        // A stored client has its pension row; the first load adds it.
        TdmFedPenData first(DB(), true);
        first.LoadClient(Client, TFedPenPerson{}, TFedPenPerson{});
        first.SaveClient();
    }
    void AddIRA(TdmSavingsActs& aStore, TSavingsActs& aActs, const char* aName, TClientSpouse aOwner, double aBalance)
    {
        int id = 0;
        TSavingsAct* act = aStore.AddSavingsAct(Client, aActs, aName, id);
        act->SetOwner(aOwner);
        act->SetBalance(Currency(aBalance));
        act->SetPreRetireInt(0);
        aStore.UpdateFullSavingsAct(*act);
    }
    std::unique_ptr<TRetireCalcs> FreshLoad(bool aAdvanced)
    {
        auto calcs = std::make_unique<TRetireCalcs>(aAdvanced);
        calcs->SetHasSpouse(true);
        TdmSavingsActs(DB(), nullptr, aAdvanced).LoadFullSavingsActs(Client, calcs->SavingsActs());
        return calcs;
    }

    int Client = 0;
    TframeBaseCFEClasses Classes;
    TMemIniFile Ini;
};

TEST_F(SavingsPageTest, StoredIRAsShowAndAnEditIsStoredAtOnceInBothModes)
{
    double stored = 30000;
    for (bool advanced : {true, false}) {
        SCOPED_TRACE(advanced ? "advanced" : "basic");
        TRetireCalcs calcs(advanced);
        calcs.SetHasSpouse(true);
        TdmFedPenData data(DB(), advanced);
        data.LoadClient(Client, TFedPenPerson{}, TFedPenPerson{});
        TframeOtherActs page(nullptr, calcs, &data, advanced, &Classes, &Ini);
        page.LoadAccounts();
        ASSERT_EQ(calcs.SavingsActs().Count(), 2);
        page.ActivatePage();
        page.SetAllowUpdating(true);
        page.UpdateControls();
        QApplication::processEvents();

        auto* savings = dynamic_cast<TframePenCashFlowSavings*>(page.ActiveEditor());
        ASSERT_NE(savings, nullptr);
        TframeRetireActList* list = page.ControlsOf("TframePenCashFlowSavings")->List;
        EXPECT_EQ(list->ShownNames(), QStringList({"Client IRA", "Spouse IRA"}));
        EXPECT_EQ(page.NavBar()->Group(0)->Caption(), "Retirement Investments (2)");
        EXPECT_EQ(savings->ActiveBox()->isVisibleTo(savings), advanced);

        const TSavingsAct* spouse = calcs.SavingsActs().ByName("Spouse IRA");
        EXPECT_EQ(spouse->Owner(), csSpouse);
        EXPECT_EQ(spouse->Balance(), Currency(20000.0));

        list->SetFocusedActID(calcs.SavingsActs().ByName("Client IRA")->ActID());
        EXPECT_EQ(savings->Account()->Name(), "Client IRA");
        EXPECT_EQ(savings->BalanceEditor()->value(), stored); // the previous pass's edit, read back
        const int edited = advanced ? 31000 : 32000;
        savings->BalanceEditor()->setValue(edited);
        emit savings->BalanceEditor()->editingFinished();
        EXPECT_EQ(savings->Account()->Balance(), Currency(double(edited)));
        EXPECT_EQ(FreshLoad(advanced)->SavingsActs().ByName("Client IRA")->Balance(), Currency(double(edited)));
        stored = edited;
    }
}

TEST_F(SavingsPageTest, AddAndDeleteCommitRowsAtOnce)
{
    TRetireCalcs calcs(true);
    calcs.SetHasSpouse(true);
    TdmFedPenData data(DB(), true);
    data.LoadClient(Client, TFedPenPerson{}, TFedPenPerson{});
    TframeOtherActs page(nullptr, calcs, &data, true, &Classes, &Ini);
    page.LoadAccounts();
    page.ActivatePage();
    page.SetAllowUpdating(true);
    page.UpdateControls();
    TframeRetireActList* list = page.ControlsOf("TframePenCashFlowSavings")->List;
    list->AddButton()->click();
    EXPECT_EQ(page.NavBar()->Group(0)->Caption(), "Retirement Investments (3)");
    EXPECT_NE(FreshLoad(true)->SavingsActs().ByName("New Savings Account #3"), nullptr);

    list->OnConfirm = [](const QString&, const QString&) { return true; };
    list->SetFocusedActID(calcs.SavingsActs().ByName("Spouse IRA")->ActID());
    list->DeleteClicked();
    auto reread = FreshLoad(true);
    EXPECT_EQ(reread->SavingsActs().Count(), 2);
    EXPECT_EQ(reread->SavingsActs().ByName("Spouse IRA"), nullptr);
}


// The page of the couple's analysis, on one IRA, as the Gap windows host it.
struct TSavingsHost
{
    TSavingsHost(TDBAccess& aDB, int aClient, TframeBaseCFEClasses& aClasses, TMemIniFile& aIni, bool aAdvanced = true,
                 const std::function<void(TRetireCalcs&)>& aSetUp = {})
        : Calcs(aAdvanced), Data(aDB, aAdvanced)
    {
        Calcs.SetHasSpouse(true);
        SampleSetUpPerson(Calcs.Client(), SampleDate(1961, 12, 10), SampleDate(2000, 1, 1), 65, 68, 9000);
        SampleSetUpPerson(Calcs.Spouse(), SampleDate(1963, 12, 5), SampleDate(2005, 1, 1), 63, 66, 5000);
        if (aSetUp)
            aSetUp(Calcs);
        Data.LoadClient(aClient, TFedPenPerson{}, TFedPenPerson{});
        Page = std::make_unique<TframeOtherActs>(nullptr, Calcs, &Data, aAdvanced, &aClasses, &aIni);
        Page->LoadAccounts();
        Page->ActivatePage();
        Page->SetAllowUpdating(true);
        Page->UpdateControls();
        QApplication::processEvents();
        Savings = dynamic_cast<TframePenCashFlowSavings*>(Page->ActiveEditor());
        Savings->OnShowError = [this](const QString& aText) { Errors << aText; };
        List = Page->ControlsOf("TframePenCashFlowSavings")->List;
    }
    void Show(const QString& aName) { List->SetFocusedActID(Calcs.SavingsActs().ByName(aName)->ActID()); }
    static void Pick(QComboBox* aBox, int aValue)
    {
        aBox->setCurrentIndex(aBox->findData(aValue));
        emit aBox->activated(aBox->currentIndex());
    }
    static void Enter(QDoubleSpinBox* aEditor, double aValue)
    {
        aEditor->setValue(aValue);
        emit aEditor->editingFinished();
    }

    TRetireCalcs Calcs;
    TdmFedPenData Data;
    std::unique_ptr<TframeOtherActs> Page;
    TframePenCashFlowSavings* Savings = nullptr;
    TframeRetireActList* List = nullptr;
    QStringList Errors;
};

TEST_F(SavingsPageTest, ImposedRateAndPayoutRunTheAccountWhileTheAdvisersEntriesAreStored)
{
    Clock::TFixedClock clock(SampleDate(2026, 12, 17));
    TSavingsHost host(DB(), Client, Classes, Ini, true, [](TRetireCalcs& c) {
        c.Settings().UseDefaultAccumROR = true;
        c.Settings().DefaultAccumROR = 6;
        c.Settings().UseDefaultPayoutMethod = true;
        c.Settings().DefaultPayoutMethod = rpmInterest;
    });
    host.Show("Client IRA");
    TframePenCashFlowSavings& page = *host.Savings;
    EXPECT_FALSE(page.Shown().AccumROR);
    EXPECT_TRUE(page.Shown().DefaultAccumROR);
    EXPECT_FALSE(page.Shown().PayoutMethod);
    EXPECT_TRUE(page.Shown().ImposedPayoutMethod);
    TSavingsHost::Pick(page.PayoutMethodBox(), rpmAsNeeded);
    TSavingsHost::Enter(page.BalanceEditor(), 30500);

    const TSavingsAct* live = host.Calcs.SavingsActs().ByName("Client IRA");
    EXPECT_DOUBLE_EQ(live->PreRetireInt(), 6);
    EXPECT_EQ(live->PayoutMethod(), rpmInterest);
    auto reread = FreshLoad(true);
    const TSavingsAct* stored = reread->SavingsActs().ByName("Client IRA");
    EXPECT_EQ(stored->Balance(), Currency(30500.0));
    EXPECT_DOUBLE_EQ(stored->PreRetireInt(), 0);
    EXPECT_EQ(stored->PayoutMethod(), rpmAsNeeded);
}

TEST_F(SavingsPageTest, InheritedAccountKeepsItsStoredContributionsAndSpreadsOverTheTenYearRows)
{
    Clock::TFixedClock clock(SampleDate(2026, 12, 17));
    TSavingsHost host(DB(), Client, Classes, Ini);
    host.Show("Client IRA");
    TframePenCashFlowSavings& page = *host.Savings;
    EXPECT_TRUE(page.Shown().Contributions);
    TSavingsHost::Pick(page.ContribEditors().ContribMethodBox(), radmDollar);
    page.ContribEditors().SetContribDollar(250);
    emit page.ContribEditors().ContribMethodBox()->activated(1);
    ASSERT_EQ(FreshLoad(true)->SavingsActs().ByName("Client IRA")->DepDollar(), Currency(250.0));

    page.YearInheritedEditor()->setValue(2020);
    TSavingsHost::Pick(page.RMDMethodBox(), 2);
    TSavingsHost::Pick(page.SecureMethodBox(), rsadCustom);
    EXPECT_FALSE(page.Shown().Contributions);
    EXPECT_TRUE(page.Shown().YearInherited);
    EXPECT_TRUE(page.Shown().SecureAct);
    ASSERT_TRUE(page.Shown().SecureActCustom);
    QStringList years;
    for (int i = 0; i < page.SecureGrid()->rowCount(); ++i)
        years << page.SecureGrid()->item(i, 0)->text();
    EXPECT_EQ(years, QStringList({"2027", "2028", "2029", "2030"}));
    EXPECT_EQ(page.SecureTotalLabel()->text(), "100%");

    // A share that would pass 100 is refused with a message and changes nothing.
    EXPECT_TRUE(page.EditSecureShare(1, 10));
    EXPECT_TRUE(page.EditSecureShare(0, 40));
    EXPECT_FALSE(page.EditSecureShare(2, 30));
    EXPECT_EQ(host.Errors, QStringList{"The percentages to distribute may not total more than 100%."});
    QTest::qWait(30);
    const TSavingsAct* live = host.Calcs.SavingsActs().ByName("Client IRA");
    EXPECT_EQ(live->DepDollar(), Currency());
    auto reread = FreshLoad(true);
    TSavingsAct* stored = reread->SavingsActs().ByName("Client IRA");
    EXPECT_EQ(stored->RMDMethod(), 2);
    EXPECT_EQ(stored->RMDYearInherited(), 2020);
    EXPECT_EQ(stored->DepDollar(), Currency(250.0)); // the adviser's entry stays
    QList<int> shares;
    for (int i = 0; i < stored->SecureActDistYears().Count(); ++i)
        shares << stored->SecureActDistYears().Items(i);
    EXPECT_EQ(shares, QList<int>({40, 10, 25, 25}));

    // "Retirement" counts distribution years, never past 2030.
    TSavingsHost::Pick(page.SecureStartBox(), rsasRetire);
    EXPECT_EQ(page.SecureGrid()->rowCount(), 4);
    EXPECT_EQ(page.SecureGrid()->item(0, 0)->text(), "1");
}

TEST_F(SavingsPageTest, StartMethodsProposeTheirStartAndDeletingASourceForgetsTheTransfer)
{
    Clock::TFixedClock clock(SampleDate(2026, 12, 17));
    TSavingsHost host(DB(), Client, Classes, Ini);
    host.Show("Client IRA");
    TframePenCashFlowSavings& page = *host.Savings;
    // An annuitized account starts at retirement whatever the start method says.
    page.ChooseDistStartMethod(sdsmOwnersAge);
    EXPECT_FALSE(page.Shown().DistStartValue);
    TSavingsHost::Pick(page.PayoutMethodBox(), rpmAsNeeded);
    page.ChooseDistStartMethod(sdsmOwnersAge);
    EXPECT_TRUE(page.Shown().DistStartValue);
    const double retireAge = host.Calcs.Client().RetireAgeDbl();
    EXPECT_NEAR(page.DistStartValueEditor()->value(), retireAge + 5, 0.005);
    EXPECT_NEAR(FreshLoad(true)->SavingsActs().ByName("Client IRA")->DistStartValue(), retireAge + 5, 0.005);
    page.ChooseDistStartMethod(sdsmDate);
    EXPECT_EQ(DateTime::FromQDate(page.DistStartDateEditor()->date()),
              SavingsRules::ProposedDistStartDate(host.Calcs.Client().RetireDate()));

    // A second client account feeds the IRA at retirement.
    host.List->AddButton()->click();
    TSavingsAct* rollover = host.Calcs.SavingsActs().ByName("New Savings Account #3");
    ASSERT_NE(rollover, nullptr);
    host.Show("Client IRA");
    TSavingsHost::Pick(page.TransferMethodBox(), txwmFullBalance);
    EXPECT_TRUE(page.Shown().SingleTransferSource);
    EXPECT_TRUE(page.Shown().TransferOccurs);
    TSavingsHost::Pick(page.TransferMethodBox(), txwmFullBalance);
    ASSERT_EQ(FreshLoad(true)->SavingsActs().ByName("Client IRA")->GetRetireTransfer().SourceNames(),
              QStringList{rollover->UniqueName()});

    host.List->OnConfirm = [](const QString&, const QString&) { return true; };
    host.Show("New Savings Account #3");
    host.List->DeleteClicked();
    EXPECT_TRUE(host.Calcs.SavingsActs().ByName("Client IRA")->GetRetireTransfer().SourceNames().isEmpty());
    EXPECT_TRUE(FreshLoad(true)->SavingsActs().ByName("Client IRA")->GetRetireTransfer().SourceNames().isEmpty());
}

TEST_F(SavingsPageTest, AMethodNoLongerOfferedGivesWayToTheDefaultInTheAnalysisAndStored)
{
    Clock::TFixedClock clock(SampleDate(2026, 12, 17));
    TPensionConfig& cfg = Config().Get<TPensionConfig>(QStringLiteral("PENSION_CONFIG"));
    const TRetirePayoutMethodSet was = cfg.ActivePayoutMethods;
    TSavingsHost host(DB(), Client, Classes, Ini);
    host.Show("Client IRA");
    TSavingsHost::Pick(host.Savings->PayoutMethodBox(), rpmDollarFlat);
    TRetirePayoutMethodSet offered = was;
    offered = TRetirePayoutMethodSet::FromBits(offered.Bits() & ~(std::uint64_t{1} << int(rpmDollarFlat)));
    cfg.ActivePayoutMethods = offered;
    host.Page->SetupDataChanged(TSetupChangedDataSet{scdRetirePayoutMethods}.Bits());
    cfg.ActivePayoutMethods = was;
    EXPECT_EQ(host.Savings->PayoutMethodBox()->findData(int(rpmDollarFlat)), -1);
    const TRetirePayoutMethod live = host.Calcs.SavingsActs().ByName("Client IRA")->PayoutMethod();
    EXPECT_NE(live, rpmDollarFlat);
    EXPECT_TRUE(offered.Contains(live));
    EXPECT_EQ(FreshLoad(true)->SavingsActs().ByName("Client IRA")->PayoutMethod(), live);
}

TEST_F(SavingsPageTest, WithoutASpouseTheOwnerHidesAndTheStoredOwnerStays)
{
    Clock::TFixedClock clock(SampleDate(2026, 12, 17));
    TSavingsHost host(DB(), Client, Classes, Ini, true, [](TRetireCalcs& c) { c.SetHasSpouse(false); });
    host.Show("Spouse IRA");
    EXPECT_FALSE(host.Savings->Shown().Owner);
    TSavingsHost::Enter(host.Savings->BalanceEditor(), 21000);
    auto reread = FreshLoad(true);
    const TSavingsAct* stored = reread->SavingsActs().ByName("Spouse IRA");
    EXPECT_EQ(stored->Balance(), Currency(21000.0));
    EXPECT_EQ(stored->Owner(), csSpouse);
}

QString FormCaption(QWidget* aEditor)
{
    auto* form = qobject_cast<QFormLayout*>(aEditor->parentWidget()->layout());
    auto* label = form ? qobject_cast<QLabel*>(form->labelForField(aEditor)) : nullptr;
    return label ? label->text() : QString();
}

// Tax-wise taxation in advanced mode brings the bracket prompts and the
// end-of-year transfer; the adviser's entries are stored and read back.
TEST_F(SavingsPageTest, TaxWisePromptsAndTheEndOfYearTransferFollowThePayoutAndTaxMethods)
{
    Clock::TFixedClock clock(SampleDate(2026, 12, 17));
    const auto taxWise = [](TRetireCalcs& c) {
        c.Settings().SetTaxMethod(rtmTaxWise);
        c.RetireValues().DistMgr().TaxWise().SetDistMethod(twdcActBracket);
    };
    {
        TSavingsHost basic(DB(), Client, Classes, Ini, false, taxWise);
        basic.Show("Client IRA");
        EXPECT_TRUE(basic.Savings->Shown().Taxation);
        EXPECT_FALSE(basic.Savings->Shown().TaxWiseDist);
        EXPECT_FALSE(basic.Savings->Shown().TaxWiseTransfer);
    }
    TSavingsHost host(DB(), Client, Classes, Ini, true, taxWise);
    host.Calcs.SavingsActs().ByName("Spouse IRA")->SetTaxMethod(rstbAboveCost);
    host.Show("Client IRA");
    TframePenCashFlowSavings& page = *host.Savings;
    const TSavingsPageShown& v = page.Shown();
    ASSERT_TRUE(v.TaxWiseDist);
    ASSERT_TRUE(v.TaxWiseTransfer);

    struct TierCase
    {
        TRetirePayoutMethod Payout;
        TRetireTaxTierInclusion Tier;
        bool Count, Value, Priority, Enabled;
    };
    const TierCase tiers[] = {
        {rpmAsNeeded, rtdmHighestCount, true, false, false, true},
        {rpmAsNeeded, rtdmTiersAtBelow, false, true, false, true},
        {rpmAsNeeded, rtdmAllTiers, false, false, false, true},
        {rpmInterest, rtdmHighestCount, true, false, true, false},
    };
    for (const TierCase& c : tiers) {
        TSavingsHost::Pick(page.PayoutMethodBox(), c.Payout);
        TSavingsHost::Pick(page.TaxWiseDistMethodBox(), c.Tier);
        SCOPED_TRACE(int(c.Tier));
        EXPECT_EQ(v.TaxWiseDistTierCount, c.Count);
        EXPECT_EQ(v.TaxWiseDistTierValue, c.Value);
        EXPECT_EQ(v.TaxWiseDistPriority, c.Priority);
        EXPECT_EQ(v.TaxWiseDistMethodEnabled, c.Enabled);
    }

    // Tax free: no "Taxed As" and no transfer; fully taxable: no cost basis.
    TSavingsHost::Pick(page.PayoutMethodBox(), rpmAsNeeded);
    TSavingsHost::Pick(page.TaxMethodBox(), rstbNoTaxes);
    EXPECT_FALSE(v.TaxedAs);
    EXPECT_FALSE(v.TransferFundsEnabled);
    TSavingsHost::Pick(page.TaxMethodBox(), rstbFullyTaxable);
    EXPECT_TRUE(v.TaxedAs);
    EXPECT_FALSE(v.CostBasis);
    EXPECT_TRUE(v.TransferFundsEnabled);

    page.TransferFundsBox()->click();
    EXPECT_TRUE(v.TransferEditorsEnabled);
    TSavingsHost::Pick(page.TaxTransferValueMethodBox(), 1);
    EXPECT_TRUE(v.TransferHighBracket);
    EXPECT_FALSE(v.TransferValue);
    EXPECT_TRUE(v.TransferHighBracketEnabled);
    TSavingsHost::Pick(page.TaxTransferValueMethodBox(), 2);
    EXPECT_TRUE(v.TransferValueEnabled);
    EXPECT_EQ(FormCaption(page.TransferValueEditor()), "Annual Minimum Distribution");
    TSavingsHost::Pick(page.TaxTransferValueMethodBox(), 0);
    EXPECT_EQ(FormCaption(page.TransferValueEditor()), "Annual Transfer Value");
    // The spouse's account taxed above its cost can take the transfer; the shown one never.
    QStringList targets;
    for (int i = 0; i < page.TransferTargetBox()->count(); ++i)
        targets << page.TransferTargetBox()->itemText(i);
    EXPECT_TRUE(targets.contains("Spouse IRA")) << targets.join(",").toStdString();
    EXPECT_FALSE(targets.contains("Client IRA"));
    EXPECT_TRUE(v.TransferTargetEnabled);
    page.TransferTargetBox()->setCurrentIndex(page.TransferTargetBox()->findText("Spouse IRA"));
    TSavingsHost::Enter(page.TransferValueEditor(), 12000);
    page.TransferStartAgeEditor()->setValue(70);
    TSavingsHost::Pick(page.TaxWiseDistMethodBox(), rtdmHighestCount);
    page.TaxWiseDistTierCountEditor()->setValue(2);

    auto reread = FreshLoad(true);
    const TSavingsAct* stored = reread->SavingsActs().ByName("Client IRA");
    EXPECT_TRUE(stored->HasTaxTransfer());
    EXPECT_EQ(stored->TaxTransferMethod(), 0);
    EXPECT_EQ(stored->TaxTransferDollar(), Currency(12000.0));
    EXPECT_EQ(stored->TaxTransferStartAge(), 70);
    EXPECT_EQ(stored->TaxTransferTargetInternalName(),
              host.Calcs.SavingsActs().ByName("Spouse IRA")->InternalName());
    EXPECT_EQ(stored->TaxDistModel(), rtdmHighestCount);
    EXPECT_DOUBLE_EQ(stored->TaxDistValue(), 2);

    // Annuitized, the transfer cannot be made: the running account has none.
    TSavingsHost::Pick(page.PayoutMethodBox(), rpmAnnuitize);
    EXPECT_FALSE(v.TransferFundsEnabled);
    EXPECT_FALSE(host.Calcs.SavingsActs().ByName("Client IRA")->HasTaxTransfer());
}

TEST_F(SavingsPageTest, AnAnnuitizedAccountOfACoupleTakesItsSurvivorReduction)
{
    Clock::TFixedClock clock(SampleDate(2026, 12, 17));
    for (const bool spouse : {false, true}) {
        TSavingsHost host(DB(), Client, Classes, Ini, true, [spouse](TRetireCalcs& c) { c.SetHasSpouse(spouse); });
        host.Show("Client IRA");
        TframePenCashFlowSavings& page = *host.Savings;
        TSavingsHost::Pick(page.PayoutMethodBox(), rpmAnnuitize);
        EXPECT_EQ(page.Shown().AnnuityReduceMethod, spouse);
        if (!spouse)
            continue;
        EXPECT_FALSE(page.Shown().AnnuitySurvivorReduceValue);
        TSavingsHost::Pick(page.AnnuityReduceMethodBox(), asrmOwnerDemise);
        ASSERT_TRUE(page.Shown().AnnuitySurvivorReduceValue);
        EXPECT_EQ(FormCaption(page.AnnuitySurvivorReduceEditor()), "Reduction on Owner's Death");
        TSavingsHost::Enter(page.AnnuitySurvivorReduceEditor(), 50);
        const TSavingsAct* live = host.Calcs.SavingsActs().ByName("Client IRA");
        EXPECT_EQ(live->AnnuityReduceMethod(), asrmOwnerDemise);
        auto reread = FreshLoad(true);
        const TSavingsAct* stored = reread->SavingsActs().ByName("Client IRA");
        EXPECT_EQ(stored->AnnuityReduceMethod(), asrmOwnerDemise);
        EXPECT_DOUBLE_EQ(stored->AnnuityReduceValue(), 50);
    }
}

TEST_F(SavingsPageTest, AnInheritedAccountTellsWhetherTheOwnerDiedPastTheRequiredBeginningDate)
{
    Clock::TFixedClock clock(SampleDate(2026, 12, 17));
    TSavingsHost host(DB(), Client, Classes, Ini);
    host.Show("Client IRA");
    TframePenCashFlowSavings& page = *host.Savings;
    EXPECT_FALSE(page.Shown().SecureActOwnerPastRBD);
    page.YearInheritedEditor()->setValue(2022);
    TSavingsHost::Pick(page.RMDMethodBox(), 2);
    ASSERT_TRUE(page.Shown().SecureActOwnerPastRBD);
    page.SecureActOwnerPastRBDBox()->click();
    EXPECT_TRUE(host.Calcs.SavingsActs().ByName("Client IRA")->SecureActOwnerPastRBD());
    EXPECT_TRUE(FreshLoad(true)->SavingsActs().ByName("Client IRA")->SecureActOwnerPastRBD());
}

TEST_F(SavingsPageTest, TheBalanceTransferredIsWhatTheSourcesPutIntoTheAccount)
{
    Clock::TFixedClock clock(SampleDate(2026, 12, 17));
    TSavingsHost host(DB(), Client, Classes, Ini);
    host.List->AddButton()->click();
    TSavingsAct* rollover = host.Calcs.SavingsActs().ByName("New Savings Account #3");
    ASSERT_NE(rollover, nullptr);
    TSavingsHost::Enter(host.Savings->BalanceEditor(), 15000);
    host.Show("Client IRA");
    TframePenCashFlowSavings& page = *host.Savings;
    TSavingsHost::Pick(page.TransferMethodBox(), txwmFullBalance);
    ASSERT_TRUE(page.Shown().BalanceTransferred);
    EXPECT_EQ(page.BalanceTransferredLabel()->text(), "$15,000");
}

TEST_F(SavingsPageTest, TheAccumulationGridOfAnIRAWithoutGrowthShowsTheSameBalanceEveryPeriod)
{
    Clock::TFixedClock clock(SampleDate(2026, 1, 15));
    TSavingsHost host(DB(), Client, Classes, Ini);
    host.Show("Client IRA");
    host.Savings->ShowActAccumGrid();
    TfrmActAccumGrid* window = host.Savings->AccumGridWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Grids().AccountCount(), 1);
    TPreRetireValuesDS& rows = window->Grids().Grid(0)->Source();
    ASSERT_GT(rows.rowCount(), 1);
    for (int r = 0; r < rows.rowCount(); ++r)
        EXPECT_EQ(rows.data(rows.index(r, acTotalBalance), Qt::DisplayRole).toString(), "$30,000") << r;
    EXPECT_EQ(window->windowTitle(), "Accout Accumulation Values");
    window->close();
}

} // namespace

#include "OtherActsTestHost.h"

#include <QDir>

namespace {

// Rows the inheritance, the payout and the glide path hide and show again get
// their height, the wrapped notes' too: each shown row of the page's forms is
// as tall as it needs, inside its parent.
TEST_F(SavingsPageTest, RowsShownAgainGetTheirHeight)
{
    Clock::TFixedClock clock(SampleDate(2026, 12, 17));
    TSavingsHost host(DB(), Client, Classes, Ini);
    host.Page->resize(1400, 900);
    host.Page->show();
    host.Show("Client IRA");
    TframePenCashFlowSavings& page = *host.Savings;
    bool notesShown = false;
    const auto check = [&](const std::string& aStep) {
        SCOPED_TRACE(aStep);
        QTest::qWait(30);
        notesShown = notesShown || page.Shown().InheritedNote || page.Shown().SecureActNote;
        for (QFormLayout* form : page.findChildren<QFormLayout*>())
            ExpectShownRowsHaveTheirHeight(*form);
    };
    check("as loaded");
    for (int round = 0; round < 2; ++round) {
        for (int rmd = 0; rmd < page.RMDMethodBox()->count(); ++rmd) {
            page.RMDMethodBox()->setCurrentIndex(rmd);
            emit page.RMDMethodBox()->activated(rmd);
            page.YearInheritedEditor()->setValue(2020 + round * 2);
            for (int secure = 0; secure < page.SecureMethodBox()->count(); ++secure) {
                page.SecureMethodBox()->setCurrentIndex(secure);
                emit page.SecureMethodBox()->activated(secure);
                check("RMD method " + std::to_string(rmd) + ", SECURE method " + std::to_string(secure));
            }
        }
        for (int payout = 0; payout < page.PayoutMethodBox()->count(); ++payout) {
            page.PayoutMethodBox()->setCurrentIndex(payout);
            emit page.PayoutMethodBox()->activated(payout);
            check("payout method " + std::to_string(payout));
        }
        host.Show(round == 0 ? "Spouse IRA" : "Client IRA");
        check("the other account");
    }
    EXPECT_TRUE(notesShown) << "a wrapped note showed at some step";
}

// Pictures of the page in both modes for a look by eye; skipped unless
// ZARQ_SCREENSHOT_DIR names a folder (run under xvfb-run).
TEST_F(SavingsPageTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    Clock::TFixedClock clock(SampleDate(2026, 12, 17));
    Classes.Register(LumpSumKind());
    Classes.Register(KnownIncomeKind());
    auto settle = [] {
        for (int i = 0; i < 8; ++i)
            QApplication::processEvents();
    };
    for (bool advanced : {true, false}) {
        const QString mode = advanced ? "advanced" : "basic";
        TSavingsHost host(DB(), Client, Classes, Ini, advanced, [](TRetireCalcs& c) {
            c.LumpSumActs().AddDefaultAct(900)->SetName("Home sale");
        });
        host.Page->resize(1400, 900);
        host.Page->show();
        host.Page->UpdateControls();
        settle();
        TframePenCashFlowSavings& page = *host.Savings;
        // The client's IRA takes deposits that rise each year.
        host.Show("Client IRA");
        TSavingsHost::Pick(page.PayoutMethodBox(), rpmAsNeeded);
        TSavingsHost::Pick(page.ContribEditors().ContribMethodBox(), radmDollar);
        page.ContribEditors().SetContribDollar(250);
        TSavingsHost::Pick(page.ContribEditors().AnnualIncMethodBox(), sadimIncContribValue);
        page.ChooseDistStartMethod(sdsmOwnersAge);
        settle();
        EXPECT_TRUE(host.Page->grab().save(dir + "/savings-" + mode + "-contributions.png"));
        // The spouse's IRA was inherited in 2022 and is spread by hand.
        host.Show("Spouse IRA");
        page.YearInheritedEditor()->setValue(2022);
        TSavingsHost::Pick(page.RMDMethodBox(), 2);
        TSavingsHost::Pick(page.SecureMethodBox(), rsadCustom);
        settle();
        EXPECT_TRUE(host.Page->grab().save(dir + "/savings-" + mode + "-inherited.png"));
        if (advanced) {
            host.Show("Client IRA");
            page.ShowActAccumGrid();
            settle();
            if (TfrmActAccumGrid* w = page.AccumGridWindow()) {
                w->Grids().Grid(0)->Grid()->ExpandRow(0);
                settle();
                EXPECT_TRUE(w->grab().save(dir + "/accumulation-window.png"));
                w->Grids().SidePanels()->TabOf(w->Grids().OptionsPanel())->click();
                settle();
                EXPECT_TRUE(w->grab().save(dir + "/accumulation-window-options.png"));
                w->close();
            }
        }
    }
    // Tax-wise taxation: the bracket prompts and the end-of-year transfer; then an annuity's reduction.
    TSavingsHost host(DB(), Client, Classes, Ini, true, [](TRetireCalcs& c) {
        c.Settings().SetTaxMethod(rtmTaxWise);
        c.RetireValues().DistMgr().TaxWise().SetDistMethod(twdcActBracket);
    });
    host.Calcs.SavingsActs().ByName("Spouse IRA")->SetTaxMethod(rstbAboveCost);
    host.Page->resize(1400, 900);
    host.Page->show();
    settle();
    TframePenCashFlowSavings& page = *host.Savings;
    host.Show("Client IRA");
    TSavingsHost::Pick(page.PayoutMethodBox(), rpmAsNeeded);
    TSavingsHost::Pick(page.TaxMethodBox(), rstbAboveCost);
    TSavingsHost::Pick(page.TaxWiseDistMethodBox(), rtdmHighestCount);
    page.TransferFundsBox()->click();
    TSavingsHost::Enter(page.TransferValueEditor(), 12000);
    settle();
    EXPECT_TRUE(host.Page->grab().save(dir + "/savings-taxwise-transfer.png"));
    TSavingsHost::Pick(page.PayoutMethodBox(), rpmAnnuitize);
    TSavingsHost::Pick(page.AnnuityReduceMethodBox(), asrmFirstDemise);
    TSavingsHost::Enter(page.AnnuitySurvivorReduceEditor(), 50);
    settle();
    EXPECT_TRUE(host.Page->grab().save(dir + "/savings-annuity-reduction.png"));
}

} // namespace
