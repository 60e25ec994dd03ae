#include "gap/savings/paycheck/RetirePaycheckStore.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/settings/SetupRetirePaycheck.h"
#include "foundation/types/MemIniFile.h"
#include "gap/savings/paycheck/RetirePaycheckCalc.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/IniNames.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/tables/TaxTables.h"

namespace {

const QString PaycheckSection = QStringLiteral("Paycheck");
const QString RetireSection = QStringLiteral("Paycheck_Retire");

QString PaycheckPersonSection(int aPerson)
{
    return aPerson == PaycheckClient ? QStringLiteral("Paycheck_Client") : QStringLiteral("Paycheck_Spouse");
}

QString PaycheckColumnSection(int aColumn) { return aColumn == PaycheckRetire ? RetireSection : PaycheckPersonSection(aColumn); }

QString PaycheckProposedSection(int aPerson) { return PaycheckPersonSection(aPerson) + QStringLiteral("_Proposed"); }

QStringList PaycheckStatusNamesOf(const TTaxYear* aYear)
{
    QStringList names;
    if (!aYear)
        return names;
    std::vector<TNamedID> statuses;
    aYear->Statuses().GetStatusList(statuses);
    for (const TNamedID& s : statuses)
        names << s.Name;
    return names;
}

QString PaycheckIniText(const TMemIniFile& aIF)
{
    QStringList lines;
    aIF.GetStrings(lines);
    return lines.join(QLatin1Char('\n'));
}

// A stored custom prompt text from its first section on; lines before it belong to none.
QString StateCustomFromStored(const QString& aEncoded)
{
    QStringList lines = TextRoutines::URLDecodeText(aEncoded).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && !lines.front().trimmed().startsWith(QLatin1Char('[')))
        lines.removeFirst();
    return lines.join(QLatin1Char('\n'));
}

void ReadPaycheckContribs(const TMemIniFile& aIF, const QString& aSection, TPaycheckContribInputs& aContrib, TPaycheck& aDefaults)
{
    aContrib.PreTax1Dollar = aIF.ReadFloat(aSection, QStringLiteral("PreTax"), aDefaults.TSADollarCalc().ToDouble());
    aContrib.PreTax1Percent = aIF.ReadFloat(aSection, QStringLiteral("PreTaxPerent"), aDefaults.TSAPercentCalc());
    aContrib.PreTax2Dollar = aIF.ReadFloat(aSection, QStringLiteral("PreTax2"), aDefaults.Four57DollarCalc().ToDouble());
    aContrib.PreTax2Percent = aIF.ReadFloat(aSection, QStringLiteral("PreTax2Perent"), aDefaults.Four57PercentCalc());
    aContrib.Roth1Dollar = aIF.ReadFloat(aSection, QStringLiteral("Roth"), aDefaults.RothTSADollarCalc().ToDouble());
    aContrib.Roth1Percent = aIF.ReadFloat(aSection, QStringLiteral("Roth1Perent"), aDefaults.RothTSAPercentCalc());
    aContrib.Roth2Dollar = aIF.ReadFloat(aSection, QStringLiteral("Roth2"), aDefaults.Roth457DollarCalc().ToDouble());
    aContrib.Roth2Percent = aIF.ReadFloat(aSection, QStringLiteral("RothPerent2"), aDefaults.Roth457PercentCalc());
}

void WritePaycheckContribs(TMemIniFile& aIF, const QString& aSection, const TPaycheckContribInputs& aContrib)
{
    aIF.WriteFloat(aSection, QStringLiteral("PreTax"), aContrib.PreTax1Dollar);
    aIF.WriteFloat(aSection, QStringLiteral("PreTaxPerent"), aContrib.PreTax1Percent);
    aIF.WriteFloat(aSection, QStringLiteral("PreTax2"), aContrib.PreTax2Dollar);
    aIF.WriteFloat(aSection, QStringLiteral("PreTax2Perent"), aContrib.PreTax2Percent);
    aIF.WriteFloat(aSection, QStringLiteral("Roth"), aContrib.Roth1Dollar);
    aIF.WriteFloat(aSection, QStringLiteral("Roth1Perent"), aContrib.Roth1Percent);
    aIF.WriteFloat(aSection, QStringLiteral("Roth2"), aContrib.Roth2Dollar);
    aIF.WriteFloat(aSection, QStringLiteral("RothPerent2"), aContrib.Roth2Percent);
}

