#include "PaycheckHostFixture.h"

#include "calculators/paycheck/PaycheckDataFrame.h"
#include "engine/script/TaxScriptEngine.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/EmployerSetup.h"
#include "foundation/settings/PaySetup.h"
#include "foundation/types/DateTime.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/PaycheckLocalTaxes.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/prompts/CustomPromptData.h"
#include "foundation/types/MemIniFile.h"
#include "model/tax/tables/TaxTables.h"
#include "ui/report/archive/ZARQCallouts.h"
#include "ui/framework/Editors.h"
#include "ui/plans/CustomGUIPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>

namespace {

class PaycheckDataFrameTest : public PaycheckHostTest
{
protected:
    void SetUp() override
    {
        PaycheckHostTest::SetUp();
        Pay = &Config().Get<TPaySetup>();
        ERSetup = &Config().Get<TEmployerSetup>();
        SavedW4 = Pay->FedPre2020W4Option;
        SavedUseDefault = ERSetup->UseDefaultER;
        SavedDefault = ERSetup->DefaultEmployer;
        SetValidationMessageHandler([](QWidget*, const QString&) {});
    }
    void TearDown() override
    {
        Frame.reset();
        FreeCalloutsWindow();
        Pay->FedPre2020W4Option = SavedW4;
        ERSetup->UseDefaultER = SavedUseDefault;
        ERSetup->DefaultEmployer = SavedDefault;
        SetValidationMessageHandler({});
        PaycheckHostTest::TearDown();
    }
    // The calculator window's part: the frame over the module's paychecks,
    // with the employer the client's current paycheck uses.
    TframePaycheckData& Open(int aEmployerID)
    {
        TdmPayCalc& pc = LoadPayCalc();
        if (aEmployerID > 0)
            pc.AssignNewEmployerFile(csClient, aEmployerID);
        else
            pc.Paycheck(csClient, pitCurrent).SetEmployer(nullptr);
        Frame = std::make_unique<TframePaycheckData>(nullptr, pc.Paychecks());
        Frame->EmployerNames = [this] { return EmployerNames(); };
        Frame->EmployerListChanged();
        Frame->OnAssignNewEmployerFile = [this](QObject*, TClientSpouse aCS, int aID) {
            PayCalc->AssignNewEmployerFile(aCS, aID);
            Frame->EmployerFileChanged();
        };
        Frame->SetActivePerson(csClient);
        Frame->LoadClient();
        return *Frame;
    }
    TPaycheck& Current() { return PayCalc->Paycheck(csClient, pitCurrent); }
    static QStringList Items(const QComboBox& aCombo)
    {
        QStringList items;
        for (int i = 0; i < aCombo.count(); ++i)
            items << aCombo.itemText(i);
        return items;
    }
    static void Type(TZARQNumberEdit& aEdit, double aValue)
    {
        aEdit.setText(QString::number(aValue, 'f', 2));
        aEdit.Validate();
    }

