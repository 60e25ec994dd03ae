#include "calculators/quick_tools/QuickTools.h"

#include "foundation/routines/FormatRoutines.h"
#include "platform/report/PageArchive.h"
#include "platform/report/ReportDevices.h"
#include "ui/framework/QuickToolClassList.h"

#include <QApplication>
#include <QComboBox>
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

TEST_F(QuickToolsTest, RegistrySortsByOrderAndEveryClickMakesANewWindow)
{
    RegisterQuickTools();
    TQuickToolClassList& list = QuickToolClassList();
    list.Sort();
    std::vector<TQuickToolClass> ours;
    for (TQuickToolClass c : list.List())
        if (c->ClassName.startsWith(QStringLiteral("TfrmQT")))
            ours.push_back(c);
    ASSERT_EQ(ours.size(), 11u);
    EXPECT_EQ(ours.front()->Caption, QStringLiteral("Present Value"));
    EXPECT_EQ(ours[5]->Category, QStringLiteral("Loan/Account Distribution"));
    EXPECT_EQ(ours.back()->Caption, QStringLiteral("IRS"));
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
