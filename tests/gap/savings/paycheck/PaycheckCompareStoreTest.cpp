// The comparison's inputs kept in the client's settings text: defaults from
// the stored paycheck, the stored type, local tax selections whose names
// cannot add sections, and a save that reads back to the same text.

#include "PaycheckCompareFixture.h"

#include "foundation/routines/TextRoutines.h"
#include "foundation/types/MemIniFile.h"

namespace {

class PaycheckCompareStoreTest : public PaycheckCompareFixture
{
protected:
    static QString Text(const TMemIniFile& aIF)
    {
        QStringList lines;
        aIF.GetStrings(lines);
        return lines.join(QLatin1Char('\n'));
    }
    TEmployer& WithLocalTaxes(TEmployer& aER)
    {
        TEmployerLocalTax& prompt = aER.LocalTaxes().Add();
        prompt.SetTaxName(QStringLiteral("City ]\n[Paycheck]"));
        prompt.SetTaxMethod(ltmDollar);
        prompt.SetPromptUser(true);
        prompt.SetValue(12.5);
        TEmployerLocalTax& computed = aER.LocalTaxes().Add();
        computed.SetTaxName(QStringLiteral("County"));
        computed.SetTaxMethod(ltmPercentOfGross);
        computed.SetValue(1);
        return aER;
    }
};

} // namespace

TEST_F(PaycheckCompareStoreTest, AClientNeverSavedTakesItsStoredPaycheckAndTheContributionType)
{
    AddEmployer(7, 12);
    Source.Primary[csClient] = [this](TPaycheck& aPaycheck) {
        aPaycheck.SetEmployer(Source.GetEmployer(7));
        aPaycheck.SetIncome(Currency(5000));
        aPaycheck.SetTSAPercent(6);
        aPaycheck.SetSec125(Currency(125));
        aPaycheck.SetFedStatus(QStringLiteral("Married"));
    };
    TMemIniFile ini;
    LoadRetirePaycheckData(Calc, Source, ini);
    const TPaycheckColumnInputs& in = Calc.Inputs.Columns[PaycheckClient];
    EXPECT_EQ(Calc.Inputs.CompareType, rpctContrib);
    EXPECT_EQ(in.EmployerID, 7);
    EXPECT_EQ(in.Sec125, 125);
    EXPECT_EQ(in.Contrib.PreTax1Percent, 6);
    EXPECT_EQ(in.FedStatus, QStringLiteral("Married")) << "the list's name of the stored status";
    // The proposed column starts from the current paycheck.
    EXPECT_EQ(Calc.Inputs.Proposed[0].PreTax1Percent, 6);
    EXPECT_EQ(Calc.Inputs.Columns[PaycheckRetire].EmployerID, 0);
    EXPECT_EQ(Calc.Inputs.Columns[PaycheckRetire].Income, Calc.DefaultRetireGrossIncome().ToDouble());
}

TEST_F(PaycheckCompareStoreTest, TheStoredTypeReadsAsOneOfTheTwo)
{
    for (const auto& [stored, type] : {std::pair{1, rpctPreAndRetireChecks}, std::pair{0, rpctContrib}, std::pair{7, rpctContrib}}) {
        TMemIniFile ini;
        ini.WriteInteger(QStringLiteral("Paycheck"), QStringLiteral("ComareType"), stored);
        LoadRetirePaycheckData(Calc, Source, ini);
        EXPECT_EQ(Calc.Inputs.CompareType, type) << stored;
    }
}

TEST_F(PaycheckCompareStoreTest, APersonWithoutStoredPaycheckKeepsTheEditorsUntilThePageSavesThem)
{
    Calc.Inputs.Columns[PaycheckClient].Sec125 = 77;
    Calc.Inputs.Columns[PaycheckClient].EmployerID = 3;
    TMemIniFile none;
    LoadRetirePaycheckData(Calc, Source, none);
    EXPECT_EQ(Calc.Inputs.Columns[PaycheckClient].Sec125, 77);
    EXPECT_EQ(Calc.Inputs.Columns[PaycheckClient].EmployerID, 3);

    // The employer file chosen on this page and the amounts typed for a person
    // who has no paycheck of the paycheck calculator come back after a save.
    AddEmployer(7, 12);
    Select(PaycheckClient, 7);
    Calc.Inputs.Columns[PaycheckClient].Sec125 = 125;
    TMemIniFile ini;
    SaveRetirePaycheckData(Calc, ini);
    TRetirePaycheckCompareCalc again(Calcs, Setup);
    again.OnGetEmployer = [this](int aID) { return Source.GetEmployer(aID); };
    LoadRetirePaycheckData(again, Source, ini);
    EXPECT_EQ(again.Inputs.Columns[PaycheckClient].EmployerID, 7);
    EXPECT_EQ(again.Inputs.Columns[PaycheckClient].Sec125, 125);
    EXPECT_EQ(again.GetSelectedEmployer(PaycheckClient), Source.GetEmployer(7));
}

