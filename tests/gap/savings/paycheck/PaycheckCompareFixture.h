#pragma once

// The paycheck comparison without windows or database: an analysis whose
// persons are set by hand, employer files made in memory and a source of
// stored paychecks that answers what each test puts in it.

#include "../../../TestPrinters.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/EmployerSetup.h"
#include "foundation/settings/SetupRetirePaycheck.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "gap/savings/paycheck/RetirePaycheckCalc.h"
#include "gap/savings/paycheck/RetirePaycheckStore.h"
#include "model/needs/RetireNeedBase.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/PaycheckItems.h"
#include "model/tax/employer/PaycheckLocalTaxes.h"
#include "model/tax/paycheck/Paycheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

class TFakePaycheckSource : public IRetirePaycheckSource
{
public:
    std::map<int, std::unique_ptr<TEmployer>> Employers;
    std::array<std::function<void(TPaycheck&)>, 2> Primary{};
    std::array<QString, 2> StateCustom{};

    bool HasPaycheckData(TClientSpouse aCS) override { return static_cast<bool>(Primary[aCS]); }
    void LoadPrimaryPaycheck(TClientSpouse aCS, TPaycheck& aPaycheck) override
    {
        if (Primary[aCS])
            Primary[aCS](aPaycheck);
    }
    QString StateCustomPromptText(TClientSpouse aCS) override { return StateCustom[aCS]; }
    TEmployer* GetEmployer(int aID) override
    {
        const auto it = Employers.find(aID);
        return it == Employers.end() ? nullptr : it->second.get();
    }
    QList<QPair<int, QString>> EmployerNames() override
    {
        QList<QPair<int, QString>> names;
        for (const auto& [id, er] : Employers)
            names.append({id, er->EmployerName});
        return names;
    }
};

class PaycheckCompareFixture : public ::testing::Test
{
protected:
    PaycheckCompareFixture() : Calcs(false), Calc(Calcs, Setup)
    {
        RegisterIncomeNeedModels();
        Calc.OnGetEmployer = [this](int aID) { return Source.GetEmployer(aID); };
        SetPerson(0, 5000, 12);
    }

    void SetPerson(int aPerson, double aPayroll, int aPayPerYear)
    {
        TRetirePerson& p = Calcs.Persons(aPerson);
        p.SetPayrollIncome(Currency(aPayroll));
        p.SetPayPerYear(aPayPerYear);
    }

    // An employer file of the advanced editor with the published FICA and
    // Medicare rates, a 403(b) taking percent contributions and nothing hidden.
    TEmployer& AddEmployer(int aID, int aPayPerYear)
    {
        auto er = std::make_unique<TEmployer>(&ERSetup);
        er->EmployerID = aID;
        er->EmployerName = QStringLiteral("Employer %1").arg(aID);
        er->EditorMode = eemAdvanced;
        er->SetFICARate(6.2);
        er->SetMedicareRate(1.45);
        er->SetPayPerYear(aPayPerYear);
        er->SetWithholdingTable(aPayPerYear == 26 ? wtBiWeekly : aPayPerYear == 24 ? wtSemiMonthly : wtMonthly);
        er->TSA().SetFundTypeID(4);
        er->TSA().SetPreTaxContribMethod(ecmPercent);
        er->Four57().SetFundTypeID(2);
        er->SetPensionContribMethod(cmNone);
        TEmployer& ref = *er;
        Source.Employers[aID] = std::move(er);
        return ref;
    }

    void Select(int aColumn, int aID) { Calc.Inputs.Columns[static_cast<std::size_t>(aColumn)].EmployerID = aID; }

    Clock::TFixedClock Today{DateTime::EncodeDate(2026, 12, 15)};
    TEmployerSetup ERSetup;
    TSetupRetirePaycheck Setup;
    TRetireCalcs Calcs;
    TFakePaycheckSource Source;
    TRetirePaycheckCompareCalc Calc;
};
