#include "gap/savings/paycheck/RetirePaycheckCalc.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/SetupRetirePaycheck.h"
#include "foundation/types/MemIniFile.h"
#include "gap/pension/FEGLICalculator.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireIncomePercentModel.h"
#include "model/needs/RetireNeedBase.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/IniNames.h"
#include "model/tax/employer/PaycheckItems.h"
#include "model/tax/employer/PaycheckLocalTaxes.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/prompts/CustomPromptData.h"
#include "model/tax/tables/TaxTables.h"

#include <QVariant>

#include <cmath>

namespace {

Currency PaycheckDollars(double aValue) { return Currency(aValue); }

QString PaycheckPercentText(double aValue) { return QString::asprintf("%.4f%%", aValue); }

} // namespace

QString PaycheckStatePromptSection(int aColumn, int aTableID)
{
    QString name = QStringLiteral("StateCustomPrompts") + (aColumn == PaycheckRetire ? QStringLiteral("-Retire") : QString())
                   + QLatin1Char('_');
    if (aTableID > 0)
        name += QString::number(aTableID);
    return name;
}

const TTaxYear* TRetirePaycheckCompareCalc::StateTaxYear(const TEmployer& aEmployer)
{
    if (aEmployer.HiddenFields().HideStateTaxes())
        return nullptr;
    return TaxTables().TaxTableByID(aEmployer.StateTaxTableID()).DefaultYear();
}

const TTaxYear* TRetirePaycheckCompareCalc::FederalTaxYear() { return TaxTables().FederalTable().DefaultYear(); }

TRetirePaycheckCompareCalc::TRetirePaycheckCompareCalc(TRetireCalcs& aRetireCalcs, TSetupRetirePaycheck& aConfig)
    : FRetireCalcs(aRetireCalcs), FConfig(aConfig), FRetireEmployer(std::make_unique<TEmployer>())
{
    for (int i = 0; i < 3; ++i) {
        FPaychecks[i] = std::make_unique<TPaycheck>();
        FPaychecks[i]->OnLoadStateCustomPromptData1 = [this, i](TPaycheck& aPaycheck) { LoadStatePromptValues(i, aPaycheck); };
    }
    FPaychecks[PaycheckRetire]->SetMedicareCalcMethod(pcmcDollar);
    for (int i = 0; i < 2; ++i) {
        FPropPaychecks[i] = std::make_unique<TPaycheck>();
        // A proposed paycheck answers the state prompts as the person's current one does.
        FPropPaychecks[i]->OnLoadStateCustomPromptData1 = [this, i](TPaycheck& aPaycheck) {
            aPaycheck.StatePrompts().Prompts.AssignValues(FPaychecks[i]->StatePrompts().Prompts);
        };
    }
}

TRetirePaycheckCompareCalc::~TRetirePaycheckCompareCalc() = default;

bool TRetirePaycheckCompareCalc::GetShowSpousePaycheck() const
{
    if (!FRetireCalcs.HasSpouse())
        return false;
    return Inputs.CompareType == rpctPreAndRetireChecks || FConfig.ShowSpousePayForContribCompare;
}

int TRetirePaycheckCompareCalc::PersonPayPerYear(int aPerson) const
{
    if (FConfig.UseERFilePayPerYear)
        if (const TEmployer* er = GetSelectedEmployer(aPerson))
            return er->PayPerYear();
    return FRetireCalcs.Persons(aPerson).PayPerYear();
}

bool TRetirePaycheckCompareCalc::GetShowMonthlyColumn() const
{
    if (Inputs.CompareType != rpctPreAndRetireChecks)
        return false;
    return GetShowSpousePaycheck() || PersonPayPerYear(PaycheckClient) != 12;
}

TEmployer* TRetirePaycheckCompareCalc::GetSelectedEmployer(int aIndex) const
{
    const int id = Inputs.Columns.at(static_cast<std::size_t>(aIndex)).EmployerID;
    if (id < 0 || !OnGetEmployer)
        return nullptr;
    return OnGetEmployer(id);
}

bool TRetirePaycheckCompareCalc::HasEmployers(int aMask) const
{
    if (aMask == 0)
        aMask = 7;
    if ((aMask & 1) && !GetSelectedEmployer(PaycheckClient))
        return false;
    if ((aMask & 2) && GetShowSpousePaycheck() && !GetSelectedEmployer(PaycheckSpouse))
        return false;
    if ((aMask & 4) && GetShowRetireColumn() && !GetSelectedEmployer(PaycheckRetire))
        return false;
    return true;
}

bool TRetirePaycheckCompareCalc::IsFEGLIPerson(int aPerson) const
{
    return TframeFEGLICalculator::FEGLIEligible(aPerson == 0 ? csClient : csSpouse, FRetireCalcs);
}

Currency TRetirePaycheckCompareCalc::MonthlyAmount(int aPayPerYear, Currency aAmount)
{
    if (aPayPerYear == 12)
        return aAmount;
    // 26 / 12 of an odd count of cents can be an exact half: to the even cent.
    return CentsHalfEvenOf(aAmount, static_cast<long double>(aPayPerYear) / 12);
}

void TRetirePaycheckCompareCalc::UpdatePaychecks()
{
    for (auto& cost : FRetireFEGLICosts)
        cost = {};
    for (int p = 0; p <= FRetireCalcs.HighCS(); ++p) {
        UpdateCurrentPaycheck(p);
        if (Inputs.CompareType == rpctContrib)
            UpdateProposedPaycheck(p);
    }
    if (Inputs.CompareType == rpctPreAndRetireChecks)
        UpdateRetirePaycheck();
}