TEST_F(PaycheckCompareStoreTest, LocalTaxNamesStaySectionsOfTheirOwnAndAMissingEntryIsTickedWithZero)
{
    WithLocalTaxes(AddEmployer(2, 12));
    Select(PaycheckRetire, 2);
    Calc.Inputs.CompareType = rpctPreAndRetireChecks;
    BuildLocalTaxInputs(Calc, PaycheckRetire);
    std::vector<TPaycheckLocalTaxInput>& taxes = Calc.Inputs.Columns[PaycheckRetire].LocalTaxes;
    ASSERT_EQ(taxes.size(), 2u);
    EXPECT_EQ(taxes[0].Value, 12.5) << "a prompting tax starts from the employer file's value";
    EXPECT_FALSE(taxes[1].Value.has_value()) << "a computed tax has no editor";
    taxes[0].Value = 20;
    taxes[1].Checked = false;
    const QString text = LocalTaxesToText(Calc.Inputs.Columns[PaycheckRetire], true);
    TMemIniFile parsed;
    parsed.SetStrings(text.split(QLatin1Char('\n')));
    QStringList sections;
    parsed.ReadSections(sections);
    EXPECT_EQ(sections.size(), 2) << text.toStdString();
    EXPECT_FALSE(parsed.SectionExists(QStringLiteral("Paycheck")));

    // Read back into fresh editors.
    BuildLocalTaxInputs(Calc, PaycheckRetire);
    LocalTaxesFromText(Calc.Inputs.Columns[PaycheckRetire], text);
    EXPECT_EQ(taxes[0].Value, 20);
    EXPECT_TRUE(taxes[0].Checked);
    EXPECT_FALSE(taxes[1].Checked);

    // A stored text without the prompting tax: ticked, 0.
    BuildLocalTaxInputs(Calc, PaycheckRetire);
    LocalTaxesFromText(Calc.Inputs.Columns[PaycheckRetire], QStringLiteral("[County]\n_Checked=0"));
    EXPECT_TRUE(taxes[0].Checked);
    EXPECT_EQ(taxes[0].Value, 0);

    // An unchecked retirement tax is not deducted.
    Calc.Inputs.Columns[PaycheckRetire].LocalTaxes[1].Checked = false;
    AddEmployer(1, 12);
    Select(PaycheckClient, 1);
    Setup.RetireGrossIncomeEditable = true;
    Calc.Inputs.Columns[PaycheckRetire].Income = 3000;
    Calc.UpdatePaychecks();
    EXPECT_FALSE(Calc.Paycheck(PaycheckRetire).LocalTaxes().Items(1).Active());
    EXPECT_EQ(Calc.Paycheck(PaycheckRetire).LocalTaxes().Items(1).Tax(), Currency());
    Calc.Inputs.Columns[PaycheckRetire].LocalTaxes[1].Checked = true;
    Calc.UpdatePaychecks();
    EXPECT_EQ(Calc.Paycheck(PaycheckRetire).LocalTaxes().Items(1).Tax(), Currency(30)) << "1 % of 3,000";
}

