#include "EmployerFixture.h"

#include "foundation/types/MemIniFile.h"

#include <QBuffer>

// Employer settings

TEST(EmployerSetupTest, DefaultsAndStoredRates)
{
    struct Case
    {
        const char* text;
        double usedFICA;
        double usedMedicare;
    } cases[] = {
        {"", 6.2, 1.45},
        {"[Employer]\r\nUseDefaultFICAMedicareRates=0\r\n", 6.2, 1.45},
        {"[Employer]\r\nUseDefaultFICAMedicareRates=0\r\nFICARate=4.2\r\nMedicareRate=1.5\r\n", 4.2, 1.5},
        {"[Employer]\r\nUseDefaultFICAMedicareRates=1\r\nFICARate=4.2\r\n", 6.2, 1.45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TMemIniFile f;
        f.LoadFromBytes(QByteArray(c.text));
        TEmployerSetup s;
        s.LoadSettings(f);
        EXPECT_DOUBLE_EQ(s.UsedFICARate(), c.usedFICA);
        EXPECT_DOUBLE_EQ(s.UsedMedicareRate(), c.usedMedicare);
    }
    TMemIniFile empty;
    TEmployerSetup s;
    s.LoadSettings(empty);
    EXPECT_EQ(s.DefaultEmployer, 4);
    EXPECT_EQ(s.LastERFile, -1);
    EXPECT_FALSE(s.UseDefaultER);
    EXPECT_DOUBLE_EQ(s.DefaultFICARate, 6.2);
}

TEST(EmployerSetupTest, SaveAndLoadKeepAllValuesInKeyOrder)
{
    TEmployerSetup a;
    a.UseDefaultER = true;
    a.DefaultEmployer = 17;
    a.UseDefaultFICAMedicareRates = false;
    a.DefaultFICARate = 5.9;
    a.DefaultMedicareRate = 1.7;
    a.LastERFile = 3;
    TMemIniFile f;
    a.SaveSettings(f);
    QStringList keys;
    f.ReadSection(QStringLiteral("Employer"), keys);
    EXPECT_EQ(keys, (QStringList{"UseDefaultER", "Default", "UseDefaultFICAMedicareRates", "MedicareRate",
                        "FICARate", "LastID"}));
    TEmployerSetup b;
    b.LoadSettings(f);
    EXPECT_TRUE(b.UseDefaultER);
    EXPECT_EQ(b.DefaultEmployer, 17);
    EXPECT_FALSE(b.UseDefaultFICAMedicareRates);
    EXPECT_DOUBLE_EQ(b.DefaultFICARate, 5.9);
    EXPECT_DOUBLE_EQ(b.DefaultMedicareRate, 1.7);
    EXPECT_EQ(b.LastERFile, 3);
}

// Schedules, check counts and rates

TEST_F(EmployerFixture, SchedulesCountOnlyUpperCaseF)
{
    Employer->SetSchedule125(QStringLiteral("TTFT"));
    Employer->SetScheduleAddIncome(QStringLiteral("ttft"));
    Employer->SetPayPerYear(26);
    for (int n : {1, 2, 4, 5, 26})
        EXPECT_TRUE(Employer->GetSec125CheckActive(n)) << n;
    EXPECT_FALSE(Employer->GetSec125CheckActive(3));
    EXPECT_TRUE(Employer->GetAddIncomeCheckActive(3));
    EXPECT_EQ(Employer->CountActiveSec125(), 25);
    EXPECT_EQ(Employer->CountActivePension(), 26);
    TIntegerList checks;
    Employer->SetScheduleAddIncome(QStringLiteral("FTF"));
    Employer->GetAddIncomeChecks(checks);
    EXPECT_EQ(checks.Count(), 24);
    EXPECT_EQ(checks[0], 2);
}

TEST_F(EmployerFixture, TaxableCheckCountByWithholdingTable)
{
    Employer->SetPayPerYear(21);
    const std::pair<TWithholdingTable, int> cases[] = {{wtWeekly, 52}, {wtBiWeekly, 26}, {wtSemiMonthly, 24},
        {wtQuadWeekly, 13}, {wtMonthly, 12}, {wtAnnual, 1}, {wtCustom, 21}};
    for (auto [table, count] : cases) {
        Employer->SetWithholdingTable(table);
        EXPECT_EQ(Employer->TaxableCheckCount(), count) << EnumName(table).toStdString();
    }
}

TEST_F(EmployerFixture, UsedRatesFollowEditorModeAndDefaultFlag)
{
    Employer->SetFICARate(5.0);
    Employer->SetMedicareRate(2.0);
    Employer->SetUseDefaultFICAMedicareRates(false);
    Employer->EditorMode = eemSimple;
    EXPECT_DOUBLE_EQ(Employer->UsedFICARate(), 6.2);
    EXPECT_DOUBLE_EQ(Employer->UsedMedicareRate(), 1.45);
    Employer->EditorMode = eemAdvanced;
    EXPECT_DOUBLE_EQ(Employer->UsedFICARate(), 5.0);
    EXPECT_DOUBLE_EQ(Employer->UsedMedicareRate(), 2.0);
    Employer->SetUseDefaultFICAMedicareRates(true);
    EXPECT_DOUBLE_EQ(Employer->UsedFICARate(), 6.2);
}

// Change notices

TEST_F(EmployerFixture, SettersNotifyOnlyOnRealChanges)
{
    Employer->SetFICARate(6.2);
    EXPECT_EQ(Changes, 1);
    Employer->SetFICARate(6.20005);
    Employer->SetPensionPlanDollar(0.009);
    Employer->SetPensionPlanPrompt(QString());
    EXPECT_EQ(Changes, 1);
    Employer->SetPensionPlanPrompt(QStringLiteral("Plan"));
    Employer->SetPensionPlanPrompt(QStringLiteral("plan"));
    EXPECT_EQ(Changes, 3);
    Employer->SummerPay().SetNumberOfChecks(3);
    Employer->SummerPay().SetActive(true); // stored without a notice
    Employer->TSA().SetMatchingPercent(50);
    EXPECT_EQ(Changes, 5);
}

TEST_F(EmployerFixture, LocalTaxEditsMarkTheEmployerChanged)
{
    TEmployerLocalTax& tax = Employer->LocalTaxes().Add();
    EXPECT_EQ(Changes, 1);
    tax.SetTaxName(QStringLiteral("City"));
    tax.SetValue(1.5);
    EXPECT_EQ(Changes, 3);
    tax.SetValue(1.50001);
    EXPECT_EQ(Changes, 3);
    Employer->LocalTaxes().Delete(0);
    EXPECT_EQ(Changes, 4);

    // Loading and copying are not edits.
    TEmployer other;
    other.LocalTaxes().Add().SetTaxName(QStringLiteral("County"));
    Employer->Assign(other);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    other.LocalTaxes().SaveToStream(buffer);
    buffer.seek(0);
    Employer->LocalTaxes().LoadFromStream(buffer);
    EXPECT_EQ(Changes, 4);
    EXPECT_EQ(Employer->LocalTaxes().Count(), 1);
}

TEST_F(EmployerFixture, AssignCopiesEverythingWithoutNotice)
{
    TEmployer source;
    source.EmployerID = 9;
    source.EmployerName = QStringLiteral("District");
    source.EditorMode = eemAdvanced;
    source.SetPayPerYear(24);
    source.SetWithholdingTable(wtSemiMonthly);
    source.SetSchedulePension(QStringLiteral("TF"));
    source.SetPensionPlanDollar(12.5);
    source.SummerPay().SetSubtractValue(10);
    source.SummerPay().SetActive(true);
    source.TSA().SetFundTypeID(1);
    source.TSA().SetPercent(3);
    source.HiddenFields().SetHide457(true);
    source.Contact().City = QStringLiteral("Springfield");
    source.LocalTaxes().Add().SetTaxName(QStringLiteral("School"));
    Employer->Assign(source);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Employer->EmployerID, 9);
    EXPECT_EQ(Employer->EmployerName, QStringLiteral("District"));
    EXPECT_EQ(Employer->PayPerYear(), 24);
    EXPECT_EQ(Employer->WithholdingTable(), wtSemiMonthly);
    EXPECT_EQ(Employer->SchedulePension(), QStringLiteral("TF"));
    EXPECT_DOUBLE_EQ(Employer->PensionPlanDollar(), 12.5);
    EXPECT_DOUBLE_EQ(Employer->SummerPay().SubtractValue(), 10);
    EXPECT_TRUE(Employer->SummerPay().Active());
    EXPECT_EQ(Employer->TSA().FundTypeID(), 1);
    EXPECT_DOUBLE_EQ(Employer->TSA().Percent(), 3);
    EXPECT_TRUE(Employer->HiddenFields().Hide457());
    EXPECT_EQ(Employer->Contact().City, QStringLiteral("Springfield"));
    ASSERT_EQ(Employer->LocalTaxes().Count(), 1);
    EXPECT_EQ(Employer->LocalTaxes().Items(0).TaxName(), QStringLiteral("School"));
    // The copy's parts still report to this employer.
    Employer->SummerPay().SetSubtractValue(11);
    EXPECT_EQ(Changes, 1);
}

