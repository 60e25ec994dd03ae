// The survivor options grid's rows over the projection tests' single teacher
// (plan 156, 3,600 a month unmodified): every savings figure is what the
// analysis gives with that option elected, and the grid's edits reach the
// account only when they change something.

#include "../../TestPrinters.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/calcs/AddSavingsNeeded.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/pension/DBCalcOverviewClass.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DBPlanOptions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include <QLocale>

namespace {

class DBOptionDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        H = MakeSingleTeacher();
        Act = H->TeacherDB;
        Data = std::make_unique<TDBOptionData>(*H->Calcs);
        Data->OnEditedData = [this](TDBOptionData*) { ++Edits; };
        Data->OnError = [this](const QString& aCaption, const QString&) { Errors << aCaption; };
        Data->SetDBAct(Act);
        Data->MonthsToWait = 12;
        Data->UpdateData();
    }
    int RowOf(const char* aShortName) const
    {
        for (int r = 0; r < Data->RecordCount(); ++r)
            if (Data->GridData().Items(r).ShortName.contains(QLatin1String(aShortName)))
                return r;
        return -1;
    }
    std::unique_ptr<TSampleHousehold> H;
    TDBAccount* Act = nullptr;
    std::unique_ptr<TDBOptionData> Data;
    int Edits = 0;
    QStringList Errors;
};

} // namespace

TEST_F(DBOptionDataTest, EachRowIsTheAnalysisWithThatOptionElected)
{
    ASSERT_GE(Data->RecordCount(), 2);
    const TDBAccountGridOption& primary = Data->GridData().Items(0);
    EXPECT_TRUE(primary.IsPrimary);
    EXPECT_TRUE(primary.Selected);
    EXPECT_EQ(primary.BothIncome, Currency(3600));
    EXPECT_EQ(Data->GetValue(0, dboiBothPercent).toDouble(), 100);
    EXPECT_EQ(primary.InitialCost, 0);
    EXPECT_EQ(primary.LifetimeCost, 0);
    // Taxed analysis: the pre-tax and after-tax figures, not the untaxed ones.
    EXPECT_EQ(Currency::FromDouble(primary.SavingsAfterTax), Currency(8064.12));
    EXPECT_EQ(Currency::FromDouble(primary.SavingsPreTax), Currency(8960.15));
    EXPECT_EQ(primary.SavingsToday, 0);

    const int certain = RowOf("Certain");
    ASSERT_GE(certain, 1);
    const TDBAccountGridOption& row = Data->GridData().Items(certain);
    EXPECT_EQ(row.BothIncome, Currency(3456));   // 96 % of 3,600
    EXPECT_EQ(row.InitialCost, 144);
    EXPECT_GT(row.LifetimeCost, 0);
    EXPECT_FALSE(Data->GetValue(Data->RecordCount(), dboiName).isValid());

    // Elect each option by hand and recalculate: the row's figures are those.
    const int saved = Act->ActiveOptionIdx();
    TRetireSavingValues& values = H->Calcs->RetireValues();
    for (int r = 0; r < Data->RecordCount(); ++r) {
        SCOPED_TRACE(r);
        const TDBAccountGridOption& g = Data->GridData().Items(r);
        Act->SetActiveOptionID(g.ID);
        values.Invalidate();
        EXPECT_EQ(Currency::FromDouble(g.SavingsAfterTax), values.CalcMonthlySavingsNeeded(0, rtsmAfterTaxMoney, 0, 0));
        EXPECT_EQ(Currency::FromDouble(g.SavingsInMonthsPreTax), values.CalcMonthlySavingsNeeded(0, rtsmPreTaxMoney, 1, 0));
    }
    Act->SetActiveOptionIdx(saved);
    values.Invalidate();
    // The rows leave the elected option and its figures as they were.
    Data->UpdateData();
    EXPECT_EQ(Act->ActiveOptionIdx(), saved);
    EXPECT_EQ(values.SavingsNeededPreTax(), Currency(8960.15));
}

TEST_F(DBOptionDataTest, WithoutATaxMethodOnlyTheUntaxedFiguresAreFilled)
{
    H->Calcs->Settings().SetTaxMethod(rtmNone);
    Data->UpdateData();
    const TDBAccountGridOption& primary = Data->GridData().Items(0);
    TRetireSavingValues& values = H->Calcs->RetireValues();
    values.Invalidate();
    EXPECT_EQ(Currency::FromDouble(primary.SavingsToday), values.GetMonthlySavingsNeeded(0, 0));
    EXPECT_EQ(Currency::FromDouble(primary.SavingsInMonths), values.GetMonthlySavingsNeeded(0, 1));
    EXPECT_EQ(primary.SavingsPreTax, 0);
    EXPECT_EQ(primary.SavingsAfterTax, 0);
}