void TRetirePaycheckCompareCalc::UpdateCurrentPaycheck(int aPerson)
{
    TPaycheck& p = Paycheck(aPerson);
    TEmployer* er = GetSelectedEmployer(aPerson);
    if (p.Employer() != er)
        p.SetEmployer(er);
    if (!er)
        return;
    const TPaycheckColumnInputs& in = Inputs.Columns.at(static_cast<std::size_t>(aPerson));
    const TRetirePerson& person = FRetireCalcs.Persons(aPerson);
    const TERHiddenFields& hidden = er->HiddenFields();
    // The person's age and service decide the catch-ups and the plans' age
    // and service rules; the proposed paycheck copies both dates.
    p.SetDOB(person.DOB());
    // Setting the date alone leaves the paycheck's figures as they were.
    if (p.DOE() != person.DOE()) {
        p.SetDOE(person.DOE());
        p.Invalidate();
    }
    p.SetOverrideERPayPerYear(!FConfig.UseERFilePayPerYear);
    p.SetPayPerYear(person.PayPerYear());
    p.SetIncome(FConfig.CurrGrossIncomeEditable ? PaycheckDollars(in.Income) : person.PayrollIncome());
    p.SetNonTaxableIncome({});
    p.SetSec125(hidden.HideSec125() ? Currency() : PaycheckDollars(in.Sec125));
    if (hidden.HidePension())
        p.SetPensionDollar({});
    else if (er->PensionContribMethod() == cmDollar)
        p.SetPensionDollar(PaycheckDollars(in.Pension));
    else
        p.SetPensionPercent(in.Pension);
    if (er->TSA().AllowEEElectiveContrib()) {
        if (er->TSA().PreTaxContribMethod() == ecmPercent)
            p.SetTSAPercent(in.Contrib.PreTax1Percent);
        else
            p.SetTSADollar(PaycheckDollars(in.Contrib.PreTax1Dollar));
    }
    if (!hidden.Hide457() && er->Four57().AllowEEElectiveContrib()) {
        if (p.Four57ContribMethod() == ecmPercent)
            p.SetFour57Percent(in.Contrib.PreTax2Percent);
        else
            p.SetFour57Dollar(PaycheckDollars(in.Contrib.PreTax2Dollar));
    }
    p.SetShowOtherPreTaxDeduct(FConfig.ShowOtherPreTaxDeduct);
    p.SetOtherPreTaxDeduct(FConfig.ShowOtherPreTaxDeduct ? PaycheckDollars(in.OtherPreTax) : Currency());
    ApplyFedWithholding(aPerson, p);
    if (!hidden.HideStateTaxes())
        ApplyStateWithholding(aPerson, p);
    if (!hidden.HideLocalTaxes())
        ApplyLocalTaxes(aPerson, p);

    Currency current, retire;
    if (IsFEGLIPerson(aPerson)) {
        if (OnRequestFEGLICosts)
            OnRequestFEGLICosts(aPerson == 0 ? csClient : csSpouse, current, retire);
        // The FEGLI premium is per analysis paycheck; the employer file may pay more often.
        if (current > Currency() && FConfig.UseERFilePayPerYear && er->PayPerYear() != person.PayPerYear()
            && er->PayPerYear() > 0)
            current = CentsHalfEvenOf(current, static_cast<long double>(person.PayPerYear()) / er->PayPerYear());
    }
    FRetireFEGLICosts.at(static_cast<std::size_t>(aPerson)) = {current, retire};
    p.SetFEGLIDollar(current);

    if (!er->ShowTSARoth()) {
        p.SetRothTSADollar({});
        p.SetRothTSAPercent(0);
    } else if (p.RothTSAContribMethod() == ecmPercent) {
        p.SetRothTSAPercent(in.Contrib.Roth1Percent);
    } else {
        p.SetRothTSADollar(PaycheckDollars(in.Contrib.Roth1Dollar));
    }
    if (!er->Show457Roth()) {
        p.SetRoth457Dollar({});
        p.SetRoth457Percent(0);
    } else if (p.Roth457ContribMethod() == ecmPercent) {
        p.SetRoth457Percent(in.Contrib.Roth2Percent);
    } else {
        p.SetRoth457Dollar(PaycheckDollars(in.Contrib.Roth2Dollar));
    }
    p.SetAfterTaxValue(hidden.HideAfterTax() ? Currency() : PaycheckDollars(in.AfterTax));
}

void TRetirePaycheckCompareCalc::UpdateProposedPaycheck(int aPerson)
{
    TPaycheck& current = Paycheck(aPerson);
    if (current.Dirty())
        current.THP();
    TPaycheck& p = PropPaycheck(aPerson);
    p.Assign(current);
    if (!p.Employer())
        return;
    p.SetOverrideERPayPerYear(!FConfig.UseERFilePayPerYear);
    p.SetPayPerYear(FRetireCalcs.Persons(aPerson).PayPerYear());
    ApplyProposedContribs(aPerson);
}