// Local taxes and their stored text

TEST_F(EmployerFixture, LocalTaxesRoundTripTheirText)
{
    TEmployerLocalTaxes& taxes = Employer->LocalTaxes();
    TEmployerLocalTax& a = taxes.Add();
    a.SetTaxName(QStringLiteral("City = [Wage]; tax"));
    a.SetTaxMethod(ltmPercentOfGross);
    a.SetValue(1.25);
    a.SetRoundValue(true);
    a.SetPromptUser(true);
    a.SetAfter125(true);
    a.SetAfterPension(true);
    TEmployerLocalTax& b = taxes.Add();
    b.SetTaxName(QStringLiteral("Yonkers"));
    b.SetTaxMethod(ltmYonkersRes);
    b.SetPromptUser(true);
    b.SetTaxPrompt(QStringLiteral("Own prompt"));
    b.SetAfterTSA(true);
    b.SetAfter457(true);
    b.SetIncludeInStateTax(true);

    TEmployerLocalTaxes copy;
    copy.LoadFromBytes(taxes.SaveToBytes());
    ASSERT_EQ(copy.Count(), 2);
    const TEmployerLocalTax& ca = copy.Items(0);
    EXPECT_EQ(ca.TaxName(), a.TaxName());
    EXPECT_EQ(ca.TaxPrompt(), a.TaxName());
    EXPECT_EQ(ca.TaxMethod(), ltmPercentOfGross);
    EXPECT_DOUBLE_EQ(ca.Value(), 1.25);
    EXPECT_TRUE(ca.RoundValue() && ca.PromptUser() && ca.After125() && ca.AfterPension());
    EXPECT_FALSE(ca.AfterTSA() || ca.After457() || ca.IncludeInStateTax());
    const TEmployerLocalTax& cb = copy.Items(1);
    EXPECT_EQ(cb.TaxPrompt(), QStringLiteral("Own prompt"));
    // A Yonkers tax never prompts, so it is stored with ShowPrompt 0.
    EXPECT_FALSE(cb.PromptUser());
    EXPECT_TRUE(cb.AfterTSA() && cb.After457() && cb.IncludeInStateTax());
    EXPECT_EQ(cb.ID(), 1);
    EXPECT_EQ(copy.ClientPromptCount(), 1);
    EXPECT_EQ(copy.GetPromptItems(0), &copy.Items(0));
    EXPECT_EQ(copy.GetPromptItems(1), nullptr);
    EXPECT_EQ(copy.IndexByName(QStringLiteral("YONKERS")), 1);
    EXPECT_TRUE(copy.HasLocalTaxCalcs());
    EXPECT_TRUE(copy.SaveToBytes().contains("ShowPrompt=0"));
}

