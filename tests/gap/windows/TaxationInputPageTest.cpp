// The Taxation page of a tax-wise analysis: the federal couple keeps the
// adviser's own schedule (12 % to 20,000, 22 % to 50,000, 32 % above); the
// built-in 2024 joint table is the IRS's (Rev. Proc. 2023-34,
// ../shared/reference/federal_tax/irs_1040_brackets.csv): 10 % to 23,200,
// 12 % to 94,300, 22 % to 201,050 ... 37 % above 731,200.

#include "GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "gap/input/FedTaxation.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/tax/storage/SetupRetireTaxTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

class TaxationInputPageTest : public GapWindowTest
{
protected:
    void SetUp() override
    {
        GapWindowTest::SetUp();
        RegisterRetireTaxTablesSetup();
        TMemIniFile none;
        RetireTaxTablesSetup().LoadSettings(none);
        // As the program wires it at start-up: the dollar model reads the adviser's tables.
        SetRetireCustomTaxModels([](TTaxTableType aType) -> const TCustomTaxTableModels* {
            return aType == tttFederal ? &RetireTaxTablesSetup().FedTables() : &RetireTaxTablesSetup().StateTables();
        });
    }
    void TearDown() override
    {
        SetRetireCustomTaxModels({});
        GapWindowTest::TearDown();
    }
    TframeFedTaxation& Page(TfrmGapAnalysis& aWindow)
    {
        auto* page = dynamic_cast<TframeFedTaxation*>(aWindow.PageOf(QStringLiteral("TframeFedTaxation")));
        EXPECT_NE(page, nullptr);
        return *page;
    }
    static QStringList Row(TframeFedTaxation& aPage, int aRow) { return aPage.PreviewRows().value(aRow); }
    static void UseBuiltIn2024Joint(TframeFedTaxation& aPage)
    {
        aPage.FedMethodButton(0)->click();
        QComboBox* box = aPage.FedModelCombo();
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i).contains(QStringLiteral("2024")) && box->itemText(i).contains(QStringLiteral("Joint"),
                                                                                                 Qt::CaseInsensitive))
                box->setCurrentIndex(i);
        emit box->activated(box->currentIndex());
        aPage.UpdateControls();
    }
};

TEST_F(TaxationInputPageTest, TheCouplesOwnScheduleShowsItsThreeBracketsEndingInNA)
{
    TfrmGapAnalysis& w = Open();
    TframeFedTaxation& page = Page(w);
    EXPECT_TRUE(page.PageClass()->Available(w.RetireCalcs()));
    EXPECT_TRUE(page.FedMethodButton(1)->isChecked());
    page.UpdateControls();
    const QList<QStringList> rows = page.PreviewRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (QStringList{"$0", "$20,000", "$0", "12.00%"}));
    EXPECT_EQ(rows[1], (QStringList{"$20,000", "$50,000", "$2,400", "22.00%"}));
    EXPECT_EQ(rows[2], (QStringList{"$50,000", "N/A", "$9,000", "32.00%"}));
    EXPECT_TRUE(page.ErrorMsgs().Count() == 0);
}

TEST_F(TaxationInputPageTest, BuiltInTableStateTaxAndTheFactor)
{
    TfrmGapAnalysis& w = Open();
    TframeFedTaxation& page = Page(w);
    UseBuiltIn2024Joint(page);
    TRetireIncomeDollarModel& d = w.RetireCalcs().RetireValues().IncomeModels().DollarModel();
    EXPECT_EQ(d.FedTaxMethod(), ftmInternalModel);
    QList<QStringList> rows = page.PreviewRows();
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0], (QStringList{"$0", "$23,200", "$0", "10.00%"}));
    // 10 % of 23,200 and then 12 % of the 71,100 up to 94,300.
    EXPECT_EQ(rows[1], (QStringList{"$23,200", "$94,300", "$2,320", "12.00%"}));
    EXPECT_EQ(rows[2].mid(0, 3), (QStringList{"$94,300", "$201,050", "$10,852"}));
    EXPECT_EQ(rows[6][1], QStringLiteral("N/A"));
    EXPECT_EQ(rows[6][3], QStringLiteral("37.00%"));

    // A flat state rate of 0 adds no brackets; 5 % is added to every rate.
    page.StateMethodButton(stmFlatTax)->click();
    EXPECT_EQ(page.PreviewRows(), rows);
    page.StateRateEditor()->setValue(5);
    emit page.StateRateEditor()->editingFinished();
    EXPECT_EQ(d.StateTaxMethod(), stmFlatTax);
    EXPECT_EQ(d.StateTaxPercent(), 5);
    EXPECT_EQ(Row(page, 0)[3], QStringLiteral("15.00%"));

    // Position 5 is the factor 1.0: the year, threshold and adjustment are off.
    page.StateMethodButton(stmNone)->click();
    EXPECT_EQ(page.FactorSlider()->value(), 5);
    EXPECT_FALSE(page.FactorYearSlider()->isEnabled());
    EXPECT_FALSE(page.ShowAdjustment()->isEnabled());
    EXPECT_EQ(page.FactorLabel()->text(), QStringLiteral("[100%]"));
    page.FactorSlider()->setValue(7);
    EXPECT_EQ(d.TaxFactorRate(), TRetireTaxFactorRate(7));
    EXPECT_EQ(page.FactorLabel()->text(), QStringLiteral("[120%]"));
    EXPECT_TRUE(page.FactorYearSlider()->isEnabled());
    EXPECT_EQ(Row(page, 0)[3], QStringLiteral("12.00%"));
    page.ShowAdjustment()->click();
    EXPECT_EQ(Row(page, 0)[3], QStringLiteral("10.00%"));
    EXPECT_TRUE(w.GetDataChanged());
    w.CancelDataChanges();
}