TEST_F(PaycheckCompareStoreTest, SaveLoadAndSaveAgainGiveTheSameTextAndKeepOtherSections)
{
    WithLocalTaxes(AddEmployer(2, 12));
    AddEmployer(1, 26);
    Source.Primary[csClient] = [this](TPaycheck& aPaycheck) { aPaycheck.SetEmployer(Source.GetEmployer(1)); };
    Select(PaycheckClient, 1);
    Select(PaycheckRetire, 2);
    Calc.Inputs.CompareType = rpctPreAndRetireChecks;
    TPaycheckColumnInputs& retire = Calc.Inputs.Columns[PaycheckRetire];
    retire.FedPercent = 12.5;
    retire.StatePercent = 4;
    retire.OtherPreTax = 45.5;
    retire.StateCustom = QStringLiteral("[StateCustomPrompts-Retire_5]\nPrompt=Yes");
    Calc.Inputs.Columns[PaycheckClient].Contrib.PreTax1Percent = 7.25;
    Calc.Inputs.Proposed[0].PreTax1Percent = 9;
    BuildLocalTaxInputs(Calc, PaycheckRetire);
    retire.LocalTaxes[0].Value = 33;

    TMemIniFile ini;
    ini.WriteString(QStringLiteral("HealthIns"), QStringLiteral("Premium"), QStringLiteral("600"));
    SaveRetirePaycheckData(Calc, ini);
    const QString first = Text(ini);

    Calc.Inputs = {};
    LoadRetirePaycheckData(Calc, Source, ini);
    EXPECT_EQ(Calc.Inputs.CompareType, rpctPreAndRetireChecks);
    EXPECT_EQ(Calc.Inputs.Columns[PaycheckRetire].FedPercent, 12.5) << "the flat rates are kept";
    EXPECT_EQ(Calc.Inputs.Columns[PaycheckRetire].StateCustom, QStringLiteral("[StateCustomPrompts-Retire_5]\nPrompt=Yes"));
    EXPECT_EQ(Calc.Inputs.Columns[PaycheckClient].Contrib.PreTax1Percent, 7.25);
    EXPECT_EQ(Calc.Inputs.Proposed[0].PreTax1Percent, 9);
    EXPECT_EQ(Calc.Inputs.Columns[PaycheckRetire].LocalTaxes[0].Value, 33);
    SaveRetirePaycheckData(Calc, ini);
    EXPECT_EQ(Text(ini), first);
    EXPECT_EQ(ini.ReadString(QStringLiteral("HealthIns"), QStringLiteral("Premium"), {}), QStringLiteral("600"));
    // The keys keep their stored spelling.
    for (const char* key : {"PreTaxPerent", "PreTax2Perent", "Roth1Perent", "RothPerent2", "FedUsePRe2020W4", "FedMuliJobs"})
        EXPECT_TRUE(ini.ValueExists(QStringLiteral("Paycheck_Client"), QLatin1String(key))) << key;
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Paycheck"), QStringLiteral("ComareType")));
}

TEST_F(PaycheckCompareStoreTest, AStoredCustomPromptTextLosesTheLinesBeforeItsFirstSection)
{
    Source.Primary[csClient] = [](TPaycheck&) {};
    TMemIniFile ini;
    ini.WriteString(QStringLiteral("Paycheck_Client"), QStringLiteral("StateCustom"),
                    TextRoutines::URLEncodeText(QStringLiteral("stray=1\n[StateCustomPrompts_9]\nA=2")));
    LoadRetirePaycheckData(Calc, Source, ini);
    EXPECT_EQ(Calc.Inputs.Columns[PaycheckClient].StateCustom, QStringLiteral("[StateCustomPrompts_9]\nA=2"));
}

TEST(SetupRetirePaycheckTest, DefaultsAndAStoredOnlyKeySurviveALoadAndSave)
{
    TMemIniFile empty;
    TSetupRetirePaycheck setup;
    setup.ShowPennies = setup.AllowPre2020W4 = true;
    setup.UsePercentForWithholdingTaxes = false;
    setup.LoadSettings(empty);
    EXPECT_TRUE(setup.UsePercentForWithholdingTaxes);
    for (bool v : {setup.ShowPennies, setup.ShowOtherPreTaxDeduct, setup.AllowPre2020W4, setup.ShowAfterTaxDeductForRetire,
                   setup.CurrGrossIncomeEditable, setup.RetireGrossIncomeEditable, setup.ShowNonTablableIncome,
                   setup.UseERFilePayPerYear, setup.ShowSpousePayForContribCompare})
        EXPECT_FALSE(v);

    TMemIniFile stored;
    stored.WriteBool(QStringLiteral("RetirePaycheck"), QStringLiteral("ShowNonTablableIncome"), true);
    stored.WriteBool(QStringLiteral("RetirePaycheck"), QStringLiteral("UseERFilePayPerYear"), true);
    setup.LoadSettings(stored);
    TMemIniFile saved;
    setup.SaveSettings(saved);
    EXPECT_TRUE(saved.ReadBool(QStringLiteral("RetirePaycheck"), QStringLiteral("ShowNonTablableIncome"), false));
    EXPECT_TRUE(saved.ReadBool(QStringLiteral("RetirePaycheck"), QStringLiteral("UseERFilePayPerYear"), false));
    EXPECT_FALSE(saved.ValueExists(QStringLiteral("RetirePaycheck"), QStringLiteral("SaveERChangesToDB")));
}