TEST(EmployerLocalTaxTextTest, MissingAndDamagedValues)
{
    TEmployerLocalTaxes taxes;
    taxes.LoadFromBytes("[LocalTax]\r\nCount=3\r\n[LocalTax0]\r\nMethod=9\r\n[LocalTax2]\r\nMethod=2\r\n");
    ASSERT_EQ(taxes.Count(), 3);
    EXPECT_EQ(taxes.Items(0).TaxName(), QStringLiteral("Local Tax"));
    EXPECT_EQ(taxes.Items(0).TaxMethod(), ltmNone);
    EXPECT_EQ(taxes.Items(2).TaxName(), QStringLiteral("Local Tax #3"));
    EXPECT_EQ(taxes.Items(2).TaxPrompt(), QStringLiteral("Local Tax #3"));
    // ShowPrompt defaults to on.
    EXPECT_TRUE(taxes.Items(2).PromptUser());
    EXPECT_FALSE(taxes.HasLocalTaxCalcs() && taxes.Items(1).TaxMethod() != ltmNone);

    // A forged count is refused and leaves the list as it was.
    EXPECT_THROW(taxes.LoadFromBytes("[LocalTax]\r\nCount=100000000\r\n"), EConvertError);
    EXPECT_EQ(taxes.Count(), 3);
}