struct TWithholdingDefaults
{
    bool UsePre2020 = false;
    bool MultiJobs = false;
    QString FedStatus;
    int FedAllow = 0;
    double FedDeduct = 0;
    double FedAddTax = 0;
    QString StateStatus;
    int StateAllow = 0;
    int StateAddAllow = 0;
    double StateAddTax = 0;
};

void ReadWithholding(const TMemIniFile& aIF, const QString& aSection, TPaycheckColumnInputs& aColumn,
                     const TWithholdingDefaults& aDefaults)
{
    aColumn.FedUsePre2020 = aIF.ReadBool(aSection, QStringLiteral("FedUsePRe2020W4"), aDefaults.UsePre2020);
    aColumn.FedMultiJobs = aIF.ReadBool(aSection, QStringLiteral("FedMuliJobs"), aDefaults.MultiJobs);
    aColumn.FedStatus = aIF.ReadString(aSection, QStringLiteral("FedStatus"), aDefaults.FedStatus);
    aColumn.FedAllow = aIF.ReadInteger(aSection, QStringLiteral("FedAllow"), aDefaults.FedAllow);
    aColumn.FedAddDeduct = aIF.ReadFloat(aSection, QStringLiteral("FedDeduct"), aDefaults.FedDeduct);
    aColumn.FedAddTax = aIF.ReadFloat(aSection, QStringLiteral("FedAddTax"), aDefaults.FedAddTax);
    aColumn.StateStatus = aIF.ReadString(aSection, QStringLiteral("StateStatus"), aDefaults.StateStatus);
    aColumn.StateAllow = aIF.ReadInteger(aSection, QStringLiteral("StateAllow"), aDefaults.StateAllow);
    aColumn.StateAddAllow = aIF.ReadInteger(aSection, QStringLiteral("StateAddAllow"), aDefaults.StateAddAllow);
    aColumn.StateAddTax = aIF.ReadFloat(aSection, QStringLiteral("StateAddTax"), aDefaults.StateAddTax);
}

void WriteWithholding(TMemIniFile& aIF, const QString& aSection, const TPaycheckColumnInputs& aColumn)
{
    aIF.WriteBool(aSection, QStringLiteral("FedUsePRe2020W4"), aColumn.FedUsePre2020);
    aIF.WriteBool(aSection, QStringLiteral("FedMuliJobs"), aColumn.FedMultiJobs);
    aIF.WriteString(aSection, QStringLiteral("FedStatus"), aColumn.FedStatus);
    aIF.WriteInteger(aSection, QStringLiteral("FedAllow"), aColumn.FedAllow);
    aIF.WriteFloat(aSection, QStringLiteral("FedDeduct"), aColumn.FedAddDeduct);
    aIF.WriteFloat(aSection, QStringLiteral("FedAddTax"), aColumn.FedAddTax);
    aIF.WriteString(aSection, QStringLiteral("StateStatus"), aColumn.StateStatus);
    aIF.WriteInteger(aSection, QStringLiteral("StateAllow"), aColumn.StateAllow);
    aIF.WriteInteger(aSection, QStringLiteral("StateAddAllow"), aColumn.StateAddAllow);
    aIF.WriteFloat(aSection, QStringLiteral("StateAddTax"), aColumn.StateAddTax);
    if (!aColumn.StateCustom.isEmpty())
        aIF.WriteString(aSection, QStringLiteral("StateCustom"), TextRoutines::URLEncodeText(aColumn.StateCustom));
}