TEST_F(DBOptionDataTest, ThePrimaryOptionTakesOnlyItsIncome)
{
    EXPECT_THROW(
        {
            try {
                Data->SetValue(0, dboiBothPercent, 90.0);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Data access to Primary Option field not allowed. Unable to set value.");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(Edits, 0);
    // Within a cent: nothing changes, nothing is raised.
    Data->SetValue(0, dboiBothIncome, QVariant::fromValue(Currency(3600.005)));
    EXPECT_EQ(Edits, 0);
    EXPECT_FALSE(Act->PrimaryOption()->Customized());
    Data->SetValue(0, dboiBothIncome, QVariant::fromValue(Currency(3700)));
    EXPECT_EQ(Edits, 1);
    EXPECT_EQ(Act->PrimaryOption()->MonthlyValue(), Currency(3700));
}

TEST_F(DBOptionDataTest, ThePopupCaptionStandsForMinusOneEvenWithPatternCharacters)
{
    const int certain = RowOf("Certain");
    ASSERT_GE(certain, 1);
    TDBPlanOptions& options = *Act->DBPlan()->Options;
    options.PopupTextMethod = dbpotCustom;
    options.CustomPopupText = QStringLiteral("Pop (+$)");
    Data->UpdateData();
    Data->SetValue(certain, dboiClientPercent, QStringLiteral("pop (+$)"));
    EXPECT_EQ(Edits, 1);
    Data->UpdateData();
    EXPECT_LT(Data->GridData().Items(certain).ClientPercent, 0);
    EXPECT_EQ(Data->GetValue(certain, dboiClientPercent).toString(), QStringLiteral("Pop (+$)"));
}

TEST_F(DBOptionDataTest, ElectingARowChangesTheActiveOptionOnce)
{
    const int certain = RowOf("Certain");
    ASSERT_GE(certain, 1);
    Data->SetValue(certain, dboiSelected, true);
    EXPECT_EQ(Edits, 1);
    EXPECT_EQ(Act->ActiveOption()->ShortName(), Data->GridData().Items(certain).ShortName);
    Data->SetValue(certain, dboiSelected, true);
    EXPECT_EQ(Edits, 1);
    // Elected and back: the same figures.
    Data->UpdateData();
    const double certainSavings = Data->GridData().Items(certain).SavingsAfterTax;
    Data->SetValue(0, dboiSelected, true);
    Data->UpdateData();
    EXPECT_EQ(Data->GridData().Items(certain).SavingsAfterTax, certainSavings);
    EXPECT_EQ(Currency::FromDouble(Data->GridData().Items(0).SavingsAfterTax), Currency(8064.12));
}

TEST_F(DBOptionDataTest, AnOptionGoneFromTheAccountIsNamed)
{
    Data->GridData().Items(0).ID = 999;
    Data->GridData().Items(0).IsPrimary = false;
    try {
        Data->SetValue(0, dboiBothIncome, 1.0);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Unable to locate option to edit: \"%1\".")
                                                   .arg(Data->GridData().Items(0).Name));
    }
}

// The grid's dollars read "$,0;($,0)" whatever the locale: whole dollars with
// the sign, a negative in parentheses. An option customized to pay 3,700, more
// than the primary's 3,600, costs -100 a month.
TEST_F(DBOptionDataTest, TheGridsDollarsReadWholeWithNegativesInParentheses)
{
    TFormatLocaleScope scope{QLocale::c()};
    const int certain = RowOf("Certain");
    ASSERT_GE(certain, 1);
    const auto shown = [this](int aRow, int aItem) {
        return Data->data(Data->index(aRow, aItem), Qt::DisplayRole).toString();
    };
    EXPECT_EQ(shown(0, dboiBothIncome), "$3,600");
    EXPECT_EQ(shown(certain, dboiBothIncome), "$3,456");
    EXPECT_EQ(shown(certain, dboiInitialCost), "$144");
    // The primary option's pre-tax savings of 8,960.15 a month, to the dollar.
    EXPECT_EQ(shown(0, dboiSavingsPreTax), "$8,960");

    Data->SetValue(certain, dboiBothIncome, 3700.0);
    Data->UpdateData();
    EXPECT_EQ(shown(certain, dboiBothIncome), "$3,700");
    EXPECT_EQ(shown(certain, dboiInitialCost), "($100)");
    EXPECT_TRUE(shown(certain, dboiLifetimeCost).startsWith("($")) << shown(certain, dboiLifetimeCost).toStdString();
    // The edit role keeps the amount itself for the editor.
    EXPECT_DOUBLE_EQ(Data->data(Data->index(certain, dboiInitialCost), Qt::EditRole).toDouble(), -100);
}

// Savings that wait past the retirement are no savings: the in-months columns
// read "N/A", as the Overview's savings labels do, while a wait that ends
// before it shows its figure. The teacher retires at the end of this month;
// two more years of work put a year's wait before it.
TEST_F(DBOptionDataTest, DelayedSavingsStartingAfterRetirementReadNA)
{
    TFormatLocaleScope scope{QLocale::c()};
    struct Case { const char* What; int RetireAge; int Months; bool NA; };
    const Case cases[] = {{"retiring this month, a year's wait", 64, 12, true},
                          {"retiring this month, no wait", 64, 0, false},
                          {"retiring in two years, a year's wait", 66, 12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        for (const TRetireTaxMethod tax : {rtmFlatTax, rtmNone}) {
            SCOPED_TRACE(int(tax));
            H->Calcs->Settings().SetTaxMethod(tax);
            H->Calcs->Client().SetRetireAgeInt(c.RetireAge);
            H->Calcs->RetireValues().Invalidate();
            Data->MonthsToWait = c.Months;
            Data->UpdateData();
            ASSERT_GE(Data->RecordCount(), 2);
            const std::vector<int> later = tax == rtmNone ? std::vector<int>{dboiSavingsInMonths}
                                                          : std::vector<int>{dboiSavingsInMonthsPreTax, dboiSavingsInMonthsAfterTax};
            const int today = tax == rtmNone ? dboiSavingsToday : dboiSavingsPreTax;
            for (int r = 0; r < Data->RecordCount(); ++r) {
                for (const int item : later) {
                    const QString text = Data->data(Data->index(r, item), Qt::DisplayRole).toString();
                    if (c.NA)
                        EXPECT_EQ(text, "N/A") << r << " " << item;
                    else
                        EXPECT_TRUE(text.startsWith('$') || text.startsWith("($")) << r << " " << item << " " << text.toStdString();
                }
                EXPECT_NE(Data->data(Data->index(r, today), Qt::DisplayRole).toString(), "N/A") << r;
            }
        }
    }
}