void TRetirePaycheckCompareCalc::ApplyProposedContribs(int aPerson)
{
    TPaycheck& p = PropPaycheck(aPerson);
    const TEmployer& er = *p.Employer();
    const TPaycheckContribInputs& in = Inputs.Proposed.at(static_cast<std::size_t>(aPerson));
    if (er.TSA().AllowEEElectiveContrib()) {
        if (er.TSA().PreTaxContribMethod() == ecmPercent)
            p.SetTSAPercent(in.PreTax1Percent);
        else
            p.SetTSADollar(PaycheckDollars(in.PreTax1Dollar));
    }
    if (!er.HiddenFields().Hide457() && er.Four57().AllowEEElectiveContrib()) {
        if (p.Four57ContribMethod() == ecmPercent)
            p.SetFour57Percent(in.PreTax2Percent);
        else
            p.SetFour57Dollar(PaycheckDollars(in.PreTax2Dollar));
    }
    if (er.ShowTSARoth()) {
        if (p.RothTSAContribMethod() == ecmPercent)
            p.SetRothTSAPercent(in.Roth1Percent);
        else
            p.SetRothTSADollar(PaycheckDollars(in.Roth1Dollar));
    }
    if (er.Show457Roth()) {
        if (p.Roth457ContribMethod() == ecmPercent)
            p.SetRoth457Percent(in.Roth2Percent);
        else
            p.SetRoth457Dollar(PaycheckDollars(in.Roth2Dollar));
    }
}

void TRetirePaycheckCompareCalc::PrepareRetireEmployer()
{
    const TEmployer* er = GetSelectedEmployer(PaycheckRetire);
    if (!er)
        return;
    FRetireEmployer->Assign(*er);
    FRetireEmployer->SetUseDefaultFICAMedicareRates(false);
    FRetireEmployer->SetFICARate(0);
    FRetireEmployer->SetMedicareRate(0);
    FRetireEmployer->HiddenFields().SetHideAfterTax(!FConfig.ShowAfterTaxDeductForRetire);
}

void TRetirePaycheckCompareCalc::UpdateRetirePaycheck()
{
    TPaycheck& p = Paycheck(PaycheckRetire);
    const TEmployer* er = GetSelectedEmployer(PaycheckRetire);
    if (!er) {
        p.SetEmployer(nullptr);
        return;
    }
    PrepareRetireEmployer();
    p.SetEmployer(FRetireEmployer.get());
    const TPaycheckColumnInputs& in = Inputs.Columns[PaycheckRetire];
    const TERHiddenFields& hidden = FRetireEmployer->HiddenFields();
    p.SetOverrideERPayPerYear(true);
    p.SetPayPerYear(12);
    p.SetIncome(FConfig.RetireGrossIncomeEditable ? PaycheckDollars(in.Income) : DefaultRetireGrossIncome());
    p.SetNonTaxableIncome({});
    p.SetSec125({});
    // No contributions in retirement, whatever the employer file's plans would take.
    p.SetPensionDollar({});
    p.SetPensionPercent(0);
    p.SetTSADollar({});
    p.SetTSAPercent(0);
    p.SetFour57Percent(0);
    p.SetFour57Dollar(hidden.Hide457() ? Currency() : PaycheckDollars(in.OtherPreTax));
    ApplyFedWithholding(PaycheckRetire, p);
    if (!hidden.HideStateTaxes())
        ApplyStateWithholding(PaycheckRetire, p);
    if (!hidden.HideLocalTaxes())
        ApplyLocalTaxes(PaycheckRetire, p);
    p.SetMedicareDollarValue(OnGetMedicareTotal ? OnGetMedicareTotal() : Currency());
    Currency fegli = FRetireFEGLICosts[0].Retire;
    if (GetShowSpousePaycheck())
        fegli = fegli + FRetireFEGLICosts[1].Retire;
    p.SetFEGLIDollar(fegli);
    p.SetRothTSADollar({});
    p.SetRothTSAPercent(0);
    p.SetRoth457Dollar({});
    p.SetRoth457Percent(0);
    p.SetAfterTaxValue(FConfig.ShowAfterTaxDeductForRetire ? PaycheckDollars(in.AfterTax) : Currency());
    p.THP();
}

Currency TRetirePaycheckCompareCalc::DefaultRetireGrossIncome() const
{
    const bool spouse = GetShowSpousePaycheck();
    const TRetirePerson& client = FRetireCalcs.Client();
    Currency monthly = MonthlyAmount(client.PayPerYear(), client.PayrollIncome());
    if (spouse)
        monthly = monthly + MonthlyAmount(FRetireCalcs.Spouse().PayPerYear(), FRetireCalcs.Spouse().PayrollIncome());
    TRetireIncomeModels& models = FRetireCalcs.RetireValues().IncomeModels();
    switch (models.IncomeMethod()) {
    case ritnmPercent: {
        const double pct = spouse ? models.PercentModel().BothRetired() : models.PercentModel().FirstRetired();
        return CentsHalfEvenOf(monthly, pct / 100.0L);
    }
    case ritnmDollar:
        return spouse ? models.DollarModel().BothRetiredIncome() : models.DollarModel().ClientIncome();
    case ritnmBudget:
        try {
            TRetireValuesMonthlyMonies& months = FRetireCalcs.RetireValues().MonthlyValues();
            if (months.Count() > 1)
                return months.Items(1).TotalNeed();
        } catch (const std::exception&) {
            // A projection that cannot run leaves today's income.
        }
        return monthly;
    }
    return monthly;
}

bool TRetirePaycheckCompareCalc::SolveRetireGrossIncome(double aTakeHome)
{
    UpdatePaychecks();
    TPaycheck& p = Paycheck(PaycheckRetire);
    if (!p.Employer())
        return false;
    const Currency target = PaycheckDollars(aTakeHome);
    p.SetChangeInPayLine(pciplGrossIncome);
    p.SetNetPay(target);
    const bool reached = (p.NetPay() - target).Abs() <= Currency(0.02);
    if (reached)
        Inputs.Columns[PaycheckRetire].Income = p.Income().ToDouble();
    Inputs.Columns[PaycheckRetire].TakeHome = aTakeHome;
    UpdatePaychecks();
    if (!reached && OnSolveFailed)
        OnSolveFailed(QStringLiteral("No retirement gross income gives a take-home pay of %1; the gross income stays %2.")
                          .arg(Format(QStringLiteral("%.2m"), {QVariant::fromValue(target)}),
                               Format(QStringLiteral("%.2m"), {QVariant::fromValue(p.Income())})));
    return reached;
}