void LoadPersonSection(TRetirePaycheckCompareCalc& aCalc, IRetirePaycheckSource& aSource, const TMemIniFile& aIF, int aPerson)
{
    const TClientSpouse cs = aPerson == PaycheckClient ? csClient : csSpouse;
    const QString s = PaycheckPersonSection(aPerson);
    // A person without a stored paycheck still gets back what this page saved
    // for the person (the employer file chosen here, the typed amounts); only
    // a person with neither keeps the editors as they are.
    const bool stored = aSource.HasPaycheckData(cs);
    if (!stored && !aIF.SectionExists(s))
        return;
    TPaycheck primary;
    if (stored) {
        aSource.LoadPrimaryPaycheck(cs, primary);
        primary.THP();
    }
    TPaycheckColumnInputs& in = aCalc.Inputs.Columns.at(static_cast<std::size_t>(aPerson));
    const int primaryID = primary.Employer() ? primary.Employer()->EmployerID : -1;
    in.EmployerID = aIF.ValueExists(s, QStringLiteral("EmployerID")) ? aIF.ReadInteger(s, QStringLiteral("EmployerID"), -1)
                                                                    : primaryID;
    if (aCalc.Config().CurrGrossIncomeEditable)
        in.Income = aIF.ReadFloat(s, QStringLiteral("Income"),
                                  aCalc.RetireCalcs().Persons(aPerson).PayrollIncome().ToDouble());
    in.Sec125 = aIF.ReadFloat(s, QStringLiteral("Sec125"), primary.Sec125().ToDouble());
    in.Pension = aIF.ReadFloat(s, QStringLiteral("Pension"), primary.PensionDollarCalc().ToDouble());
    ReadPaycheckContribs(aIF, s, in.Contrib, primary);
    in.OtherPreTax = aIF.ReadFloat(s, QStringLiteral("OtherPreTax"), 0);
    TWithholdingDefaults defaults;
    defaults.UsePre2020 = primary.FedUsePre2020W4();
    defaults.MultiJobs = primary.FedMultipleJobs();
    // The lists show the statuses by name.
    defaults.FedStatus = primary.FedStatusName();
    defaults.FedAllow = primary.FedAllow();
    defaults.FedDeduct = primary.FedAddDeduct().ToDouble();
    defaults.FedAddTax = primary.FedAddTx().ToDouble();
    defaults.StateStatus = primary.StateStatusName();
    defaults.StateAllow = primary.StateAllow();
    defaults.StateAddAllow = primary.StateAddAllow();
    defaults.StateAddTax = primary.StateAddTx().ToDouble();
    ReadWithholding(aIF, s, in, defaults);
    in.StateCustom = StateCustomFromStored(
        aIF.ReadString(s, QStringLiteral("StateCustom"), TextRoutines::URLEncodeText(aSource.StateCustomPromptText(cs))));
    in.AfterTax = aIF.ReadFloat(s, QStringLiteral("AfterTax"), primary.AfterTaxValue().ToDouble());
}

} // namespace

QStringList FederalStatusNames(bool aPre2020)
{
    const TTaxYear* year = TRetirePaycheckCompareCalc::FederalTaxYear();
    QStringList names = PaycheckStatusNamesOf(year);
    if (aPre2020 && year && year->TaxYearID() > 809)
        for (int i = names.size() - 1; i >= 0; --i)
            if (names[i].startsWith(QLatin1Char('H'))) {
                names.removeAt(i);
                break;
            }
    return names;
}

QStringList StateStatusNames(int aEmployerStateTableID)
{
    return PaycheckStatusNamesOf(TaxTables().TaxTableByID(aEmployerStateTableID).DefaultYear());
}

