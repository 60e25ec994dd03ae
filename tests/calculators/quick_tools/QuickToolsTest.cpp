#include "../../support/DefaultLocaleScope.h"

#include "calculators/quick_tools/QuickTools.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Clock.h"
#include "model/tax/rmd/LifeTables.h"
#include "platform/report/PageArchive.h"
#include "platform/report/ReportDevices.h"
#include "ui/framework/QuickToolClassList.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLocale>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

const TQuickToolDef& Def(const char* aClassName)
{
    for (const TQuickToolDef& d : MoneyQuickToolDefs())
        if (qstrcmp(d.ClassName, aClassName) == 0)
            return d;
    throw std::logic_error(aClassName);
}

class QuickToolsTest : public ::testing::Test
{
protected:
    TFormatLocaleScope FLocale{QLocale(QLocale::English, QLocale::UnitedStates)};
};

void Type(QDoubleSpinBox* aEditor, double aValue)
{
    aEditor->setValue(aValue);
    emit aEditor->editingFinished();
}

void Type(QSpinBox* aEditor, int aValue)
{
    aEditor->setValue(aValue);
    emit aEditor->editingFinished();
}

TEST_F(QuickToolsTest, FutureValueToolShowsTheWorkedFigureAndPrintsItsRows)
{
    TfrmQTMoneyTool w(nullptr, Def("TfrmQTFVFutureValue"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Calculate Future Value"));
    // Cleared: every amount 0, one year, the first timing, no count per year.
    EXPECT_EQ(w.PerYearEditor()->value(), 0);
    EXPECT_EQ(w.TimingEditor()->currentText(), QStringLiteral("Beginning of Period"));
    EXPECT_EQ(w.CalcedValueText(), QStringLiteral("$0.00"));
    Type(w.PresentValueEditor(), 1000);
    Type(w.PerYearEditor(), 12);
    Type(w.RateEditor(), 5);
    Type(w.YearsEditor(), 10);
    EXPECT_EQ(w.CalcedValueText(), QStringLiteral("$1,628.89"));
    // The captions speak of payments on screen.
    const TQuickToolPrompts& rows = w.GatherPrompts();
    ASSERT_EQ(rows.Count(), 7);
    EXPECT_EQ(rows.Items(1).Caption, QStringLiteral("# of Payments per Year"));
    EXPECT_EQ(rows.Items(1).Value, QStringLiteral("12"));
    EXPECT_FALSE(rows.Items(1).Bold);
    EXPECT_EQ(rows.Items(6).Caption, QStringLiteral("Calculated Future Value"));
    EXPECT_EQ(rows.Items(6).Value, QStringLiteral("$1,628.89"));
    EXPECT_TRUE(rows.Items(6).Bold);
    // A timing change recalculates at once: 100 at each end for 3 years at 10 %.
    w.ClearValues();
    Type(w.AmountEditor(), 100);
    Type(w.PerYearEditor(), 1);
    Type(w.RateEditor(), 10);
    Type(w.YearsEditor(), 3);
    EXPECT_EQ(w.CalcedValueText(), QStringLiteral("$364.10"));
    w.TimingEditor()->setCurrentIndex(1);
    EXPECT_EQ(w.CalcedValueText(), QStringLiteral("$331.00"));
}

TEST_F(QuickToolsTest, DepositToolReadsPaymentOnScreenButKeepsDepositInItsReportTitle)
{
    TfrmQTMoneyTool w(nullptr, Def("TfrmQTFVDeposit"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Calculate Payment Value"));
    EXPECT_EQ(w.ReportTitle(), QStringLiteral("Calculate Deposit Value"));
    EXPECT_EQ(w.PerYearEditor()->value(), 1);
    Type(w.PresentValueEditor(), 1000);
    Type(w.FinalValueEditor(), 5000);
    Type(w.YearsEditor(), 4);
    EXPECT_EQ(w.CalcedValueCaption(), QStringLiteral("Calculated Payment"));
    EXPECT_EQ(w.CalcedValueText(), QStringLiteral("$1,000.00"));

    // The quick report lists the inputs and the result in bold under the
    // tool's own name.
    const TPageArchive archive = QuickToolReport(w);
    ASSERT_EQ(archive.Pages.size(), 1);
    const QString text = archive.Pages.first().Texts().join(QLatin1Char('\n'));
    for (const char* expected : {"Calculate Deposit Value", "Present Value", "$1,000.00", "Future Value:", "$5,000.00",
                                 "Number of Years", "Payments Made at", "Beginning of Period", "Calculated Payment"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(text.contains(QStringLiteral("Calculate Payment Value")));
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    const QString pdf = (keep.isEmpty() ? dir.path() : keep) + QStringLiteral("/QuickTool1850.pdf");
    ReportDevices::WritePdfFile(archive, pdf);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// The report's print stamp is the program's clock with the year in full,
// whatever the adviser's short date: a US one would print 12/15/26.
TEST_F(QuickToolsTest, TheReportIsStampedWithItsWholeYearFromTheClock)
{
    const TDefaultLocaleScope usLocale;
    const Clock::TFixedClock clock(DateTime::EncodeDateTime(2026, 12, 15, 14, 5, 0));
    TfrmQTMoneyTool w(nullptr, Def("TfrmQTFVDeposit"));
    const TPageArchive archive = QuickToolReport(w);
    ASSERT_EQ(archive.Pages.size(), 1);
    EXPECT_TRUE(archive.Pages.first().Texts().contains(QStringLiteral("12/15/2026 2:05 PM")))
        << archive.Pages.first().Texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(QuickToolsTest, InterestToolShowsNotAvailableWithNoMoney)
{
    TfrmQTMoneyTool w(nullptr, Def("TfrmQTFVInterest"));
    EXPECT_EQ(w.CalcedValueText(), QStringLiteral("N/A"));
    Type(w.PresentValueEditor(), 1000);
    Type(w.YearsEditor(), 2);
    Type(w.FinalValueEditor(), 1210);
    EXPECT_EQ(w.CalcedValueText(), QStringLiteral("10.0000%"));
}

TEST_F(QuickToolsTest, IRSTableListsTheSingleLifeValues)
{
    TfrmQTIRSLifeExpect w(nullptr);
    ASSERT_EQ(w.Grid()->rowCount(), 121);
    EXPECT_DOUBLE_EQ(w.Grid()->item(0, 1)->data(Qt::UserRole).toDouble(), 84.6);
    EXPECT_EQ(w.Grid()->item(0, 1)->text(), QStringLiteral("84y 7m"));
    EXPECT_DOUBLE_EQ(w.Grid()->item(120, 1)->data(Qt::UserRole).toDouble(), 1.0);
    EXPECT_EQ(w.Grid()->item(120, 2)->text(), QStringLiteral("121y"));
    EXPECT_FALSE(w.AllowPrint());
}

void TypeDate(QDateEdit* aEditor, const QDate& aDate)
{
    aEditor->setDate(aDate);
    emit aEditor->editingFinished();
}

// A picture of the tool when ZARQ_SCREENSHOT_DIR names a folder.
void Shoot(QWidget& aTool, const char* aFile)
{
    const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (shots.isEmpty())
        return;
    aTool.show();
    QApplication::processEvents();
    EXPECT_TRUE(aTool.grab().save(QDir(shots).filePath(QString::fromLatin1(aFile))));
}

// Today is fixed at 2026-01-01, so a birth date of 1961-01-01 is exactly 65
// on the 30/360 basis. Figures come from the shipped unisex mortality column
// (data/tax/mortality_table.csv, rows for ages 65 to 68: q = 0.0137105,
// 0.014928, 0.016282, 0.0177855).
class LifeProbabilityToolsTest : public QuickToolsTest
{
protected:
    Clock::TFixedClock FClock{DateTime::FromQDate(QDate(2026, 1, 1))};
};

TEST_F(LifeProbabilityToolsTest, ProbabilityOfAgeReadsTheMortalityTable)
{
    TfrmQTLifeProbaility2 w(nullptr);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Probability of Age"));
    EXPECT_FALSE(w.AllowClear());
    EXPECT_FALSE(w.AllowPrint());
    // Cleared: born 1960-01-01 (66 today), age 80.
    EXPECT_EQ(w.BirthDateEditor()->date(), QDate(1960, 1, 1));
    EXPECT_DOUBLE_EQ(w.LifeExpectAgeEditor()->value(), 80);
    EXPECT_EQ(w.CalcedValueText(), QStringLiteral("66y"));
    struct TCase
    {
        QDate Birth;
        double Age;
        const char* CurrentAge;
        const char* Percentile;
    };
    const TCase cases[] = {
        // 1 - (1 - 0.0137105) x (1 - 0.014928) = 0.0284338
        {QDate(1961, 1, 1), 67, "65y", "2.8434%"},
        // Half of the year from 65: 0.5 x 0.0137105.
        {QDate(1961, 1, 1), 65.5, "65y", "0.6855%"},
        // An age not above the current one is certain.
        {QDate(1961, 1, 1), 65, "65y", "100.0000%"},
        {QDate(1940, 7, 1), 80, "85y 6m", "100.0000%"},
    };
    for (const TCase& c : cases) {
        TypeDate(w.BirthDateEditor(), c.Birth);
        Type(w.LifeExpectAgeEditor(), c.Age);
        EXPECT_EQ(w.CalcedValueCaption(), QStringLiteral("Current Age"));
        EXPECT_EQ(w.CalcedValueText(), QString::fromLatin1(c.CurrentAge)) << c.Age;
        EXPECT_EQ(w.SecondValueCaption(), QStringLiteral("Life Expectancy Percentile"));
        EXPECT_EQ(w.SecondValueText(), QString::fromLatin1(c.Percentile)) << c.Age;
    }
    Shoot(w, "quicktool_probability_of_age.png");
    // The editors hold the ages to the tables' range.
    w.LifeExpectAgeEditor()->setValue(5);
    EXPECT_DOUBLE_EQ(w.LifeExpectAgeEditor()->value(), 20);
}

TEST_F(LifeProbabilityToolsTest, AgeAtProbabilityFindsTheAgeAndPrintsBothResults)
{
    TfrmQTLifeProbaility w(nullptr);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Age at Probability"));
    EXPECT_EQ(w.PercentileEditor()->value(), 50);
    TypeDate(w.BirthDateEditor(), QDate(1961, 1, 1));
    // 5 % gone from 65: survival 0.9557471 at 68 and 0.9387487 at 69, so
    // 69 - (0.95 - 0.9387487) / (0.9557471 - 0.9387487) = 68.338, 68y 4m.
    Type(w.PercentileEditor(), 5);
    EXPECT_EQ(w.CalcedValueText(), QStringLiteral("65y"));
    EXPECT_EQ(w.SecondValueCaption(), QStringLiteral("Life Expectancy Age"));
    EXPECT_EQ(w.SecondValueText(), QStringLiteral("68y 4m"));

    // The quick report lists the inputs and both results in bold.
    const TQuickToolPrompts& rows = w.GatherPrompts();
    ASSERT_EQ(rows.Count(), 4);
    EXPECT_EQ(rows.Items(0).Caption, QStringLiteral("Date of Birth"));
    EXPECT_EQ(rows.Items(0).Value, QStringLiteral("01/01/1961"));
    EXPECT_EQ(rows.Items(1).Value, QStringLiteral("5"));
    EXPECT_TRUE(rows.Items(2).Bold);
    EXPECT_EQ(rows.Items(3).Caption, QStringLiteral("Life Expectancy Age"));
    EXPECT_TRUE(rows.Items(3).Bold);
    const TPageArchive archive = QuickToolReport(w);
    ASSERT_EQ(archive.Pages.size(), 1);
    const QString text = archive.Pages.first().Texts().join(QLatin1Char('\n'));
    for (const char* expected : {"Age at Probability", "Date of Birth", "01/01/1961", "Life Expectancy Percentile",
                                 "Current Age", "65y", "Life Expectancy Age", "68y 4m"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    Shoot(w, "quicktool_age_at_probability.png");

    // Past the table's last age the current age is the answer; the birth date
    // reaches back 120 years from today, never to a fixed year.
    EXPECT_EQ(w.BirthDateEditor()->minimumDate(), QDate(1906, 1, 1));
    EXPECT_EQ(w.BirthDateEditor()->maximumDate(), QDate(2026, 1, 1));
    TypeDate(w.BirthDateEditor(), QDate(1906, 1, 1));
    EXPECT_EQ(w.CalcedValueText(), QStringLiteral("120y"));
    EXPECT_EQ(w.SecondValueText(), QStringLiteral("120y"));
}

TEST_F(LifeProbabilityToolsTest, MissingMortalityTableIsSaid)
{
    const TLifeTables tables = TLifeTables::FromText("age,distribution_period\n72,27.4\n", "age,life_expectancy\n0,80.0\n",
                                                     "owner_age,beneficiary_age,distribution_period\n",
                                                     "born_on_or_after,born_on_or_before,applicable_age\n,,73\n",
                                                     "age,q_unisex,sources\n");
    TfrmQTLifeProbaility age(nullptr, &tables);
    TfrmQTLifeProbaility2 probability(nullptr, &tables);
    for (const TfrmQTLifeProbabilityBase* w : {static_cast<TfrmQTLifeProbabilityBase*>(&age),
                                               static_cast<TfrmQTLifeProbabilityBase*>(&probability)}) {
        EXPECT_EQ(w->CalcedValueText(), QStringLiteral("66y"));
        EXPECT_TRUE(w->SecondValueText().startsWith(QStringLiteral("No mortality table is installed")))
            << w->SecondValueText().toStdString();
    }
    Shoot(probability, "quicktool_probability_missing_table.png");
}

TEST_F(QuickToolsTest, RegistrySortsByOrderAndEveryClickMakesANewWindow)
{
    RegisterQuickTools();
    TQuickToolClassList& list = QuickToolClassList();
    list.Sort();
    std::vector<TQuickToolClass> ours;
    for (TQuickToolClass c : list.List())
        if (c->ClassName.startsWith(QStringLiteral("TfrmQT")))
            ours.push_back(c);
    ASSERT_EQ(ours.size(), 13u);
    EXPECT_EQ(ours.front()->Caption, QStringLiteral("Present Value"));
    EXPECT_EQ(ours[5]->Category, QStringLiteral("Loan/Account Distribution"));
    // The life expectancy group keeps its own order, not the alphabet's.
    EXPECT_EQ(ours[10]->Caption, QStringLiteral("IRS"));
    EXPECT_EQ(ours[11]->Caption, QStringLiteral("Probability of Age"));
    EXPECT_EQ(ours[12]->Caption, QStringLiteral("Age at Probability"));
    EXPECT_EQ(ours[12]->KeyTip, QStringLiteral("LA"));
    std::unique_ptr<QWidget> a(ours[4]->Create(nullptr));
    std::unique_ptr<QWidget> b(ours[4]->Create(nullptr));
    EXPECT_NE(a.get(), b.get());
    for (TQuickToolClass c : ours)
        list.Remove(c);

    if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty()) {
        auto* w = static_cast<TfrmQTMoneyTool*>(a.get());
        Type(w->PresentValueEditor(), 1000);
        Type(w->PerYearEditor(), 12);
        Type(w->RateEditor(), 5);
        Type(w->YearsEditor(), 10);
        w->show();
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(QDir(shots).filePath(QStringLiteral("quicktool_future_value.png"))));
    }
}

} // namespace
