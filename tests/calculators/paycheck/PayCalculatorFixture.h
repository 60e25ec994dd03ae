#pragma once

// The paycheck calculator window over a stored client of the embedded test
// database: the client is paid by a school district's employer file.

#include "PaycheckHostFixture.h"

#include "calculators/paycheck/window/PayCalculator.h"
#include "foundation/types/DateTime.h"
#include "model/tax/paycheck/Paycheck.h"
#include "ui/framework/Editors.h"

#include <QToolButton>

class PayCalculatorTest : public PaycheckSettingsTest
{
protected:
    void SetUp() override
    {
        PaycheckSettingsTest::SetUp();
        Pay->InitialCheckCount = 3;
        Pay->InitialCalc = pp1Proposed1;
        SavedInitial1040 = Pay->Initial1040Ill;
        EmployerID = AddEmployer(QStringLiteral("Lakeside Schools"));
    }
    void TearDown() override
    {
        Window.reset();
        Pay->Initial1040Ill = SavedInitial1040;
        PaycheckSettingsTest::TearDown();
    }
    // A stored client born aDOB (2 April 1975 unless told; 0 for none) paid aIncome per check by the school district.
    void StoreClient(double aIncome, bool aWithEmployer = true, TDateTime aDOB = DateTime::FromQDate(QDate(1975, 4, 2)))
    {
        TdmPayCalc& pc = LoadPayCalc();
        if (aWithEmployer)
            pc.AssignNewEmployerFile(csClient, EmployerID);
        TPaycheck& cur = pc.Paycheck(csClient, pitCurrent);
        cur.SetDOB(aDOB);
        cur.SetIncome(Currency(aIncome));
        cur.SetTSADollar(Currency(150));
        pc.ResetCalcedPaychecks(csClient);
        pc.SaveClient();
        PayCalc.reset();
    }
    TfrmPayCalc& Open()
    {
        Window.reset();
        Window = std::make_unique<TfrmPayCalc>(nullptr, DB(), *Employers,
                                               std::shared_ptr<IPayCalcPersons>(Persons.get(), [](IPayCalcPersons*) {}));
        Window->resize(1500, 900);
        EXPECT_TRUE(Window->LoadClient());
        return *Window;
    }
    static void Type(TZARQNumberEdit& aEdit, double aValue)
    {
        aEdit.setText(QString::number(aValue, 'f', 2));
        aEdit.Validate();
    }
    static QStringList VisibleButtons(TfrmPayCalc& aWindow)
    {
        QStringList names;
        for (QToolButton* b : {aWindow.btnAddSpouse, aWindow.btnClientActive, aWindow.btnSpouseActive})
            if (!b->isHidden())
                names << b->text();
        return names;
    }

    std::unique_ptr<TfrmPayCalc> Window;
    T1040InitialIll SavedInitial1040 = tfiiWholeYear;
};