void BuildLocalTaxInputs(TRetirePaycheckCompareCalc& aCalc, int aColumn)
{
    TPaycheckColumnInputs& in = aCalc.Inputs.Columns.at(static_cast<std::size_t>(aColumn));
    in.LocalTaxes.clear();
    const TEmployer* er = aCalc.GetSelectedEmployer(aColumn);
    if (!er || er->HiddenFields().HideLocalTaxes())
        return;
    const TEmployerLocalTaxes& taxes = er->LocalTaxes();
    for (int i = 0; i < taxes.Count(); ++i) {
        const TEmployerLocalTax& tax = taxes.Items(i);
        TPaycheckLocalTaxInput item;
        item.TaxName = tax.TaxName();
        if (tax.PromptUser())
            item.Value = tax.Value() >= 0 ? tax.Value() : 0.0;
        in.LocalTaxes.push_back(item);
    }
}

QString LocalTaxesToText(const TPaycheckColumnInputs& aColumn, bool aRetire)
{
    TMemIniFile ini;
    for (const TPaycheckLocalTaxInput& item : aColumn.LocalTaxes) {
        const QString section = EncodeIniName(item.TaxName);
        if (aRetire)
            ini.WriteBool(section, QStringLiteral("_Checked"), item.Checked);
        if (item.Value)
            ini.WriteFloat(section, QStringLiteral("_Value"), *item.Value);
    }
    return PaycheckIniText(ini);
}

void LocalTaxesFromText(TPaycheckColumnInputs& aColumn, const QString& aText)
{
    // Never stored: the employer file's values stay.
    if (aText.trimmed().isEmpty())
        return;
    TMemIniFile ini;
    ini.SetStrings(aText.split(QLatin1Char('\n')));
    for (TPaycheckLocalTaxInput& item : aColumn.LocalTaxes) {
        const QString section = EncodeIniName(item.TaxName);
        item.Checked = ini.ReadBool(section, QStringLiteral("_Checked"), true);
        if (item.Value)
            item.Value = ini.ReadFloat(section, QStringLiteral("_Value"), 0);
    }
}

void LoadRetirePaycheckData(TRetirePaycheckCompareCalc& aCalc, IRetirePaycheckSource& aSource, const TMemIniFile& aIF)
{
    aCalc.Inputs.CompareType =
        aIF.ReadInteger(PaycheckSection, QStringLiteral("ComareType"), 0) == 1 ? rpctPreAndRetireChecks : rpctContrib;
    for (int p = 0; p <= aCalc.RetireCalcs().HighCS(); ++p) {
        LoadPersonSection(aCalc, aSource, aIF, p);
        // The proposed editors start from the current paycheck as last computed.
        aCalc.UpdateCurrentPaycheck(p);
        TPaycheck& current = aCalc.Paycheck(p);
        if (current.Employer())
            current.THP();
        ReadPaycheckContribs(aIF, PaycheckProposedSection(p), aCalc.Inputs.Proposed.at(static_cast<std::size_t>(p)), current);
    }

    const QString& s = RetireSection;
    TPaycheckColumnInputs& in = aCalc.Inputs.Columns[PaycheckRetire];
    in.EmployerID = aIF.ReadInteger(s, QStringLiteral("EmployerID"), 0);
    in.Income = aIF.ReadFloat(s, QStringLiteral("Income"), aCalc.DefaultRetireGrossIncome().ToDouble());
    in.NonTaxableIncome = aIF.ReadFloat(s, QStringLiteral("NonTaxableIncome"), 0);
    in.OtherPreTax = aIF.ReadFloat(s, QStringLiteral("OtherPreTax"), 0);
    TWithholdingDefaults defaults;
    const QStringList fed = FederalStatusNames(false);
    defaults.FedStatus = fed.isEmpty() ? QString() : fed.front();
    if (const TEmployer* er = aCalc.GetSelectedEmployer(PaycheckRetire)) {
        const QStringList state = StateStatusNames(er->StateTaxTableID());
        defaults.StateStatus = state.isEmpty() ? QString() : state.front();
    }
    ReadWithholding(aIF, s, in, defaults);
    in.StateCustom = StateCustomFromStored(aIF.ReadString(s, QStringLiteral("StateCustom"), {}));
    in.AfterTax = aIF.ReadFloat(s, QStringLiteral("AfterTax"), 0);
    // The flat withholding rates are the adviser's inputs like any other.
    in.FedPercent = aIF.ReadFloat(s, QStringLiteral("FedWithholdingPercent"), 0);
    in.StatePercent = aIF.ReadFloat(s, QStringLiteral("StateWithholdingPercent"), 0);

    aCalc.UpdatePaychecks();
    for (int c = 0; c < 3; ++c) {
        BuildLocalTaxInputs(aCalc, c);
        LocalTaxesFromText(aCalc.Inputs.Columns.at(static_cast<std::size_t>(c)),
                           TextRoutines::URLDecodeText(aIF.ReadString(PaycheckColumnSection(c), QStringLiteral("LocalTax"), {})));
    }
}