void TRetirePaycheckCompareCalc::ApplyFedWithholding(int aColumn, TPaycheck& aPaycheck)
{
    const TPaycheckColumnInputs& in = Inputs.Columns.at(static_cast<std::size_t>(aColumn));
    const bool percent = aColumn == PaycheckRetire && FConfig.UsePercentForWithholdingTaxes;
    aPaycheck.SetFedUsePercent(percent);
    if (percent) {
        aPaycheck.SetFedPercent(in.FedPercent);
        return;
    }
    aPaycheck.SetFedUsePre2020W4(FConfig.AllowPre2020W4 && in.FedUsePre2020);
    aPaycheck.SetFedMultipleJobs(in.FedMultiJobs);
    aPaycheck.SetFedStatus(in.FedStatus);
    aPaycheck.SetFedAllow(in.FedAllow);
    aPaycheck.SetFedAddDeduct(PaycheckDollars(in.FedAddDeduct));
    aPaycheck.SetFedAddTx(PaycheckDollars(in.FedAddTax));
}

void TRetirePaycheckCompareCalc::ApplyStateWithholding(int aColumn, TPaycheck& aPaycheck)
{
    const TPaycheckColumnInputs& in = Inputs.Columns.at(static_cast<std::size_t>(aColumn));
    const bool percent = aColumn == PaycheckRetire && FConfig.UsePercentForWithholdingTaxes;
    aPaycheck.SetStateUsePercent(percent);
    if (percent) {
        aPaycheck.SetStatePercent(in.StatePercent);
        return;
    }
    aPaycheck.SetStateStatus(in.StateStatus);
    aPaycheck.SetStateAllow(in.StateAllow);
    aPaycheck.SetStateAddAllow(in.StateAddAllow);
    aPaycheck.SetStateAddTx(PaycheckDollars(in.StateAddTax));
}

void TRetirePaycheckCompareCalc::ApplyLocalTaxes(int aColumn, TPaycheck& aPaycheck)
{
    const TPaycheckColumnInputs& in = Inputs.Columns.at(static_cast<std::size_t>(aColumn));
    for (const TPaycheckLocalTaxInput& item : in.LocalTaxes) {
        TPaycheckLocalTax* tax = aPaycheck.LocalTaxes().GetByName(item.TaxName);
        if (!tax)
            continue;
        tax->SetActive(aColumn != PaycheckRetire || item.Checked);
        if (item.Value)
            tax->SetValue(*item.Value);
    }
}

void TRetirePaycheckCompareCalc::LoadStatePromptValues(int aColumn, TPaycheck& aPaycheck)
{
    const QString& text = Inputs.Columns.at(static_cast<std::size_t>(aColumn)).StateCustom;
    if (text.isEmpty())
        return;
    TMemIniFile values;
    values.SetStrings(text.split(QLatin1Char('\n')));
    const QString section = PaycheckStatePromptSection(aColumn, aPaycheck.UsedStateTaxTableID());
    TCustomPromptDatas& prompts = aPaycheck.StatePrompts().Prompts;
    for (int i = 0; i < prompts.Count(); ++i) {
        TCustomPromptData& prompt = prompts.Items(i);
        const QString key = EncodeIniName(prompt.Name);
        if (values.ValueExists(section, key))
            prompt.SetValue(values.ReadString(section, key, {}));
    }
}

bool TRetirePaycheckCompareCalc::AnyCurrentEmployer(const std::function<bool(const TEmployer&)>& aTest) const
{
    if (const TEmployer* er = GetSelectedEmployer(PaycheckClient); er && aTest(*er))
        return true;
    if (GetShowSpousePaycheck())
        if (const TEmployer* er = GetSelectedEmployer(PaycheckSpouse); er && aTest(*er))
            return true;
    return false;
}

bool TRetirePaycheckCompareCalc::AnyEmployer(const std::function<bool(const TEmployer&)>& aTest) const
{
    if (AnyCurrentEmployer(aTest))
        return true;
    if (GetShowRetireColumn())
        if (const TEmployer* er = GetSelectedEmployer(PaycheckRetire); er && aTest(*er))
            return true;
    return false;
}