TEST(EmployerLocalTaxTest, RenameCarriesAFollowingPrompt)
{
    TEmployerLocalTax tax(0, {});
    tax.SetTaxName(QStringLiteral("City"));
    EXPECT_EQ(tax.TaxPrompt(), QStringLiteral("City"));
    tax.SetTaxName(QStringLiteral("Town"));
    EXPECT_EQ(tax.TaxPrompt(), QStringLiteral("Town"));
    tax.SetTaxPrompt(QStringLiteral("Your town's rate"));
    tax.SetTaxName(QStringLiteral("Village"));
    EXPECT_EQ(tax.TaxPrompt(), QStringLiteral("Your town's rate"));
    tax.SetTaxName(QStringLiteral("VILLAGE")); // a change of case alone is no rename
    EXPECT_EQ(tax.TaxName(), QStringLiteral("Village"));
}

// Hidden fields

TEST_F(EmployerFixture, HiddenFieldsByModeAndList)
{
    TERHiddenFields& h = Employer->HiddenFields();
    Employer->EditorMode = eemSimple;
    EXPECT_TRUE(h.HideAddIncome());
    EXPECT_FALSE(h.HideSec125());
    EXPECT_FALSE(h.HideFICA());
    h.SetHideSec125(true);
    EXPECT_TRUE(h.HideSec125());
    h.SetHideFICA(true);
    EXPECT_FALSE(h.HideFICA());
    EXPECT_FALSE(h.GetAllowField(1));
    EXPECT_TRUE(h.GetAllowField(3));

    Employer->EditorMode = eemAdvanced;
    EXPECT_TRUE(h.HideFICA());
    EXPECT_FALSE(h.HideAddIncome());
    EXPECT_TRUE(h.HideNonTaxableIncome());
    h.SetHideNonTaxableIncome(false);
    EXPECT_TRUE(h.FieldsCfg().ValueExists(12));
    EXPECT_FALSE(h.HideNonTaxableIncome());

    Employer->Four57().SetFundTypeID(2);
    h.SetHide457(true);
    h.SetHide457Roth(false);
    EXPECT_TRUE(h.Hide457Roth());
    h.SetHide457(false);
    EXPECT_FALSE(h.Hide457Roth());

    EXPECT_THROW(h.IsHidden(13), ERangeError);
    EXPECT_EQ(GetHiddenFieldDependentID(11), 4);
    EXPECT_EQ(GetHiddenFieldDependentID(13), -1);

    Employer->TSA().SetFundTypeID(4);
    EXPECT_EQ(h.GetMenuText(QStringLiteral("Primary <primary> &Roth / <secondary>")),
        QStringLiteral("Primary 403(b) &Roth / 457(b)"));
}

TEST_F(EmployerFixture, PlanQueriesOfTheEmployer)
{
    Employer->EditorMode = eemAdvanced;
    Employer->TSA().SetFundTypeID(1);    // 401(k)
    Employer->Four57().SetFundTypeID(2); // 457(b)
    EXPECT_FALSE(Employer->Has403b());
    EXPECT_TRUE(Employer->Has457());
    Employer->HiddenFields().SetHide457(true);
    EXPECT_FALSE(Employer->Has457());
    Employer->TSA().SetFundTypeID(0); // TSA
    EXPECT_TRUE(Employer->Has403b());
    EXPECT_FALSE(Employer->UsesCustomPlan());

    Employer->SetStateCalcAfterTSA(true);
    EXPECT_FALSE(Employer->RetirePlansArePreTax());
    Employer->HiddenFields().SetHidePension(true);
    EXPECT_TRUE(Employer->RetirePlansArePreTax());
    EXPECT_EQ(Employer->UsedPensionPrompt(), QStringLiteral("Pension"));
}

TEST(EmployerListsTest, NamesSortByIDAndLookUp)
{
    TEmployerNames names;
    names.Add(7, QStringLiteral("G"));
    names.Add(2, QStringLiteral("B"));
    names.Add(5, QStringLiteral("E"));
    EXPECT_EQ(names.Items(0).EmployerID(), 2);
    EXPECT_EQ(names.Items(2).EmployerID(), 7);
    EXPECT_EQ(names.ByID(5)->EmployerName(), QStringLiteral("E"));
    EXPECT_EQ(names.ByID(4), nullptr);

    TEmployerAddressInfo address;
    address.Address = QStringLiteral("1 Main St\r\nSuite 2");
    EXPECT_EQ(address.AddressLine1(), QStringLiteral("1 Main St"));
    EXPECT_EQ(address.AddressLine2(), QStringLiteral("Suite 2"));
    address.Clear();
    EXPECT_EQ(address.AddressLine1(), QString());
}