void SaveRetirePaycheckData(TRetirePaycheckCompareCalc& aCalc, TMemIniFile& aIF)
{
    aIF.WriteInteger(PaycheckSection, QStringLiteral("ComareType"), int(aCalc.GetCompareType()));
    for (int p = 0; p <= aCalc.RetireCalcs().HighCS(); ++p) {
        const QString s = PaycheckPersonSection(p);
        const TPaycheckColumnInputs& in = aCalc.Inputs.Columns.at(static_cast<std::size_t>(p));
        aIF.EraseSection(s);
        if (in.EmployerID >= 0)
            aIF.WriteInteger(s, QStringLiteral("EmployerID"), in.EmployerID);
        // Written also while the editor is hidden, so that a typed income is not lost.
        aIF.WriteFloat(s, QStringLiteral("Income"), in.Income);
        aIF.WriteFloat(s, QStringLiteral("Sec125"), in.Sec125);
        aIF.WriteFloat(s, QStringLiteral("Pension"), in.Pension);
        WritePaycheckContribs(aIF, s, in.Contrib);
        aIF.WriteFloat(s, QStringLiteral("OtherPreTax"), in.OtherPreTax);
        WriteWithholding(aIF, s, in);
        aIF.WriteFloat(s, QStringLiteral("AfterTax"), in.AfterTax);
        aIF.EraseSection(PaycheckProposedSection(p));
        WritePaycheckContribs(aIF, PaycheckProposedSection(p), aCalc.Inputs.Proposed.at(static_cast<std::size_t>(p)));
    }
    const QString& s = RetireSection;
    const TPaycheckColumnInputs& in = aCalc.Inputs.Columns[PaycheckRetire];
    aIF.EraseSection(s);
    aIF.WriteInteger(s, QStringLiteral("EmployerID"), in.EmployerID);
    aIF.WriteFloat(s, QStringLiteral("Income"), in.Income);
    aIF.WriteFloat(s, QStringLiteral("NonTaxableIncome"), in.NonTaxableIncome);
    aIF.WriteFloat(s, QStringLiteral("OtherPreTax"), in.OtherPreTax);
    WriteWithholding(aIF, s, in);
    aIF.WriteFloat(s, QStringLiteral("AfterTax"), in.AfterTax);
    aIF.WriteFloat(s, QStringLiteral("FedWithholdingPercent"), in.FedPercent);
    aIF.WriteFloat(s, QStringLiteral("StateWithholdingPercent"), in.StatePercent);
    for (int c = 0; c < 3; ++c)
        if (c != PaycheckSpouse || aCalc.RetireCalcs().HighCS() > 0)
            aIF.WriteString(PaycheckColumnSection(c), QStringLiteral("LocalTax"),
                        TextRoutines::URLEncodeText(LocalTaxesToText(aCalc.Inputs.Columns.at(static_cast<std::size_t>(c)), c == PaycheckRetire)));
}