    TPaySetup* Pay = nullptr;
    TEmployerSetup* ERSetup = nullptr;
    TPaycheckFedPre2020W4 SavedW4 = pfpwPrompt;
    bool SavedUseDefault = false;
    int SavedDefault = 0;
    std::unique_ptr<TframePaycheckData> Frame;
};

TEST_F(PaycheckDataFrameTest, RowsFollowTheEmployerFilesHiddenFields)
{
    const int plain = AddEmployer(QStringLiteral("Plain Schools"));
    const int hiding = AddEmployer(QStringLiteral("Hiding Schools"), [](TEmployer& e) {
        TERHiddenFields& h = e.HiddenFields();
        h.SetHideAddIncome(true);
        h.SetHideSec125(true);
        h.SetHide457(true);
        h.SetHideStateTaxes(true);
        h.SetHideAfterTax(true);
        h.SetHideSummerPay(true);
    });
    TframePaycheckData& f = Open(plain);
    EXPECT_TRUE(f.rowAddIncome.Shown());
    EXPECT_FALSE(f.lgIncomes->isHidden());
    EXPECT_TRUE(f.rowSec125.Shown());
    EXPECT_FALSE(f.lgState->isHidden());
    EXPECT_FALSE(f.lgAfterTax->isHidden());
    EXPECT_FALSE(f.lgSummerPay->isHidden());
    EXPECT_TRUE(f.rowTSADollar.Shown() || f.rowTSAPercent.Shown());

    PayCalc->AssignNewEmployerFile(csClient, hiding);
    f.EmployerFileChanged();
    EXPECT_FALSE(f.rowAddIncome.Shown());
    EXPECT_TRUE(f.lgIncomes->isHidden());
    EXPECT_FALSE(f.rowSec125.Shown());
    EXPECT_FALSE(f.row457Dollar.Shown());
    EXPECT_FALSE(f.row457Percent.Shown());
    EXPECT_TRUE(f.lgState->isHidden());
    EXPECT_TRUE(f.lgAfterTax->isHidden());
    EXPECT_TRUE(f.lgSummerPay->isHidden());
    QStringList problems;
    EXPECT_TRUE(f.DataValid(&problems));
    EXPECT_TRUE(problems.isEmpty());
}

TEST_F(PaycheckDataFrameTest, WithoutAnEmployerOnlyEmployerBirthDateAndIncomeRemainAndTheCalloutFollows)
{
    AddEmployer(QStringLiteral("Somewhere Else"));
    TframePaycheckData& f = Open(0);
    f.show();
    for (QWidget* g : {f.lgIncomes, f.lgSummerPay, f.lgRetire, f.lgState, f.lgLocal, f.lgRoth, f.lgAfterTax})
        EXPECT_TRUE(g->isHidden()) << g->metaObject()->className();
    EXPECT_FALSE(f.lgPreTax->isVisible());
    EXPECT_TRUE(f.rowEmployer.Shown());
    EXPECT_TRUE(f.rowDOB.Shown());
    EXPECT_TRUE(f.rowIncome.Shown());
    EXPECT_FALSE(f.rowDOE.Shown());
    EXPECT_FALSE(f.lgFederal->isEnabled());
    EXPECT_FALSE(f.rowIncome.Row->isEnabled());

    QStringList problems;
    EXPECT_FALSE(f.DataValid(&problems));
    EXPECT_EQ(problems, QStringList{QStringLiteral("Employer File not selected")});

    ASSERT_TRUE(f.CalloutPending());
    EXPECT_FALSE(GetCalloutsWindow().isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(GetCalloutsWindow().isVisible(), 1000);
    EXPECT_EQ(GetCalloutsWindow().MsgType(), cmtNoEmployer);
}

TEST_F(PaycheckDataFrameTest, TheCalloutDiesWithItsFrame)
{
    Open(0);
    ASSERT_TRUE(Frame->CalloutPending());
    Frame.reset();
    QTest::qWait(150);
    EXPECT_FALSE(GetCalloutsWindow().isVisible());
}

TEST_F(PaycheckDataFrameTest, AnEmployerNoLongerListedFallsBackToTheDefaultOnlyWhenSettingsSaySo)
{
    const int first = AddEmployer(QStringLiteral("Alpha Unified"));
    const int second = AddEmployer(QStringLiteral("Beta County"));
    TframePaycheckData& f = Open(second);
    // Only these two are listed: the database keeps the employer files of earlier tests, of the same names too.
    f.EmployerNames = [&] {
        return QList<QPair<int, QString>>{{second, QStringLiteral("Beta County")}, {first, QStringLiteral("Alpha Unified")}};
    };
    f.EmployerListChanged();
    EXPECT_EQ(f.EmployerID(), second);
    EXPECT_TRUE(f.HasValidEmployer());
    const int missing = second + 1000;
    struct TCase { bool UseDefault; int DefaultID; int Expected; };
    for (const TCase& c : {TCase{false, first, 0}, TCase{true, second, second}, TCase{true, missing, first}}) {
        ERSetup->UseDefaultER = c.UseDefault;
        ERSetup->DefaultEmployer = c.DefaultID;
        EXPECT_EQ(f.ResolveEmployerID(missing), c.Expected) << c.UseDefault << " " << c.DefaultID;
    }
}

TEST_F(PaycheckDataFrameTest, TheEmployerBoxWidensForANameListedAfterTheFrameWasShown)
{
    const int shortName = AddEmployer(QStringLiteral("Bay"));
    TframePaycheckData& f = Open(shortName);
    f.EmployerNames = [&] { return QList<QPair<int, QString>>{{shortName, QStringLiteral("Bay")}}; };
    f.EmployerListChanged();
    f.show();
    QCoreApplication::processEvents();

    // An employer file added from the open window joins the list and is chosen.
    const QString longName = QStringLiteral("Harbor Consolidated Unified School District");
    const int added = AddEmployer(longName);
    f.EmployerNames = [&] {
        return QList<QPair<int, QString>>{{shortName, QStringLiteral("Bay")}, {added, longName}};
    };
    f.EmployerListChanged();
    PayCalc->AssignNewEmployerFile(csClient, added);
    f.EmployerFileChanged();
    ASSERT_EQ(f.cbEmployer->currentText(), longName);
    const int text = f.cbEmployer->fontMetrics().horizontalAdvance(longName);
    EXPECT_GE(f.cbEmployer->sizeHint().width(), text);
    EXPECT_GE(f.RequiredWidth(), text);
}

TEST_F(PaycheckDataFrameTest, ThePre2020BoxDropsTheLastHeadOfHouseholdStatusAndClearingItRefills)
{
    TframePaycheckData& f = Open(AddEmployer(QStringLiteral("W4 Schools")));
    const TTaxYear* year = TaxTables().FederalTable().Years().ActiveYear();
    ASSERT_NE(year, nullptr);
    ASSERT_GT(year->TaxYearID(), 809);
    const QStringList full = Items(*f.cbFedStatus);
    ASSERT_FALSE(full.isEmpty());
    EXPECT_TRUE(f.rowMultipleJobs.Shown());
    EXPECT_TRUE(f.rowFedAddDeduct.Shown());
    EXPECT_FALSE(f.rowFedAllow.Shown());

    f.chkPre2020W4->click();
    QStringList expected = full;
    for (int i = expected.size() - 1; i >= 0; --i)
        if (expected[i].startsWith(QLatin1Char('H'))) {
            expected.removeAt(i);
            break;
        }
    ASSERT_NE(expected.size(), full.size());
    EXPECT_EQ(Items(*f.cbFedStatus), expected);
    EXPECT_TRUE(f.rowFedAllow.Shown());
    EXPECT_FALSE(f.rowMultipleJobs.Shown());
    EXPECT_TRUE(Current().FedUsePre2020W4());

    f.chkPre2020W4->click();
    EXPECT_EQ(Items(*f.cbFedStatus), full);
    EXPECT_FALSE(Current().FedUsePre2020W4());
}

TEST_F(PaycheckDataFrameTest, ThePre2020SettingHidesTheBoxAndSavesThePre2020Form)
{
    Pay->FedPre2020W4Option = pfpwPre2020;
    TframePaycheckData& f = Open(AddEmployer(QStringLiteral("Old Forms")));
    EXPECT_FALSE(f.rowPre2020W4.Shown());
    EXPECT_TRUE(f.rowFedAllow.Shown());
    EXPECT_FALSE(f.chkPre2020W4->isChecked());
    f.SaveClient();
    EXPECT_TRUE(Current().FedUsePre2020W4());
}

TEST_F(PaycheckDataFrameTest, ABirthDateChangeKeepsTheEmploymentDate15To90YearsAfterIt)
{
    TframePaycheckData& f = Open(AddEmployer(QStringLiteral("Dates Inc")));
    struct TCase { QDate DOE; QDate Expected; };
    const TCase cases[] = {
        {QDate(1980, 6, 1), QDate(1985, 3, 10)},   // too early: 180 months after birth
        {QDate(2000, 1, 1), QDate(2000, 1, 1)},
        {QDate(2061, 1, 1), QDate(2060, 3, 10)},   // too late: 1080 months after birth
    };
    for (const TCase& c : cases) {
        f.deDOE->SetDate(c.DOE);
        f.deDOB->SetDate(QDate(1970, 3, 10));
        EXPECT_EQ(f.deDOE->Date(), std::optional<QDate>(c.Expected)) << c.DOE.toString().toStdString();
    }
}

TEST_F(PaycheckDataFrameTest, PensionEditorsWriteOnlyUnderTheirOwnMethod)
{
    struct TCase { TContribMethod Method; double WantPercent; double WantDollars; };
    const TCase cases[] = {{cmPercent, 3.5, 0}, {cmDollar, 0, 42}, {cmDollarAndPercent, 0, 0}, {cmPensionPlan, 0, 0}};
    for (const TCase& c : cases) {
        const int id = AddEmployer(QStringLiteral("Pension %1").arg(int(c.Method)), [&](TEmployer& e) {
            e.SetPensionContribMethod(c.Method);
            e.SetPensionValueOverride(true);
        });
        TframePaycheckData& f = Open(id);
        Current().SetPensionPercent(0);
        Current().SetPensionDollar(Currency(0));
        f.curPensionPercent->SetValue(3.5);
        f.curPensionDollar->SetValue(42);
        f.SaveClient();
        EXPECT_DOUBLE_EQ(Current().PensionPercent(), c.WantPercent) << int(c.Method);
        EXPECT_EQ(Current().PensionDollar(), Currency(c.WantDollars)) << int(c.Method);
        EXPECT_EQ(f.rowPensionPercent.Shown(), c.Method == cmPercent);
        EXPECT_EQ(f.rowPensionDollar.Shown(), c.Method == cmDollar);
    }
}

TEST_F(PaycheckDataFrameTest, TypedLocalTaxValuesSurviveARebuild)
{
    const int id = AddEmployer(QStringLiteral("Local Taxes"), [](TEmployer& e) {
        TEmployerLocalTax& city = e.LocalTaxes().Add();
        city.SetTaxName(QStringLiteral("City Wage Tax"));
        city.SetTaxMethod(ltmPercentOfGross);
        city.SetPromptUser(true);
        TEmployerLocalTax& fee = e.LocalTaxes().Add();
        fee.SetTaxName(QStringLiteral("Occupation Fee"));
        fee.SetTaxMethod(ltmDollar);
        fee.SetPromptUser(true);
    });
    TframePaycheckData& f = Open(id);
    ASSERT_EQ(f.LocalTaxEditors().size(), 2u);
    EXPECT_FALSE(f.lgLocal->isHidden());
    f.LocalTaxEditors()[0].Editor->SetValue(1.25);
    f.LocalTaxEditors()[1].Editor->SetValue(3);
    f.UpdateVisiblePrompts();  // rebuilds the editors
    ASSERT_EQ(f.LocalTaxEditors().size(), 2u);
    EXPECT_EQ(f.LocalTaxEditors()[0].Editor->Value(), std::optional<double>(1.25));
    EXPECT_EQ(f.LocalTaxEditors()[1].Editor->Value(), std::optional<double>(3));
    f.SaveClient();
    EXPECT_DOUBLE_EQ(Current().LocalTaxes().GetByName(QStringLiteral("City Wage Tax"))->Value(), 1.25);
}

TEST_F(PaycheckDataFrameTest, EditsReachTheCurrentPaycheckAndAreAnnounced)
{
    TframePaycheckData& f = Open(AddEmployer(QStringLiteral("Edits Ltd")));
    int changes = 0;
    f.OnDataChanged = [&](QObject*) { ++changes; };
    Type(*f.curIncome, 2500);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Current().Income(), Currency(2500));
    Type(*f.curIncome, 2500);  // unchanged: nothing announced
    EXPECT_EQ(changes, 1);
    Type(*f.curIncome, 2000000);  // above the range: refused
    EXPECT_EQ(Current().Income(), Currency(2500));
    EXPECT_EQ(changes, 1);
}

// The state table's year asks its own questions: they show under the state
// rows with the paycheck's answers, an edit is stored through the owner and
// reaches the paycheck, and a year without questions hides them again.
TEST_F(PaycheckDataFrameTest, TheStateYearsCustomPromptsAreEditedInTheStateGroup)
{
    std::vector<TNamedID> states;
    TaxTables().GetTaxTableNames(true, true, states);
    ASSERT_GE(states.size(), 2u);
    TTaxYear* year = TaxTables().TaxTableByID(states[0].ID).ActiveYear();
    ASSERT_NE(year, nullptr);
    struct TRestoreYear
    {
        TTaxYear* Year;
        bool Active;
        QString Data;
        ~TRestoreYear()
        {
            Year->SetCustomPromptsActive(Active);
            Year->SetCustomPromptsData(Data);
        }
    } restore{year, year->CustomPromptsActive(), year->CustomPromptsData()};
    year->SetCustomPromptsActive(true);
    year->SetCustomPromptsData(QStringLiteral("[CustomPrompts]\nCount=1\n"
                                              "[CustomPrompts0]\nName=County\nPromptType=3\nDefaultValue=1.5\n"));
    const int asking = AddEmployer(QStringLiteral("Asking Schools"),
                                   [&](TEmployer& e) { e.SetStateTaxTableID(states[0].ID); });
    const int plain = AddEmployer(QStringLiteral("Plain Schools"),
                                  [&](TEmployer& e) { e.SetStateTaxTableID(states[1].ID); });

    TframePaycheckData& f = Open(asking);
    ASSERT_FALSE(f.StateCustomPromptsGroup()->isHidden());
    // The year's one prompt is the group's one number editor.
    const QList<TZARQNumberEdit*> editors = f.StateCustomPromptsGroup()->findChildren<TZARQNumberEdit*>();
    ASSERT_EQ(editors.size(), 1);
    TZARQNumberEdit* county = editors.front();
    ASSERT_NE(county, nullptr);
    EXPECT_DOUBLE_EQ(county->Value().value_or(0), 1.5);

    TMemIniFile stored;
    int saves = 0, changes = 0;
    f.OnSaveStateCustomPromptData = [&](QObject*) {
        ++saves;
        f.StateCustomPrompts()->SaveData(stored, QStringLiteral("StatePrompts_"));
    };
    f.OnDataChanged = [&](QObject*) { ++changes; };
    Type(*county, 2.5);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(stored.SectionExists(QStringLiteral("StatePrompts_")));
    const TCustomPromptData* answer = Current().StatePrompts().Prompts.GetByName(QStringLiteral("County"));
    ASSERT_NE(answer, nullptr);
    EXPECT_DOUBLE_EQ(answer->Value().toDouble(), 2.5);

    PayCalc->AssignNewEmployerFile(csClient, plain);
    f.EmployerFileChanged();
    EXPECT_TRUE(f.StateCustomPromptsGroup()->isHidden());
    EXPECT_EQ(Current().StatePrompts().Prompts.Count(), 0);
}

} // namespace

