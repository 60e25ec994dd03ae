// The retirement budget's configuration panel, its menu and the spreadsheet
// form, on the Retirement Income page of a loaded client: the federal couple
// (client born 1964-12-10, spouse 1964-12-05) and the single teacher.

#include "GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/settings/PensionBudgetConfig.h"
#include "gap/input/BudgetOptionsPanel.h"
#include "gap/input/FedRetireIncomes.h"
#include "gap/input/NullableDates.h"
#include "gap/input/RetireBudgetGrid.h"
#include "model/needs/RetireIncomeBudgetModel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>

class RetireBudgetPanelTest : public GapWindowTest
{
protected:
    TframeFedRetireIncomes& Budget(TfrmGapAnalysis& aWindow)
    {
        auto* page = dynamic_cast<TframeFedRetireIncomes*>(aWindow.PageOf(QStringLiteral("TframeFedRetireIncomes")));
        EXPECT_NE(page, nullptr);
        page->MethodButton(ritnmBudget)->click();
        QApplication::processEvents();
        return *page;
    }
    void UseTeacher()
    {
        Client = AddClient("Lane", "Kim");
        StoreSingleTeacher(DB(), Client);
        dmMaster().LoadFile(Client);
        dmMaster().UpdatePensionPlanList();
    }
    static TRetireBudgetItem Stored(TframeFedRetireIncomes& aPage, int aID)
    {
        TRetireBudgetItem item;
        const TRetireBudgetGrid& g = aPage.Budget();
        g.ReadBudgetOptions(item, g.Row(g.RowOfID(aID)).Options);
        return item;
    }
    static void Pick(QComboBox* aCombo, int aIndex)
    {
        aCombo->setCurrentIndex(aIndex);
        emit aCombo->activated(aIndex);
    }
    static QAction* MenuItem(TframeFedRetireIncomes& aPage, const char* aName)
    {
        return aPage.BudgetMenu()->findChild<QAction*>(QLatin1String(aName));
    }
    TPensionBudgetConfig& BudgetConfig() { return Config().Get<TPensionBudgetConfig>(QStringLiteral("PensionBudget")); }
    void TearDown() override
    {
        BudgetConfig().DisplayNoteOption = bnvWithContent;
        BudgetConfig().ResetValuesOnImport = false;
        BudgetConfig().InlcudeNotesClmWhenExporting = false;
        GapWindowTest::TearDown();
    }
};

TEST_F(RetireBudgetPanelTest, OwnerOccurrenceAndReductionShowByTheHousehold)
{
    struct TCase
    {
        bool Couple;
        int Owner;
        QStringList Shown;
        QStringList Hidden;
    };
    const TCase cases[] = {
        {false, 0, {}, {"lcbBudgetOwner", "lcbBudgetOccurs", "ledBudgetReduction"}},
        {true, rboBoth, {"lcbBudgetOwner", "ledBudgetReduction"}, {"lcbBudgetOccurs"}},
        {true, rboClient, {"lcbBudgetOwner", "lcbBudgetOccurs"}, {"ledBudgetReduction"}},
        {true, rboSpouse, {"lcbBudgetOwner", "lcbBudgetOccurs"}, {"ledBudgetReduction"}},
    };
    for (const TCase& c : cases) {
        if (!c.Couple)
            UseTeacher();
        TfrmGapAnalysis& w = Open();
        TframeFedRetireIncomes& page = Budget(w);
        page.FocusBudgetRow(page.Budget().RowOfID(1));
        TBudgetOptionsPanel& p = page.BudgetPanel();
        ASSERT_TRUE(p.Shown(QStringLiteral("lgBudgetOptions")));
        EXPECT_EQ(p.OptionsGroup()->title(), QStringLiteral("Configuration for Housing: Mortgage/Rent"));
        if (c.Couple)
            Pick(p.OwnerCombo(), c.Owner);
        else
            p.CustomCOLA()->click();
        for (const QString& n : c.Shown)
            EXPECT_TRUE(p.Shown(n)) << n.toStdString() << " owner " << c.Owner;
        for (const QString& n : c.Hidden)
            EXPECT_FALSE(p.Shown(n)) << n.toStdString() << " owner " << c.Owner;
        const TRetireBudgetItem item = Stored(page, 1);
        EXPECT_EQ(item.Owner, c.Couple ? TRetireBudgetOwner(c.Owner) : rboBoth);
        EXPECT_EQ(item.Occurs, rboAlive);
        EXPECT_TRUE(w.GetDataChanged());
        w.CancelDataChanges();
        if (!c.Couple) {
            // Back to the federal couple for the other cases.
            Window.reset();
            Client = AddClient("Rowe", "Pat", "Sam");
            StoreFederalCouple(DB(), Client);
            dmMaster().LoadFile(Client);
        }
    }
}

