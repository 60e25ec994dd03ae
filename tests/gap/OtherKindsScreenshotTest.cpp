#include "OtherKindsFixture.h"

#include "engine/income/AnnuityIncomeAct.h"
#include "engine/income/KnownIncomeAct.h"
#include "engine/income/LifeInsAct.h"
#include "engine/income/LumpSumAct.h"
#include "engine/income/dmOtherActs.h"
#include "engine/projection/person/RetirePerson.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/plans/definitions/DCPlan.h"
#include "../engine/projection/households/SampleHouseholds.h"
#include "foundation/types/MemIniFile.h"
#include "gap/accounts/RetireCFESavings.h"
#include "gap/accounts/RetireOtherActs.h"
#include "gap/accounts/RetireOtherActsList.h"
#include "gap/accounts/esop/RetireCFEESOP.h"
#include "gap/accounts/income/RetireCFEAnnuityIncome.h"
#include "gap/accounts/income/RetireCFEKnownIncome.h"
#include "gap/accounts/income/RetireCFELumpSum.h"
#include "gap/accounts/insurance/LifeInsAccountEditor.h"
#include "gap/accounts/insurance/RetireCFELifeIns.h"
#include "ui/framework/ZARQNavBar.h"

#include <QDir>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Pictures of each kind's page with an account, for a look by eye; skipped
// unless ZARQ_SCREENSHOT_DIR names a folder (run under xvfb-run).
TEST_F(OtherKindsTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    Clock::TFixedClock today(DateTime::EncodeDate(2026, 12, 15));

    // The stored accounts of the private-sector couple and a policy.
    {
        auto calcs = NewCalcs(true);
        TdmOtherActs store(DB());
        TRetireAnnuityIncomeAct* annuity = store.AddAnnuityAct(Client, calcs->AnnuityIncomeActs(), "Annuity");
        annuity->SetCurrBalance(Currency(200000));
        annuity->SetTaxBasis(2);
        annuity->SetPayoutMethod(1);
        annuity->SetPayoutDollarMonthly(Currency(1500));
        annuity->SetStartMethod(3);
        annuity->SetPayoutStartDate(DateTime::EncodeDate(2026, 12, 15));
        store.UpdateAnnuityAct(*annuity);
        TLumpSumAct* lump = store.AddLumpSumAct(Client, calcs->LumpSumActs(), "Home sale");
        lump->SetTrigger(1);
        lump->SetTriggerValue(DateTime::EncodeDate(2028, 6, 15));
        lump->SetDistValue(Currency(40000));
        store.UpdateLumpSumAct(*lump);
        TKnownIncomeAct* rent = store.AddKnownIncomeAct(Client, calcs->KnownIncomeActs(), "Rental income");
        rent->SetPayValue(Currency(1200));
        rent->SetActOwner(raoBoth);
        rent->SetStartingMethod(kisToday);
        rent->SetEndingMethod(kieYears);
        rent->SetEndingValue(15);
        store.UpdateKnownIncomeAct(*rent);
        store.AddLifeInsAct(Client, calcs->LifeInsActs(), "Whole Life");
    }

    for (bool advanced : {true, false}) {
        TframeBaseCFEClasses classes;
        classes.Register(TframePenCashFlowSavings::ClassInfo());
        classes.Register(TframeRetireKnownCashFlows::ClassInfo());
        classes.Register(TframeRetireLumpSum::ClassInfo());
        classes.Register(TframeCFEIncomeAnnuity::ClassInfo());
        classes.Register(TframeRetireLifeIns::ClassInfo());
        classes.Register(TframeESOPs::ClassInfo());
        TMemIniFile ini;
        auto calcs = NewCalcs(true, advanced);
        calcs->Settings().SetTaxMethod(advanced ? rtmTaxWise : rtmFlatTax);
        calcs->Client().SetDOB(DateTime::EncodeDate(1961, 12, 10));
        calcs->Spouse().SetDOB(DateTime::EncodeDate(1963, 12, 5));
        calcs->Client().SetPlanID(Sample401kPlanID);
        if (TDCAccount* dc = calcs->Client().DCAct())
            dc->DCPlan()->ESOP.Active = true;
        TframeOtherActs page(nullptr, *calcs, Data.get(), advanced, &classes, &ini);
        page.resize(1280, 860);
        page.LoadAccounts();
        page.show();
        page.ActivatePage();
        page.SetAllowUpdating(true);
        page.UpdateControls();
        Settle();
        for (const char* kind : {"TframeRetireKnownCashFlows", "TframeRetireLumpSum", "TframeCFEIncomeAnnuity",
                                 "TframeRetireLifeIns"}) {
            TActTypeControls* ctrls = page.ControlsOf(kind);
            ASSERT_NE(ctrls, nullptr) << kind;
            page.NavBar()->SetActiveGroup(ctrls->Group);
            Settle();
            ASSERT_NE(ctrls->List, nullptr);
            ASSERT_GT(ctrls->List->ShownNames().size(), 0) << kind;
            if (ctrls->List->OnActivate)
                ctrls->List->OnActivate(ctrls->List);
            ASSERT_NE(page.ActiveEditor(), nullptr);
            page.ActiveEditor()->LoadAccount(ctrls->Acts->ActID(0));
            if (auto* life = dynamic_cast<TframeRetireLifeIns*>(page.ActiveEditor())) {
                QString message;
                EXPECT_TRUE(life->Editor()->ImportFromFile(QStringLiteral(ZARQ_LIFEINS_FIXTURES "/standard.csv"), message))
                    << message.toStdString();
            }
            for (int i = 0; i < 5; ++i) {
                QTest::qWait(20);
                Settle();
            }
            const QString file = QStringLiteral("%1/%2-%3.png").arg(dir, QString::fromLatin1(kind),
                                                                   advanced ? "advanced" : "basic");
            EXPECT_TRUE(page.grab().save(file));
        }
        // The client's ESOP, active, paid out from the ESOP.
        TActTypeControls* esop = page.ControlsOf("TframeESOPs");
        ASSERT_NE(esop, nullptr);
        ASSERT_NE(esop->Editor, nullptr);
        esop->Group->SetExpanded(true);
        auto* esopPage = static_cast<TframeESOPs*>(esop->Editor.data());
        esopPage->UpdateLayoutList();
        esopPage->PersonLink(0)->click();
        esopPage->ActiveBox()->setChecked(true);
        esopPage->FromESOPButton()->click();
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(20);
            Settle();
        }
        EXPECT_TRUE(page.grab().save(QStringLiteral("%1/TframeESOPs-%2.png").arg(dir, advanced ? "advanced" : "basic")));
    }
}

} // namespace