bool TRetirePaycheckCompareCalc::GetRowVisible(TRetirePaycheckRowType aRow) const
{
    const bool taxes = Sections.Taxes || Sections.Printing;
    const bool fedDetails = Sections.Taxes && Sections.Federal && FConfig.AllowPre2020W4;
    const auto stateShown = [](const TEmployer& e) { return !e.HiddenFields().HideStateTaxes(); };
    const auto stateYearShows = [this, stateShown](const std::function<bool(const TTaxYear&)>& aTest) {
        return Sections.Taxes && Sections.State && AnyEmployer([&](const TEmployer& e) {
                   const TTaxYear* year = stateShown(e) ? StateTaxYear(e) : nullptr;
                   return year && aTest(*year);
               });
    };
    switch (aRow) {
    case pitIncome:
    case pitPreTax1Dollar:
    case pitPreTax1Percent:
    case pitNetTaxable:
    case pitNetPay:
        return true;
    case pitTaxFreeIncome:
        return false;
    case pitSection125:
        return AnyCurrentEmployer([](const TEmployer& e) { return !e.HiddenFields().HideSec125(); });
    case pitPension:
        return AnyCurrentEmployer([](const TEmployer& e) { return !e.HiddenFields().HidePension(); });
    case pitPreTax2Dollar:
    case pitPreTax2Percent:
        return AnyCurrentEmployer([](const TEmployer& e) { return !e.HiddenFields().Hide457(); });
    case pitOtherPreTax:
        return FConfig.ShowOtherPreTaxDeduct;
    case pitFedWithTax:
    case pitTotalTax:
        return taxes;
    case pitFedPre2020W4Option:
        return fedDetails;
    case pitFedAllow: {
        if (!fedDetails)
            return false;
        for (int i = 0; i < 3; ++i)
            if ((i == PaycheckClient || (i == PaycheckSpouse && GetShowSpousePaycheck())
                 || (i == PaycheckRetire && GetShowRetireColumn()))
                && Inputs.Columns[static_cast<std::size_t>(i)].FedUsePre2020)
                return true;
        return false;
    }
    case pitStateWithTax:
        return taxes && AnyEmployer(stateShown);
    case pitStateWithStatus:
        return stateYearShows([](const TTaxYear& y) { return y.ShowStatusPrompt(); });
    case pitStateWithAllow:
        return stateYearShows([](const TTaxYear& y) { return y.ShowAllowPrompt(); });
    case pitStateWithAddAllow:
        return stateYearShows([](const TTaxYear& y) { return y.AddAllow(); });
    case pitLocalTaxes:
        return taxes && AnyEmployer([](const TEmployer& e) {
                   if (e.HiddenFields().HideLocalTaxes())
                       return false;
                   for (int i = 0; i < e.LocalTaxes().Count(); ++i)
                       if (e.LocalTaxes().Items(i).TaxMethod() != ltmNone)
                           return true;
                   return false;
               });
    case pitFICA:
        return taxes && AnyCurrentEmployer([](const TEmployer& e) { return !e.HiddenFields().HideFICA(); });
    case pitMedicare:
        return taxes && AnyCurrentEmployer([](const TEmployer&) { return true; });
    case pitFEGLI:
        return IsFEGLIPerson(0) || (GetShowSpousePaycheck() && IsFEGLIPerson(1));
    case pitRoth1Dollar:
    case pitRoth1Percent:
        return AnyCurrentEmployer([](const TEmployer& e) { return !e.HiddenFields().HideTSARoth(); });
    case pitRoth2Dollar:
    case pitRoth2Percent:
        return AnyCurrentEmployer([](const TEmployer& e) { return !e.HiddenFields().Hide457Roth(); });
    case pitAfterTax:
        return AnyCurrentEmployer([](const TEmployer& e) { return !e.HiddenFields().HideAfterTax(); })
               || (GetShowRetireColumn() && FConfig.ShowAfterTaxDeductForRetire);
    case pitChangeInPay:
        return Inputs.CompareType == rpctContrib;
    }
    return false;
}

QString TRetirePaycheckCompareCalc::ContributionCaption(int aPlan, bool aRoth) const
{
    const TERRetirePlanType plan = aPlan == 0 ? eptTSA : ept457;
    QString generic = aRoth ? QStringLiteral("Roth Contrib.") : QStringLiteral("Pre-Tax Contrib.");
    if (aPlan == 1)
        generic += QStringLiteral("#2");
    const TEmployer* client = GetSelectedEmployer(PaycheckClient);
    if (!client)
        return generic;
    const QString name = client->GetAct(plan).FundName();
    if (name.isEmpty())
        return generic;
    if (GetShowSpousePaycheck()) {
        const TEmployer* spouse = GetSelectedEmployer(PaycheckSpouse);
        if (!spouse || spouse->GetAct(plan).FundName().compare(name, Qt::CaseInsensitive) != 0)
            return generic;
    }
    return aRoth ? name + QStringLiteral(" Roth") : name;
}

QString TRetirePaycheckCompareCalc::RowCaption(TRetirePaycheckRowType aRow) const
{
    switch (aRow) {
    case pitIncome: return QStringLiteral("Gross Income");
    case pitTaxFreeIncome: return QStringLiteral("Non-Taxable Income");
    case pitSection125: return QStringLiteral("Section 125");
    case pitPension: return QStringLiteral("Pension");
    case pitPreTax1Dollar: return ContributionCaption(0, false);
    case pitPreTax2Dollar: return ContributionCaption(1, false);
    case pitPreTax1Percent:
    case pitPreTax2Percent:
    case pitRoth1Percent:
    case pitRoth2Percent: return {};
    case pitOtherPreTax: return QStringLiteral("Other Pre-Tax Deductions");
    case pitNetTaxable: return QStringLiteral("Net Taxable");
    case pitFedWithTax: return QStringLiteral("Federal Withholding");
    case pitStateWithTax: return QStringLiteral("State Withholding");
    case pitLocalTaxes: return QStringLiteral("Local & Other Taxes");
    case pitFICA: return QStringLiteral("FICA");
    case pitMedicare: return QStringLiteral("Medicare");
    case pitTotalTax: return QStringLiteral("Total Withholding Tax");
    case pitFEGLI: return QStringLiteral("FEGLI");
    case pitRoth1Dollar: return ContributionCaption(0, true);
    case pitRoth2Dollar: return ContributionCaption(1, true);
    case pitAfterTax: return QStringLiteral("After-Tax Deductions");
    case pitNetPay: return QStringLiteral("Net Take Home Pay");
    case pitChangeInPay: return QStringLiteral("Change in Take-Home-Pay");
    case pitFedPre2020W4Option:
    case pitFedAllow:
    case pitStateWithStatus:
    case pitStateWithAllow:
    case pitStateWithAddAllow: return NA();
    }
    return {};
}