TEST_F(RetireBudgetPanelTest, FrequencyAndMethodDecideTheMomentsShown)
{
    TfrmGapAnalysis& w = Open();
    TframeFedRetireIncomes& page = Budget(w);
    page.FocusBudgetRow(page.Budget().RowOfID(21));
    TBudgetOptionsPanel& p = page.BudgetPanel();
    struct TCase
    {
        int Freq;
        QStringList Shown;
        QStringList Hidden;
    };
    const TCase cases[] = {
        {rbifMonthly, {"lgBudgetStartEnd"}, {"ledBudgetEventAge", "lcbBudgetScheduleAnnual", "lgBudgetMonths"}},
        {rbifBiMonthly, {"lcbBudgetScheduleBiMonthly"}, {"lcbBudgetScheduleQrtrly"}},
        {rbifQuarterly, {"lcbBudgetScheduleQrtrly"}, {"lcbBudgetScheduleBiMonthly"}},
        {rbifSemiAnnually, {"lcbBudgetScheduleSemiAnnual"}, {"lcbBudgetScheduleQrtrly"}},
        {rbifAnnually, {"lcbBudgetScheduleAnnual"}, {"lgBudgetMonths"}},
        {rbifCustomized, {"lgBudgetMonths", "lgBudgetStartEnd"}, {"lcbBudgetScheduleAnnual"}},
        {rbifOneTime, {"ledBudgetEventAge"}, {"lgBudgetStartEnd", "ledBudgetEventDate"}},
    };
    for (const TCase& c : cases) {
        Pick(p.FrequencyCombo(), c.Freq);
        EXPECT_EQ(Stored(page, 21).Freq.Freq, c.Freq);
        for (const QString& n : c.Shown)
            EXPECT_TRUE(p.Shown(n)) << n.toStdString() << " freq " << c.Freq;
        for (const QString& n : c.Hidden)
            EXPECT_FALSE(p.Shown(n)) << n.toStdString() << " freq " << c.Freq;
    }
    // A one-time item with dates shows the date of the event instead of the age.
    w.CancelDataChanges();
    MenuItem(page, "miBudgetDates")->trigger();
    EXPECT_TRUE(w.GetDataChanged());
    EXPECT_EQ(page.Budget().StartEndMethod, rbsemDate);
    EXPECT_TRUE(p.Shown(QStringLiteral("ledBudgetEventDate")));
    EXPECT_FALSE(p.Shown(QStringLiteral("ledBudgetEventAge")));
    // Picking dates again changes nothing.
    w.CancelDataChanges();
    MenuItem(page, "miBudgetDates")->trigger();
    EXPECT_FALSE(w.GetDataChanged());
}

TEST_F(RetireBudgetPanelTest, AgesAndDatesFollowTheOwnersBirthDate)
{
    TfrmGapAnalysis& w = Open();
    TframeFedRetireIncomes& page = Budget(w);
    page.FocusBudgetRow(page.Budget().RowOfID(1));
    TBudgetOptionsPanel& p = page.BudgetPanel();
    p.CustomStart()->click();
    p.CustomEnd()->click();
    ASSERT_TRUE(p.Shown(QStringLiteral("ledBudgetStartAge")));
    // With ages: the end age typed sets the end date to the day the client reaches it.
    p.EndAge()->setValue(80);
    emit p.EndAge()->editingFinished();
    EXPECT_EQ(TNullableDates::Value(p.EndDate()), DateTime::EncodeDate(2044, 12, 10));
    EXPECT_EQ(Stored(page, 1).Duration.EndAge, 80);
    // The owner Spouse: the dates follow the spouse's birth date.
    Pick(p.OwnerCombo(), rboSpouse);
    EXPECT_EQ(TNullableDates::Value(p.EndDate()), DateTime::EncodeDate(2044, 12, 5));
    EXPECT_EQ(Stored(page, 1).Duration.EndDate, DateTime::EncodeDate(2044, 12, 5));

    // With dates: a typed start date sets the owner's age at it, to two decimals.
    MenuItem(page, "miBudgetDates")->trigger();
    ASSERT_TRUE(p.Shown(QStringLiteral("ledBudgetStartDate")));
    p.StartDate()->setDate(QDate(2032, 6, 5));
    emit p.StartDate()->editingFinished();
    EXPECT_EQ(p.StartAge()->value(), 67.5);
    const TRetireBudgetItem item = Stored(page, 1);
    EXPECT_TRUE(item.Duration.CustomStart);
    EXPECT_EQ(item.Duration.StartDate, DateTime::EncodeDate(2032, 6, 5));
    EXPECT_EQ(item.Owner, rboSpouse);
}

