#include "PayCalculatorFixture.h"

#include "calculators/paycheck/PayFedW4Convert.h"

#include <QAction>
#include <QCheckBox>

namespace {

class PayFedW4ConvertTest : public PayCalculatorTest
{
protected:
    // Every paycheck of the client on the pre-2020 W-4, each with its own pay.
    void StoreOldW4Client(const std::function<void(TPaycheck&, TPaycheckIllustrationType)>& aEdit = {})
    {
        TdmPayCalc& pc = LoadPayCalc();
        pc.AssignNewEmployerFile(csClient, EmployerID);
        TPaycheck& cur = pc.Paycheck(csClient, pitCurrent);
        cur.SetDOB(DateTime::FromQDate(QDate(1975, 4, 2)));
        cur.SetIncome(Currency(2600));
        pc.ResetCalcedPaychecks(csClient);
        for (int t = pitCurrent; t <= pitPartialYear; ++t) {
            const auto type = static_cast<TPaycheckIllustrationType>(t);
            TPaycheck& p = pc.Paycheck(csClient, type);
            p.SetIncome(Currency(2600 + 150 * t));
            p.SetTSADollar(Currency(100));
            p.SetFedUsePre2020W4(true);
            p.SetFedStatus(QStringLiteral("M"));
            p.SetFedAllow(2);
            p.SetFedAddTx(Currency(15));
            if (aEdit)
                aEdit(p, type);
        }
        pc.SaveClient();
        PayCalc.reset();
    }
    std::vector<Currency> Withholdings(TfrmPayCalc& aWindow)
    {
        std::vector<Currency> w;
        for (int t = pitCurrent; t <= pitPartialYear; ++t)
            w.push_back(aWindow.PayCalcs().Paycheck(csClient, static_cast<TPaycheckIllustrationType>(t)).FedTaxCalc());
        return w;
    }
    bool AllOnOldForm(TfrmPayCalc& aWindow, bool aOld)
    {
        for (int t = pitCurrent; t <= pitPartialYear; ++t)
            if (aWindow.PayCalcs().Paycheck(csClient, static_cast<TPaycheckIllustrationType>(t)).FedUsePre2020W4() != aOld)
                return false;
        return true;
    }
};

TEST_F(PayFedW4ConvertTest, CancelLeavesEveryPaycheckOnTheOldForm)
{
    StoreOldW4Client();
    TfrmPayCalc& w = Open();
    ASSERT_TRUE(w.actConvertW4->isVisible());
    ASSERT_TRUE(w.actConvertW4->isEnabled());
    int asked = 0;
    w.RunW4ConvertDialog = [&](TfrmPayFedW4Convert& aDialog) {
        ++asked;
        EXPECT_EQ(aDialog.windowTitle(), QStringLiteral("Paycehck W-4 Conversion"));
        return false;
    };
    w.actConvertW4->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(AllOnOldForm(w, true));
    EXPECT_FALSE(w.DataChanged());
}

TEST_F(PayFedW4ConvertTest, EveryConvertedPaycheckWithholdsTheSameToTheCent)
{
    StoreOldW4Client();
    TfrmPayCalc& w = Open();
    const std::vector<Currency> before = Withholdings(w);
    w.RunW4ConvertDialog = [](TfrmPayFedW4Convert& aDialog) {
        aDialog.chkFedMultiJob->setChecked(true);
        return true;
    };
    QStringList notices;
    w.ShowNotice = [&](const QString& aText) { notices << aText; };
    w.actConvertW4->trigger();
    EXPECT_TRUE(notices.isEmpty()) << notices.join('\n').toStdString();
    EXPECT_TRUE(AllOnOldForm(w, false));
    const std::vector<Currency> after = Withholdings(w);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i], before[i]) << i;
        EXPECT_TRUE(w.PayCalcs().Paycheck(csClient, static_cast<TPaycheckIllustrationType>(i)).FedMultipleJobs());
    }
    EXPECT_TRUE(w.DataChanged());
    EXPECT_FALSE(w.actConvertW4->isEnabled());
    // The comparison shows the new form.
    EXPECT_FALSE(w.CalcsFrame().Row(TframePayCalcs::rFedMultiJobs).Caption->isHidden());

    // Saved through the window and read back.
    w.BeforeSave();
    w.SaveClient();
    TfrmPayCalc& again = Open();
    EXPECT_TRUE(AllOnOldForm(again, false));
    EXPECT_EQ(Withholdings(again), before);
}

TEST_F(PayFedW4ConvertTest, APaycheckWhoseWithholdingCannotBeKeptStaysOnTheOldFormAndTheAdviserIsTold)
{
    // Without pay the extra 15.00 is all that is withheld; the new form has nothing to keep it with.
    StoreOldW4Client([](TPaycheck& p, TPaycheckIllustrationType t) {
        if (t == pitProposed2)
            p.SetIncome(Currency(0));
    });
    TfrmPayCalc& w = Open();
    const std::vector<Currency> before = Withholdings(w);
    ASSERT_EQ(before[pitProposed2], Currency(15));
    w.RunW4ConvertDialog = [](TfrmPayFedW4Convert&) { return true; };
    QStringList notices;
    w.ShowNotice = [&](const QString& aText) { notices << aText; };
    w.actConvertW4->trigger();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(QStringLiteral("Proposed #2"))) << notices[0].toStdString();
    EXPECT_TRUE(w.PayCalcs().Paycheck(csClient, pitProposed2).FedUsePre2020W4());
    EXPECT_FALSE(w.PayCalcs().Paycheck(csClient, pitCurrent).FedUsePre2020W4());
    EXPECT_EQ(Withholdings(w), before);
}

} // namespace