QString TRetirePaycheckCompareCalc::Money(Currency aValue) const
{
    return Format(FConfig.ShowPennies ? QStringLiteral("%.2m") : QStringLiteral("%.0m"), {QVariant::fromValue(aValue)});
}

bool TRetirePaycheckCompareCalc::CellIsEditor(TRetirePaycheckRowType aRow, TRetirePayColumnType aColumn)
{
    if (aColumn == rpctMonthly)
        return false;
    if (aColumn == rpctRetire) {
        if (!HasEmployers(0))
            return false;
        switch (aRow) {
        case pitIncome:
        case pitNetPay: return FConfig.RetireGrossIncomeEditable;
        case pitOtherPreTax: return true;
        case pitAfterTax: return FConfig.ShowAfterTaxDeductForRetire;
        default: return false;
        }
    }
    const bool proposed = aColumn == rpctClientProp || aColumn == rpctSpouseProp;
    const int person = aColumn == rpctSpouse || aColumn == rpctSpouseProp ? PaycheckSpouse : PaycheckClient;
    const TEmployer* er = GetSelectedEmployer(person);
    if (!er)
        return false;
    const TPaycheck& p = proposed ? PropPaycheck(person) : Paycheck(person);
    const TERHiddenFields& hidden = er->HiddenFields();
    switch (aRow) {
    case pitIncome: return !proposed && FConfig.CurrGrossIncomeEditable;
    case pitSection125: return !proposed && !hidden.HideSec125();
    case pitPension: return !proposed && !hidden.HidePension() && er->PensionContribMethod() != cmPensionPlan;
    case pitPreTax1Dollar: return er->TSA().AllowEEElectiveContrib() && er->TSA().PreTaxContribMethod() == ecmDollar;
    case pitPreTax1Percent: return er->TSA().AllowEEElectiveContrib() && er->TSA().PreTaxContribMethod() == ecmPercent;
    case pitPreTax2Dollar:
        return !hidden.Hide457() && er->Four57().AllowEEElectiveContrib() && p.Four57ContribMethod() == ecmDollar;
    case pitPreTax2Percent:
        return !hidden.Hide457() && er->Four57().AllowEEElectiveContrib() && p.Four57ContribMethod() == ecmPercent;
    case pitOtherPreTax: return !proposed;
    case pitRoth1Dollar: return !hidden.HideTSARoth() && er->TSA().RothContribMethod() == ecmDollar;
    case pitRoth1Percent: return !hidden.HideTSARoth() && er->TSA().RothContribMethod() == ecmPercent;
    case pitRoth2Dollar: return !hidden.Hide457Roth() && er->Four57().RothContribMethod() == ecmDollar;
    case pitRoth2Percent: return !hidden.Hide457Roth() && er->Four57().RothContribMethod() == ecmPercent;
    case pitAfterTax: return !proposed && !hidden.HideAfterTax();
    default: return false;
    }
}

QString TRetirePaycheckCompareCalc::CellText(TRetirePaycheckRowType aRow, TRetirePayColumnType aColumn)
{
    switch (aColumn) {
    case rpctClient: return PersonCellText(aRow, PaycheckClient, false);
    case rpctClientProp: return PersonCellText(aRow, PaycheckClient, true);
    case rpctSpouse: return PersonCellText(aRow, PaycheckSpouse, false);
    case rpctSpouseProp: return PersonCellText(aRow, PaycheckSpouse, true);
    case rpctMonthly: return MonthlyCellText(aRow);
    case rpctRetire: return RetireCellText(aRow);
    }
    return NA();
}

std::optional<QString> TRetirePaycheckCompareCalc::WithholdingCellText(TRetirePaycheckRowType aRow, TPaycheck& p,
                                                                      const TPaycheckColumnInputs& in,
                                                                      const TERHiddenFields& hidden) const
{
    switch (aRow) {
    case pitNetTaxable: return Money(p.NetTaxableCalc());
    case pitFedWithTax: return Money(p.FedTaxCalc());
    case pitFedPre2020W4Option: return in.FedUsePre2020 ? QStringLiteral("Yes") : QStringLiteral("No");
    case pitFedAllow: return QString::number(in.FedAllow);
    case pitStateWithTax: return hidden.HideStateTaxes() ? NA() : Money(p.StateTaxCalc());
    case pitStateWithStatus: return hidden.HideStateTaxes() ? NA() : in.StateStatus;
    case pitStateWithAllow: return hidden.HideStateTaxes() ? NA() : QString::number(in.StateAllow);
    case pitStateWithAddAllow: return hidden.HideStateTaxes() ? NA() : QString::number(in.StateAddAllow);
    case pitLocalTaxes: return hidden.HideLocalTaxes() ? NA() : Money(p.LocalTaxTotal());
    default: return std::nullopt;
    }
}