TEST_F(RetireBudgetPanelTest, TheNoteShowsByTheSettingAndIsKeptAsTyped)
{
    TfrmGapAnalysis& w = Open();
    TframeFedRetireIncomes& page = Budget(w);
    TBudgetOptionsPanel& p = page.BudgetPanel();
    page.FocusBudgetRow(page.Budget().RowOfID(1));
    EXPECT_FALSE(p.Shown(QStringLiteral("lgBudgetNote")));
    BudgetConfig().DisplayNoteOption = bnvAlways;
    page.UpdateBudgetControls();
    ASSERT_TRUE(p.Shown(QStringLiteral("lgBudgetNote")));
    p.Note()->setPlainText(QStringLiteral("paid off in 2030\n+ 5% tax"));
    EXPECT_EQ(Stored(page, 1).Notes, (QStringList{"paid off in 2030", "+ 5% tax"}));
    EXPECT_TRUE(w.GetDataChanged());
    // Another row, then back: the note of the first is shown again.
    page.FocusBudgetRow(page.Budget().RowOfID(2));
    EXPECT_TRUE(p.Note()->toPlainText().isEmpty());
    BudgetConfig().DisplayNoteOption = bnvWithContent;
    page.UpdateBudgetControls();
    EXPECT_FALSE(p.Shown(QStringLiteral("lgBudgetNote")));
    page.FocusBudgetRow(page.Budget().RowOfID(1));
    EXPECT_TRUE(p.Shown(QStringLiteral("lgBudgetNote")));
    EXPECT_EQ(p.Note()->toPlainText(), QStringLiteral("paid off in 2030\n+ 5% tax"));
    BudgetConfig().DisplayNoteOption = bnvNever;
    page.UpdateBudgetControls();
    EXPECT_FALSE(p.Shown(QStringLiteral("lgBudgetNote")));
}

TEST_F(RetireBudgetPanelTest, TheMenuFiltersItemsHidesColumnsAndOpensOnceOnHover)
{
    UseTeacher();
    TfrmGapAnalysis& w = Open();
    TframeFedRetireIncomes& page = Budget(w);
    TRetireBudgetGrid& g = page.Budget();
    g.setData(g.index(g.RowOfID(1), TRetireBudgetGrid::bcEssential), 1200.0, Qt::EditRole);
    g.setData(g.index(g.RowOfID(41), TRetireBudgetGrid::bcDiscretionary), 80.0, Qt::EditRole);
    MenuItem(page, "miBudgetValueItems")->trigger();
    EXPECT_EQ(page.BudgetGrid()->model()->rowCount(), 2);
    MenuItem(page, "miBudgetAllItems")->trigger();
    EXPECT_EQ(page.BudgetGrid()->model()->rowCount(), 49);

    QAction* discretionary = MenuItem(page, "miBudgetDiscretionary");
    emit page.BudgetMenu()->aboutToShow();
    EXPECT_TRUE(discretionary->isChecked());
    discretionary->trigger();
    EXPECT_FALSE(page.Budget().ShowDiscretionary);
    EXPECT_TRUE(page.BudgetGrid()->isColumnHidden(TRetireBudgetGrid::bcDiscretionary));
    // A hidden priority is kept in the budget but not given to the analysis.
    page.AssignCalcValues();
    EXPECT_EQ(w.RetireCalcs().RetireValues().IncomeModels().BudgetMethod().Items().Count(), 1);
    EXPECT_EQ(g.Row(g.RowOfID(41)).Amounts[rbpDiscretionary], 80.0);

    w.show();
    QApplication::processEvents();
    int shows = 0;
    QObject::connect(page.BudgetMenu(), &QMenu::aboutToShow, [&shows] { ++shows; });
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(page.BudgetConfigButton(), &enter);
    QApplication::sendEvent(page.BudgetConfigButton(), &enter);
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(page.BudgetMenu()->isVisible());
    // Right-aligned to the button, unless that would put it past the screen's left edge.
    const int buttonRight = page.BudgetConfigButton()->mapToGlobal(QPoint(page.BudgetConfigButton()->width(), 0)).x();
    const QRect screen = page.BudgetConfigButton()->screen()->availableGeometry();
    EXPECT_LE(page.BudgetMenu()->geometry().right(),
              std::max(buttonRight, screen.left() + page.BudgetMenu()->width() - 1));
    page.BudgetMenu()->close();
    w.CancelDataChanges();
}