TEST_F(TaxationInputPageTest, MissingTablesAreReportedAndTheMethodsSurviveSaveAndReopen)
{
    TfrmGapAnalysis& w = Open();
    TframeFedTaxation& page = Page(w);
    // The adviser's tables gone: the chosen one is no longer there.
    RetireTaxTablesSetup().FedTables().Clear();
    page.SetupChanged(TSetupChangedDataSet{}.Include(scdRetireTaxTables));
    QStringList texts;
    for (int i = 0; i < page.ErrorMsgs().Count(); ++i)
        texts << page.ErrorMsgs().Items(i).Text;
    EXPECT_TRUE(texts.contains(QStringLiteral("No custom federal tax model selected."))) << texts.join('|').toStdString();
    page.StateMethodButton(stmCustomModel)->click();
    texts.clear();
    for (int i = 0; i < page.ErrorMsgs().Count(); ++i)
        texts << page.ErrorMsgs().Items(i).Text;
    EXPECT_TRUE(texts.contains(QStringLiteral("No state tax model selected.")));

    UseBuiltIn2024Joint(page);
    page.StateMethodButton(stmFlatTax)->click();
    page.StateRateEditor()->setValue(4);
    emit page.StateRateEditor()->editingFinished();
    SaveThroughMainWindow();
    TMemIniFile none;
    RetireTaxTablesSetup().LoadSettings(none);
    TfrmGapAnalysis& again = Open();
    TframeFedTaxation& back = Page(again);
    EXPECT_TRUE(back.FedMethodButton(0)->isChecked());
    EXPECT_TRUE(back.StateMethodButton(stmFlatTax)->isChecked());
    EXPECT_EQ(back.StateRateEditor()->value(), 4);
    EXPECT_EQ(again.RetireCalcs().RetireValues().IncomeModels().DollarModel().StateTaxPercent(), 4);
}

TEST_F(TaxationInputPageTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    TfrmGapAnalysis& w = Open();
    w.resize(1500, 950);
    w.show();
    TframeFedTaxation& page = Page(w);
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("pgCtrl"));
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentWidget(&page);
    UseBuiltIn2024Joint(page);
    page.StateMethodButton(stmFlatTax)->click();
    page.StateRateEditor()->setValue(5);
    emit page.StateRateEditor()->editingFinished();
    page.FactorSlider()->setValue(7);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/Taxation.png")));
    w.CancelDataChanges();
}

TEST_F(TaxationInputPageTest, EachEditButtonOpensTheTaxTablesPageAtItsOwnTable)
{
    TCustomTaxTableModel& state = RetireTaxTablesSetup().StateTables().Add();
    state.SetName(QStringLiteral("State schedule"));
    state.SetID(4321);
    state.AddTier(-1, 5);
    TfrmGapAnalysis& w = Open();
    TframeFedTaxation& page = Page(w);
    page.StateMethodButton(stmCustomModel)->click();
    QComboBox* box = page.StateCustomCombo();
    box->setCurrentIndex(box->findData(4321));
    emit box->activated(box->currentIndex());
    QStringList asked;
    page.OnEditSetup = [&asked](QObject*, const QString& aSetupName, const QString& aInitDetails) {
        asked << aSetupName + "|" + aInitDetails;
    };
    page.findChild<QToolButton*>(QStringLiteral("btnEditFedTables"))->click();
    page.findChild<QToolButton*>(QStringLiteral("btnEditStateTables"))->click();
    const QString fedID = page.FedCustomCombo()->currentData().toString();
    EXPECT_EQ(asked, (QStringList{"Gap Analysis:Retirement Tax Tables|" + fedID, "Gap Analysis:Retirement Tax Tables|4321"}));
    w.CancelDataChanges();
}