QString TRetirePaycheckCompareCalc::PersonCellText(TRetirePaycheckRowType aRow, int aPerson, bool aProposed)
{
    const TEmployer* er = GetSelectedEmployer(aPerson);
    if (!er)
        return NA();
    TPaycheck& p = aProposed ? PropPaycheck(aPerson) : Paycheck(aPerson);
    const TPaycheckColumnInputs& in = Inputs.Columns.at(static_cast<std::size_t>(aPerson));
    const TPaycheckContribInputs& contrib = aProposed ? Inputs.Proposed.at(static_cast<std::size_t>(aPerson)) : in.Contrib;
    const TRetirePayColumnType column = aPerson == PaycheckClient ? (aProposed ? rpctClientProp : rpctClient)
                                                                   : (aProposed ? rpctSpouseProp : rpctSpouse);
    const bool editor = CellIsEditor(aRow, column);
    const TERHiddenFields& hidden = er->HiddenFields();
    switch (aRow) {
    case pitIncome: return Money(p.Income());
    case pitTaxFreeIncome: return NA();
    case pitSection125: return hidden.HideSec125() ? NA() : Money(aProposed ? p.Sec125() : PaycheckDollars(in.Sec125));
    case pitPension:
        if (hidden.HidePension())
            return NA();
        if (!editor)
            return Money(p.PensionDollarCalc());
        return er->PensionContribMethod() == cmDollar ? Money(PaycheckDollars(in.Pension)) : PaycheckPercentText(in.Pension);
    case pitPreTax1Dollar: return editor ? Money(PaycheckDollars(contrib.PreTax1Dollar)) : Money(p.TSADollarCalc());
    case pitPreTax1Percent: return editor ? PaycheckPercentText(contrib.PreTax1Percent) : PaycheckPercentText(p.TSAPercentCalc());
    case pitPreTax2Dollar:
        if (hidden.Hide457())
            return NA();
        return editor ? Money(PaycheckDollars(contrib.PreTax2Dollar)) : Money(p.Four57DollarCalc());
    case pitPreTax2Percent:
        if (hidden.Hide457())
            return NA();
        return editor ? PaycheckPercentText(contrib.PreTax2Percent) : PaycheckPercentText(p.Four57PercentCalc());
    case pitOtherPreTax: return Money(aProposed ? p.OtherPreTaxDeduct() : PaycheckDollars(in.OtherPreTax));
    case pitNetTaxable:
    case pitFedWithTax:
    case pitFedPre2020W4Option:
    case pitFedAllow:
    case pitStateWithTax:
    case pitStateWithStatus:
    case pitStateWithAllow:
    case pitStateWithAddAllow:
    case pitLocalTaxes: return *WithholdingCellText(aRow, p, in, hidden);
    case pitFICA: return Money(p.FICACalc());
    case pitMedicare: return Money(p.MedicareCalc());
    case pitTotalTax: return Money(p.TotalTaxCalc());
    case pitFEGLI: return Money(FEGLICost(aPerson).Current);
    case pitRoth1Dollar:
        if (hidden.HideTSARoth())
            return NA();
        return editor ? Money(PaycheckDollars(contrib.Roth1Dollar)) : Money(p.RothTSADollarCalc());
    case pitRoth1Percent:
        if (hidden.HideTSARoth())
            return NA();
        return editor ? PaycheckPercentText(contrib.Roth1Percent) : PaycheckPercentText(p.RothTSAPercentCalc());
    case pitRoth2Dollar:
        if (hidden.Hide457Roth())
            return NA();
        return editor ? Money(PaycheckDollars(contrib.Roth2Dollar)) : Money(p.Roth457DollarCalc());
    case pitRoth2Percent:
        if (hidden.Hide457Roth())
            return NA();
        return editor ? PaycheckPercentText(contrib.Roth2Percent) : PaycheckPercentText(p.Roth457PercentCalc());
    case pitAfterTax: return hidden.HideAfterTax() ? NA() : Money(aProposed ? p.AfterTaxValue() : PaycheckDollars(in.AfterTax));
    case pitNetPay: return Money(p.NetPay());
    case pitChangeInPay: return aProposed ? Money(p.NetPay() - Paycheck(aPerson).NetPay()) : NA();
    }
    return NA();
}

QString TRetirePaycheckCompareCalc::RetireCellText(TRetirePaycheckRowType aRow)
{
    if (!HasEmployers(0))
        return NA();
    TPaycheck& p = Paycheck(PaycheckRetire);
    const TPaycheckColumnInputs& in = Inputs.Columns[PaycheckRetire];
    const TERHiddenFields& hidden = FRetireEmployer->HiddenFields();
    switch (aRow) {
    case pitIncome: return Money(p.Income());
    case pitOtherPreTax: return Money(PaycheckDollars(in.OtherPreTax));
    case pitNetTaxable:
    case pitFedWithTax:
    case pitFedPre2020W4Option:
    case pitFedAllow:
    case pitStateWithTax:
    case pitStateWithStatus:
    case pitStateWithAllow:
    case pitStateWithAddAllow:
    case pitLocalTaxes: return *WithholdingCellText(aRow, p, in, hidden);
    case pitMedicare: return Money(p.MedicareDollarValue());
    case pitTotalTax: return Money(p.TotalTaxCalc());
    case pitFEGLI: return Money(p.FEGLIDollar());
    case pitAfterTax: return FConfig.ShowAfterTaxDeductForRetire ? Money(PaycheckDollars(in.AfterTax)) : NA();
    case pitNetPay: return Money(p.NetPay());
    default: return NA();
    }
}