TEST_F(RetireBudgetPanelTest, TheSpreadsheetFormGoesOutAndComesBackAndABadFileChangesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    UseTeacher();
    TfrmGapAnalysis& w = Open();
    TframeFedRetireIncomes& page = Budget(w);
    TRetireBudgetGrid& g = page.Budget();
    g.setData(g.index(g.RowOfID(1), TRetireBudgetGrid::bcEssential), 1200.0, Qt::EditRole);
    g.setData(g.index(g.RowOfID(21), TRetireBudgetGrid::bcImportant), 300.0, Qt::EditRole);
    page.FocusBudgetRow(g.RowOfID(21));
    Pick(page.BudgetPanel().FrequencyCombo(), rbifQuarterly);
    const QString file = dir.filePath(QStringLiteral("budget.xlsx"));
    ASSERT_TRUE(page.ExportBudgetTo(file));
    SaveThroughMainWindow();
    EXPECT_FALSE(w.GetDataChanged());
    // Moving through the rows is no edit.
    page.FocusBudgetRow(g.RowOfID(1));
    page.FocusBudgetRow(g.RowOfID(21));
    EXPECT_FALSE(w.GetDataChanged());

    // Reading the sheet back is an edit of its own.
    ASSERT_TRUE(page.LoadBudgetFromFile(file));
    EXPECT_TRUE(w.GetDataChanged());
    g.setData(g.index(g.RowOfID(1), TRetireBudgetGrid::bcEssential), 5.0, Qt::EditRole);
    ASSERT_TRUE(page.LoadBudgetFromFile(file));
    EXPECT_EQ(g.Row(g.RowOfID(1)).Amounts[rbpEssential], 1200.0);
    EXPECT_EQ(g.Row(g.RowOfID(21)).Amounts[rbpImportant], 300.0);
    EXPECT_EQ(Stored(page, 21).Freq.Freq, rbifQuarterly);
    EXPECT_TRUE(w.GetDataChanged());
    page.AssignCalcValues();
    EXPECT_EQ(w.RetireCalcs().RetireValues().IncomeModels().BudgetMethod().Items().Count(), 2);

    // A file that is no workbook: a message, and the grid as it was.
    const QString bad = dir.filePath(QStringLiteral("bad.xlsx"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a workbook");
    f.close();
    g.setData(g.index(g.RowOfID(1), TRetireBudgetGrid::bcEssential), 7.0, Qt::EditRole);
    const QString before = g.SaveBudget();
    EXPECT_FALSE(page.LoadBudgetFromFile(bad));
    EXPECT_EQ(g.SaveBudget(), before);
    auto* box = page.findChild<QMessageBox*>(QStringLiteral("BudgetSheetProblem"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().startsWith(QStringLiteral("Unable to read the budget file bad.xlsx"))) << box->text().toStdString();
    box->close();
    w.CancelDataChanges();
}

TEST_F(RetireBudgetPanelTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    // A couple whose analysis is not tax-wise, so the budget is offered.
    Client = AddClient("Cole", "Ann", "Ben");
    StorePrivateCouple(DB(), Client);
    dmMaster().LoadFile(Client);
    TfrmGapAnalysis& w = Open();
    w.resize(1550, 980);
    w.show();
    TframeFedRetireIncomes& page = Budget(w);
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("pgCtrl"));
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentWidget(&page);
    TRetireBudgetGrid& g = page.Budget();
    g.setData(g.index(g.RowOfID(1), TRetireBudgetGrid::bcEssential), 1800.0, Qt::EditRole);
    g.setData(g.index(g.RowOfID(21), TRetireBudgetGrid::bcEssential), 700.0, Qt::EditRole);
    BudgetConfig().DisplayNoteOption = bnvAlways;
    page.FocusBudgetRow(g.RowOfID(21));
    TBudgetOptionsPanel& p = page.BudgetPanel();
    Pick(p.OwnerCombo(), rboClient);
    Pick(p.FrequencyCombo(), rbifCustomized);
    p.CustomEnd()->click();
    p.Note()->setPlainText(QStringLiteral("Farmers market in summer"));
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/RetireBudget-Panel.png")));
    page.PopupBudgetMenu();
    QApplication::processEvents();
    EXPECT_TRUE(page.BudgetMenu()->grab().save(dir + QStringLiteral("/RetireBudget-Menu.png")));
    page.BudgetMenu()->close();
    w.CancelDataChanges();
}