namespace {

// The filing status and Step 2 chosen in the editors reach the withholding.
// Expected figures from IRS Publication 15-T (2026), Worksheet 1A and the
// annual percentage method tables for Forms W-4 from 2020 on: 2,307.69 every
// two weeks is 59,999.94 a year.
//   Standard (line 1g 12,900 joint, 8,600 others subtracted):
//     joint  47,099.94: 2,480 + 12 % over 44,100 = 2,839.99 / 26 = 109.23
//     single 51,399.94: 1,240 + 12 % over 19,900 = 5,019.99 / 26 = 193.08
//     head   51,399.94: 1,770 + 12 % over 33,250 = 3,947.99 / 26 = 151.85
//   Step 2 box checked (line 1g 0, the checkbox tables):
//     joint  59,999.94: 1,240 + 12 % over 28,500 = 5,019.99 / 26 = 193.08
//     single 59,999.94: 2,900 + 22 % over 33,250 = 8,784.99 / 26 = 337.88
//     head   59,999.94: 3,870 + 22 % over 45,800 = 6,993.99 / 26 = 269.00
TEST_F(PaycheckDataFrameTest, TheChosenFilingStatusAndStep2ReachTheWithholding)
{
    // The withholding table's year script moves Step 2 to its own schedules, as
    // the program runs it.
    InstallTaxScriptEngine();
    // The scripts compiled meanwhile stay with the process-wide tables and
    // would go on running without the engine: they go with it.
    struct TNoScripts
    {
        ~TNoScripts()
        {
            SetTaxScriptEngine(nullptr);
            TTaxTables& tables = TaxTables();
            for (int t = 0; t < tables.Count(); ++t) {
                TTaxYears& years = tables[t].Years();
                for (int y = 0; y < years.Count(); ++y) {
                    const QStringList yearScript = years[y].TMSScript();
                    years[y].SetTMSScript(yearScript);
                    TTaxStatuses& statuses = years[y].Statuses();
                    for (int s = 0; s < statuses.Count(); ++s) {
                        const QStringList statusScript = statuses[s].TMSScript();
                        statuses[s].SetTMSScript(statusScript);
                    }
                }
            }
        }
    } restore;
    // Paid every two weeks, withheld by the biweekly table.
    const int employer = AddEmployer(QStringLiteral("Status Schools"),
                                     [](TEmployer& aER) { aER.SetWithholdingTable(wtBiWeekly); });
    TframePaycheckData& f = Open(employer);
    Current().SetTSADollar(Currency());
    Type(*f.curIncome, 2307.69);
    ASSERT_FALSE(f.chkPre2020W4->isChecked());
    struct Case { const char* Name; const char* Abbr; bool MultipleJobs; const char* Withheld; };
    const Case cases[] = {
        {"Married", "M", false, "109.23"},          {"Single", "S", false, "193.08"},
        {"Head of Household", "H", false, "151.85"}, {"Married", "M", true, "193.08"},
        {"Single", "S", true, "337.88"},            {"Head of Household", "H", true, "269.00"},
    };
    for (const Case& c : cases) {
        const int index = f.cbFedStatus->findText(QString::fromLatin1(c.Name));
        ASSERT_GE(index, 0) << c.Name << ": " << Items(*f.cbFedStatus).join(", ").toStdString();
        f.cbFedStatus->setCurrentIndex(index);
        emit f.cbFedStatus->activated(index);
        if (f.chkMultipleJobs->isChecked() != c.MultipleJobs)
            f.chkMultipleJobs->click();
        EXPECT_EQ(Current().FedStatus(), QString::fromLatin1(c.Abbr)) << c.Name;
        EXPECT_EQ(Current().FedMultipleJobs(), c.MultipleJobs) << c.Name;
        EXPECT_EQ(Current().FedTaxCalc(), Currency::FromDouble(QString::fromLatin1(c.Withheld).toDouble()))
            << c.Name << (c.MultipleJobs ? " with Step 2" : "");
    }
    // The status reopens as chosen.
    f.SaveClient();
    PayCalc->SaveClient();
    Frame.reset();
    EXPECT_EQ(Open(employer).cbFedStatus->currentText(), QStringLiteral("Head of Household"));
}

// The person row's pay is shared with calculators that enter it in their own
// pay periods: a monthly 7,083.33 (85,000 a year) is 3,269.23 a check of 26,
// not 7,083.33; the paycheck's own gross goes back with its 26 periods, so
// 2,307.69 reads as 60,000 a year, not 27,692 at 12 periods.
TEST_F(PaycheckDataFrameTest, ThePersonsPayIsReadAndWrittenInTheUnitItWasEnteredIn)
{
    const int employer = AddEmployer(QStringLiteral("Unit Schools"));
    Open(employer);
    PayCalc->SaveClient();
    Persons->Fields[csClient].PaycheckValue = Currency(7083.33);
    Persons->Fields[csClient].PayPerYear = 12;
    Frame.reset();
    TframePaycheckData& f = Open(employer);
    EXPECT_EQ(Current().PayPerYear(), 26);
    EXPECT_EQ(Current().Income(), Currency(3269.23));
    EXPECT_DOUBLE_EQ(f.curIncome->Value().value_or(0), 3269.23);
    // Saved unchanged, the row keeps the figure as it was entered.
    f.SaveClient();
    PayCalc->SaveClient();
    EXPECT_EQ(Persons->Fields[csClient].PaycheckValue, Currency(7083.33));
    EXPECT_EQ(Persons->Fields[csClient].PayPerYear, 12);
    // A gross typed here goes back per check of 26.
    Type(*f.curIncome, 2307.69);
    f.SaveClient();
    PayCalc->SaveClient();
    EXPECT_EQ(Persons->Fields[csClient].PaycheckValue, Currency(2307.69));
    EXPECT_EQ(Persons->Fields[csClient].PayPerYear, 26);
    // ... and reads back as it was typed.
    Frame.reset();
    EXPECT_EQ(Open(employer).curIncome->Value().value_or(0), 2307.69);
    EXPECT_EQ(PayPerPeriod(Currency(2000), 26, 12), Currency(4333.33));
    EXPECT_EQ(PayPerPeriod(Currency(5000), 12, 0), Currency(5000));
}

// A pay carried to another count of periods that lands on an exact half cent
// goes to the even cent.
TEST(PayPerPeriodTest, AnExactHalfCentGoesToTheEvenCent)
{
    const struct
    {
        double Pay;
        int Entered, PerYear;
        double PerPeriod;
    } cases[] = {
        {2000.21, 26, 52, 1000.10}, // 1,000.105
        {2000.05, 12, 24, 1000.02}, // 1,000.025
        {2000.10, 26, 24, 2166.78}, // 2,166.775
        {2000.35, 26, 52, 1000.18}, // 1,000.175
    };
    for (const auto& c : cases)
        EXPECT_EQ(PayPerPeriod(Currency(c.Pay), c.Entered, c.PerYear), Currency(c.PerPeriod))
            << c.Pay << " " << c.Entered << "/" << c.PerYear;
}

} // namespace