Currency TRetirePaycheckCompareCalc::CurrentItemValue(TPaycheck& aPaycheck, TRetirePaycheckRowType aRow, int aPerson)
{
    const TEmployer* er = aPaycheck.Employer();
    const TERHiddenFields* hidden = er ? &er->HiddenFields() : nullptr;
    switch (aRow) {
    case pitIncome: return aPaycheck.Income();
    case pitSection125: return hidden && hidden->HideSec125() ? Currency() : aPaycheck.Sec125();
    case pitPension: return hidden && hidden->HidePension() ? Currency() : aPaycheck.PensionDollarCalc();
    case pitPreTax1Dollar: return aPaycheck.TSADollarCalc();
    case pitPreTax2Dollar: return aPaycheck.Four57DollarCalc();
    case pitOtherPreTax: return FConfig.ShowOtherPreTaxDeduct ? aPaycheck.OtherPreTaxDeduct() : Currency();
    case pitNetTaxable: return aPaycheck.NetTaxableCalc();
    case pitFedWithTax: return aPaycheck.FedTaxCalc();
    case pitStateWithTax: return hidden && hidden->HideStateTaxes() ? Currency() : aPaycheck.StateTaxCalc();
    case pitLocalTaxes: return hidden && hidden->HideLocalTaxes() ? Currency() : aPaycheck.LocalTaxes().TaxTotal();
    case pitFICA: return hidden && hidden->HideFICA() ? Currency() : aPaycheck.FICACalc();
    case pitMedicare: return aPaycheck.MedicareCalc();
    case pitTotalTax: return aPaycheck.TotalTaxCalc();
    case pitFEGLI: return GetRowVisible(pitFEGLI) ? FEGLICost(aPerson).Current : Currency();
    case pitRoth1Dollar: return hidden && hidden->HideTSARoth() ? Currency() : aPaycheck.RothTSADollarCalc();
    case pitRoth2Dollar: return hidden && hidden->Hide457Roth() ? Currency() : aPaycheck.Roth457DollarCalc();
    case pitAfterTax: return hidden && hidden->HideAfterTax() ? Currency() : aPaycheck.AfterTaxValue();
    case pitNetPay: return aPaycheck.NetPay();
    default: return {};
    }
}

Currency TRetirePaycheckCompareCalc::MonthlyItemValue(int aPerson, TRetirePaycheckRowType aRow)
{
    TPaycheck& p = Paycheck(aPerson);
    const Currency value = CurrentItemValue(p, aRow, aPerson);
    if (value <= Currency())
        return value;
    return MonthlyAmount(PersonPayPerYear(aPerson), value);
}

Currency TRetirePaycheckCompareCalc::MonthlyValue(TRetirePaycheckRowType aRow)
{
    Currency total = MonthlyItemValue(PaycheckClient, aRow);
    if (GetShowSpousePaycheck())
        total = total + MonthlyItemValue(PaycheckSpouse, aRow);
    return total;
}

double TRetirePaycheckCompareCalc::MonthlyPercent(TRetirePaycheckRowType aRow)
{
    TRetirePaycheckRowType dollars = pitPreTax1Dollar;
    if (aRow == pitPreTax2Percent)
        dollars = pitPreTax2Dollar;
    else if (aRow == pitRoth1Percent)
        dollars = pitRoth1Dollar;
    else if (aRow == pitRoth2Percent)
        dollars = pitRoth2Dollar;
    const Currency gross = MonthlyValue(pitIncome);
    if (gross <= Currency())
        return 0;
    return MonthlyValue(dollars).ToDouble() / gross.ToDouble() * 100;
}

bool TRetirePaycheckCompareCalc::MonthlyShowsValue(TRetirePaycheckRowType aRow) const
{
    // The total withholding stands on the taxes' header while the section is collapsed.
    if (aRow != pitTotalTax && !GetRowVisible(aRow))
        return false;
    const auto notHidden = [this](const std::function<bool(const TERHiddenFields&)>& aHidden) {
        for (int i = 0; i <= FRetireCalcs.HighCS(); ++i)
            if (const TEmployer* er = GetSelectedEmployer(i); er && !aHidden(er->HiddenFields()))
                return true;
        return false;
    };
    switch (aRow) {
    case pitSection125: return notHidden([](const TERHiddenFields& h) { return h.HideSec125(); });
    case pitPension: return notHidden([](const TERHiddenFields& h) { return h.HidePension(); });
    case pitPreTax2Dollar:
    case pitPreTax2Percent: return notHidden([](const TERHiddenFields& h) { return h.Hide457(); });
    case pitStateWithTax: return notHidden([](const TERHiddenFields& h) { return h.HideStateTaxes(); });
    case pitFICA: return notHidden([](const TERHiddenFields& h) { return h.HideFICA(); });
    case pitRoth1Dollar:
    case pitRoth1Percent: return notHidden([](const TERHiddenFields& h) { return h.HideTSARoth(); });
    case pitRoth2Dollar:
    case pitRoth2Percent: return notHidden([](const TERHiddenFields& h) { return h.Hide457Roth(); });
    case pitAfterTax: return notHidden([](const TERHiddenFields& h) { return h.HideAfterTax(); });
    case pitOtherPreTax: return FConfig.ShowOtherPreTaxDeduct;
    case pitTaxFreeIncome: return false;
    default: return true;
    }
}

QString TRetirePaycheckCompareCalc::MonthlyCellText(TRetirePaycheckRowType aRow)
{
    if (!HasEmployers(3) || !MonthlyShowsValue(aRow))
        return NA();
    switch (aRow) {
    case pitPreTax1Percent:
    case pitPreTax2Percent:
    case pitRoth1Percent:
    case pitRoth2Percent: return TrimmedPercent(MonthlyPercent(aRow), 4);
    case pitFedPre2020W4Option:
    case pitFedAllow:
    case pitStateWithStatus:
    case pitStateWithAllow:
    case pitStateWithAddAllow:
    case pitChangeInPay: return NA();
    default: return Money(MonthlyValue(aRow));
    }
}
