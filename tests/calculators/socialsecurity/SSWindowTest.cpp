#include "SSWindowHost.h"
#include "ui/framework/ZARQSidePanels.h"

#include "foundation/settings/DefaultSetup.h"
#include "foundation/types/MemIniFile.h"
#include "model/socialsecurity/SocialSecurityConsts.h"

#include <QDateEdit>
#include <QAction>
#include <QLocale>
#include <QDir>
#include <QSet>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QMenu>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QHeaderView>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>

namespace {

QWidget* Child(QWidget& aPage, const char* aName)
{
    QWidget* w = aPage.findChild<QWidget*>(QString::fromLatin1(aName));
    EXPECT_NE(w, nullptr) << aName;
    return w;
}

bool Shown(QWidget& aPage, const char* aName)
{
    QWidget* w = Child(aPage, aName);
    return w && !w->isHidden();
}

void ChooseMethod(TfrmSSPersonBase& aPage, TSSBenefitMethod aMethod)
{
    auto* box = aPage.findChild<QComboBox*>(QStringLiteral("dbicbBenefitMethod"));
    box->setCurrentIndex(box->findData(int(aMethod)));
    emit box->activated(box->currentIndex());
}

} // namespace

TEST_F(SSWindowTest, PagesFollowTheRegistryAndTheSpouseTabFollowsIncludeSpouse)
{
    StoreInputs();
    TfrmSocialSecurityCalc& body = Open();
    QStringList titles;
    for (int i = 0; i < body.Tabs()->count(); ++i)
        titles << body.Tabs()->tabText(i);
    EXPECT_EQ(titles, (QStringList{"Pat", "Sam", "Select Scenarios", "Scenario Compare", "Disclosure"}));
    EXPECT_TRUE(body.Tabs()->isTabEnabled(1));
    EXPECT_FALSE(body.Tabs()->isTabEnabled(3)) << "nothing to compare before picks";

    auto& client = Page<TfrmSSClient>();
    client.dbchkIncludeSpouseSS->click();
    EXPECT_FALSE(body.Data().IncludeSpouse());
    EXPECT_FALSE(body.Tabs()->isTabEnabled(1)) << "the spouse tab is kept but disabled";
    EXPECT_TRUE(Shown(client, "lgExSpouse"));
    EXPECT_TRUE(Shown(client, "lgWidow"));
    client.dbchkIncludeSpouseSS->click();
    EXPECT_TRUE(body.Tabs()->isTabEnabled(1));
    EXPECT_FALSE(Shown(client, "lgExSpouse"));
}

TEST_F(SSWindowTest, PersonPagesShowTheEditorsOfTheBenefitMethod)
{
    StoreInputs();
    Open();
    auto& spouse = Page<TfrmSSSpouse>();
    struct TCase
    {
        TSSBenefitMethod Method;
        bool Current, Estimate, Pay, Calculated, Earnings;
    };
    const TCase cases[] = {
        {ssbmProjectedValue, false, true, true, true, false},
        {ssbmHistoricalIncome, false, false, false, true, true},
        {ssbmMonthlyIncome, true, false, false, false, false},
        {ssbmNone, false, false, false, false, false},
    };
    for (const TCase& c : cases) {
        ChooseMethod(spouse, c.Method);
        spouse.UpdateControls();
        SCOPED_TRACE(int(c.Method));
        EXPECT_EQ(Shown(spouse, "dbcurSSCurrBenefit"), c.Current);
        EXPECT_EQ(Shown(spouse, "dbcurSSIncomeFRA"), c.Estimate);
        EXPECT_EQ(Shown(spouse, "dbcurIncome"), c.Pay);
        EXPECT_EQ(Shown(spouse, "lgCalculated"), c.Calculated);
        EXPECT_EQ(Shown(spouse, "lgEarnings"), c.Earnings);
        EXPECT_EQ(Body->Data().Spouse().BenefitMethod(), c.Method) << "the model follows the editor";
        // The windfall box goes with the calculated benefits; the offset is always offered.
        EXPECT_EQ(Shown(spouse, "dbchkSubjectToWEP"), c.Calculated);
        EXPECT_TRUE(Shown(spouse, "dbchkSubjectToGPO"));
        EXPECT_EQ(spouse.findChild<QGroupBox*>(QStringLiteral("lgWEPGPO"))->title(),
                  c.Calculated ? QStringLiteral("WEP && GPO Options") : QStringLiteral("GPO Options"));
    }
}

TEST_F(SSWindowTest, PensionOffsetAndWindfallInputsAreKeptButReduceNoBenefitFrom2024)
{
    StoreInputs();
    TfrmSocialSecurityCalc& body = Open();
    auto& client = Page<TfrmSSClient>();
    client.UpdateControls();
    EXPECT_FALSE(Shown(client, "lgPension")) << "no pension without either box";
    EXPECT_FALSE(Shown(client, "dbcmbWEPYears"));
    const Currency pia = body.Data().Client().PIA();
    ASSERT_GT(pia, Currency());

    // Ticked as the user does: the years and the pension appear.
    client.findChild<QCheckBox*>(QStringLiteral("dbchkSubjectToWEP"))->click();
    EXPECT_TRUE(Shown(client, "dbcmbWEPYears"));
    EXPECT_TRUE(Shown(client, "lgPension"));
    EXPECT_FALSE(Shown(client, "dbchkPensionCompound")) << "no increase, nothing to compound";
    client.findChild<QComboBox*>(QStringLiteral("dbcmbWEPYears"))->setCurrentIndex(client.findChild<QComboBox*>(QStringLiteral("dbcmbWEPYears"))->findData(22));
    emit client.findChild<QComboBox*>(QStringLiteral("dbcmbWEPYears"))->activated(client.findChild<QComboBox*>(QStringLiteral("dbcmbWEPYears"))->currentIndex());
    client.findChild<QCheckBox*>(QStringLiteral("dbchkSubjectToGPO"))->click();
    client.findChild<QSpinBox*>(QStringLiteral("dbspnPensionAge"))->setValue(58);
    emit client.findChild<QSpinBox*>(QStringLiteral("dbspnPensionAge"))->editingFinished();
    client.findChild<QDoubleSpinBox*>(QStringLiteral("dbcurPensionValue"))->setValue(1850);
    emit client.findChild<QDoubleSpinBox*>(QStringLiteral("dbcurPensionValue"))->editingFinished();
    client.findChild<QDoubleSpinBox*>(QStringLiteral("dbcurPensionCOLA"))->setValue(2.5);
    EXPECT_TRUE(Shown(client, "dbchkPensionCompound"));
    client.findChild<QCheckBox*>(QStringLiteral("dbchkPensionCompound"))->click();
    const TSSPerson& p = body.Data().Client();
    EXPECT_TRUE(p.SubjectToWEP());
    EXPECT_EQ(p.WEPYears(), 22);
    EXPECT_TRUE(p.Pension().SubjectToGPO());
    EXPECT_EQ(p.Pension().StoredIncome(), Currency(1850));
    EXPECT_DOUBLE_EQ(p.Pension().AnnualIncrease(), 0.025);
    // Social Security Fairness Act (Pub. L. 118-273): no reduction of benefits payable after December 2023.
    body.Data().CalcPersons();
    EXPECT_EQ(body.Data().Client().PIA(), pia) << "the windfall elimination no longer reduces the PIA";

    ASSERT_TRUE(body.SaveClient());
    Open();
    auto& again = Page<TfrmSSClient>();
    EXPECT_TRUE(again.findChild<QCheckBox*>(QStringLiteral("dbchkSubjectToWEP"))->isChecked());
    EXPECT_TRUE(again.findChild<QCheckBox*>(QStringLiteral("dbchkSubjectToGPO"))->isChecked());
    EXPECT_EQ(again.findChild<QComboBox*>(QStringLiteral("dbcmbWEPYears"))->currentData().toInt(), 22);
    EXPECT_EQ(again.findChild<QSpinBox*>(QStringLiteral("dbspnPensionAge"))->value(), 58);
    EXPECT_DOUBLE_EQ(again.findChild<QDoubleSpinBox*>(QStringLiteral("dbcurPensionValue"))->value(), 1850);
    EXPECT_DOUBLE_EQ(again.findChild<QDoubleSpinBox*>(QStringLiteral("dbcurPensionCOLA"))->value(), 2.5);
    EXPECT_TRUE(again.findChild<QCheckBox*>(QStringLiteral("dbchkPensionCompound"))->isChecked());
    EXPECT_FALSE(Page<TfrmSSSpouse>().findChild<QCheckBox*>(QStringLiteral("dbchkSubjectToGPO"))->isChecked()) << "the spouse's inputs are the spouse's own";
}

TEST_F(SSWindowTest, StoredEarningsAreReadCheckedAndAClearedCellGoesAtTheNextSave)
{
    StoreInputs(QStringLiteral("[Client_EEEarnings]\n1985=30000\n1899=5\nabc=7\n1990=-5\n2200=1\n1991=40000.5\n"
                               "[SSInput]\nClientEarningsStartYear=1985\nClientEarningsEndYear=2024\n"));
    Open();
    auto& client = Page<TfrmSSClient>();
    EXPECT_EQ(client.Earnings(), (std::map<int, Currency>{{1985, Currency(30000)}, {1991, Currency(40000.5)}}));
    ChooseMethod(client, ssbmHistoricalIncome);
    client.RebuildEarningsGrid();
    QTableWidget* grid = client.EarningsGrid();
    ASSERT_EQ(grid->rowCount(), 2024 - 1985 + 1);
    EXPECT_EQ(grid->item(0, 0)->text(), "1985");
    EXPECT_EQ(grid->item(0, 3)->text(), "30000.00");
    EXPECT_EQ(grid->item(0, 1)->text(), "$39,600") << "the year's maximum taxable earnings";
    EXPECT_TRUE(grid->item(1, 3)->text().isEmpty()) << "1986 was never entered";
    EXPECT_FALSE(grid->item(1, 3)->data(Qt::UserRole + 1).toString().isEmpty()) << "it shows the projected amount";

    grid->item(0, 3)->setText(QString());
    Spin(260);
    ASSERT_TRUE(Body->SaveClient());
    const QString stored = StoredData();
    EXPECT_FALSE(stored.contains(QStringLiteral("1985="))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("1991=40000.5"))) << stored.toStdString();

    Open();
    auto& again = Page<TfrmSSClient>();
    EXPECT_EQ(again.Earnings().count(1985), 0U);
    again.RebuildEarningsGrid();
    EXPECT_TRUE(again.EarningsGrid()->item(0, 3)->text().isEmpty());
    EXPECT_FALSE(again.EarningsGrid()->item(0, 3)->data(Qt::UserRole + 1).toString().isEmpty());
    EXPECT_EQ(TfrmSSPersonBase::EarningsNote(), QStringLiteral("Max Earnings are projected past %1 at 3.31% per year.").arg(SocialSecurityConsts::SSLastTableYear()));
}

TEST_F(SSWindowTest, TheEarningsMenuShowsTheColumnsAndMarksYearsShortOfSubstantialEarnings)
{
    StoreInputs(QStringLiteral("[Client_EEEarnings]\n1985=1000\n1986=250000\n"
                               "[SSInput]\nClientEarningsStartYear=1985\nClientEarningsEndYear=2024\n"));
    Open();
    auto& client = Page<TfrmSSClient>();
    ChooseMethod(client, ssbmHistoricalIncome);
    auto* wep = client.findChild<QCheckBox*>(QStringLiteral("dbchkSubjectToWEP"));
    QTableWidget* grid = client.EarningsGrid();
    ASSERT_TRUE(grid->isColumnHidden(2)) << "off by default";

    QMenu* menu = client.EarningsMenu();
    const QList<QAction*> buttons = menu->actions();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), "Show Max. Earnings Column");
    EXPECT_EQ(buttons[1]->text(), "Show Substantial Earnings Column");
    EXPECT_TRUE(buttons[0]->isChecked());
    buttons[1]->trigger();
    EXPECT_TRUE(Settings().ShowGridSubstantialEarnings) << "the choice is kept in the settings";
    EXPECT_TRUE(grid->isColumnHidden(2)) << "substantial earnings need the windfall box ticked";
    wep->click();
    EXPECT_FALSE(grid->isColumnHidden(2));
    EXPECT_TRUE(client.EarningsMenu()->actions()[1]->isChecked());
    client.EarningsMenu()->actions()[0]->trigger();
    EXPECT_FALSE(Settings().ShowGridMaxEarnings);
    EXPECT_TRUE(grid->isColumnHidden(1));
    wep->click();
    EXPECT_FALSE(client.EarningsMenu()->actions()[1]->isChecked()) << "the button is only down while the box is ticked";

    client.RebuildEarningsGrid();
    EXPECT_TRUE(grid->item(0, 2)->font().bold()) << "1985: $1,000 entered is short of substantial earnings";
    EXPECT_FALSE(grid->item(1, 2)->font().bold()) << "1986: $250,000 entered is above them";
}

TEST_F(SSWindowTest, AnUnsetAnnualIncreaseStartsFromTheDefaultRaise)
{
    Config().Get<TDefaultSetup>(QStringLiteral("Default")).Raises = 3.5;
    Persons.Records[csClient].Raises = 1.25;
    StoreInputs(QStringLiteral("[SSInput]\nSpouseEarningsInc=2\n"));
    Open();
    EXPECT_DOUBLE_EQ(Page<TfrmSSClient>().findChild<QDoubleSpinBox*>(QStringLiteral("dbcurSSEarningsInc"))->value(), 3.5);
    EXPECT_DOUBLE_EQ(Page<TfrmSSSpouse>().findChild<QDoubleSpinBox*>(QStringLiteral("dbcurSSEarningsInc"))->value(), 2);
}

TEST_F(SSWindowTest, TheWindowAndItsPagesCarryTheirHelpContexts)
{
    StoreInputs();
    TfrmSocialSecurityCalc& body = Open();
    EXPECT_EQ(body.property("HelpContext").toInt(), 79100);
    EXPECT_EQ(Page<TfrmSSClient>().property("HelpContext").toInt(), 79225);
    EXPECT_EQ(Page<TfrmSSSpouse>().property("HelpContext").toInt(), 79225);
    EXPECT_EQ(Page<TfrmSSCalcScenarios>().property("HelpContext").toInt(), 79300);
    EXPECT_EQ(Page<TfrmSSCalcCompare>().property("HelpContext").toInt(), 79400);
}

TEST_F(SSWindowTest, ABurstOfEditsIsSavedOnceAndAnEditComesBackAfterReopening)
{
    StoreInputs();
    TfrmSocialSecurityCalc& body = Open();
    const int before = body.SaveCount();
    auto& client = Page<TfrmSSClient>();
    auto* life = client.findChild<QDoubleSpinBox*>(QStringLiteral("dbspnLifeExpectAge"));
    for (int age : {85, 86, 87}) {
        life->setValue(age);
        emit life->editingFinished();
    }
    EXPECT_TRUE(body.GetHasDataChanged());
    Spin(300);
    EXPECT_EQ(body.SaveCount(), before + 1);
    EXPECT_FALSE(body.GetHasDataChanged());

    Open();
    EXPECT_EQ(Body->Data().Client().LifeExpectAge(), 87);
    EXPECT_EQ(Page<TfrmSSClient>().findChild<QDoubleSpinBox*>(QStringLiteral("dbspnLifeExpectAge"))->value(), 87);
}

// A person record without a date of birth: the page calculates with a day of
// its own, and writes the person's pay back without any date until the
// adviser enters one.
TEST_F(SSWindowTest, AMissingBirthDateIsWrittenBackOnlyOnceEntered)
{
    StoreInputs();
    Record.ClientDOB = 0; // the master data reads a missing date as day 0
    Persons.Records[csClient].DOB = 0;
    Open();
    auto& client = Page<TfrmSSClient>();
    auto* dob = client.findChild<QDateEdit*>(QStringLiteral("dbdteDOB"));
    EXPECT_EQ(dob->date(), QDate(1960, 1, 1));
    auto* pay = client.findChild<QDoubleSpinBox*>(QStringLiteral("dbcurIncome"));
    pay->setValue(4000);
    emit pay->editingFinished();
    Spin(300);
    EXPECT_GT(Persons.Writes, 0);
    EXPECT_EQ(Persons.Records[csClient].PaycheckValue, Currency(4000));
    EXPECT_EQ(Persons.Records[csClient].DOB, 0);

    dob->setDate(QDate(1958, 4, 2));
    emit dob->editingFinished();
    Spin(300);
    EXPECT_EQ(Persons.Records[csClient].DOB, SSWDate(1958, 4, 2));
}

TEST_F(SSWindowTest, SelectScenariosRunsInTheBackgroundAndListsTheScenarios)
{
    StoreInputs();
    TfrmSocialSecurityCalc& body = Open();
    body.Tabs()->setCurrentIndex(TabOf(&TfrmSSCalcScenarios::Class()));
    auto& page = Page<TfrmSSCalcScenarios>();
    EXPECT_TRUE(page.ShowingProgress());
    EXPECT_TRUE(page.Polling());
    EXPECT_EQ(page.ProgressCaption(), "Generating scenarios...");
    RunScenarios();
    const int n = body.Calcs().GeneratedScenarios().Count();
    ASSERT_GT(n, 0);
    EXPECT_EQ(page.ScenarioList()->rowCount(), n);
    EXPECT_EQ(page.AllScenariosCaption(), QStringLiteral("Scenarios Available For Selection (%1 Total)").arg(n));
    EXPECT_EQ(page.CompareCaption(), "Scenarios To Compare - 0 Selected (5 Max)");
    ASSERT_NE(page.ActiveScenario(), nullptr) << "the best scenario is on display";
    EXPECT_EQ(page.ActiveScenario(), body.Calcs().GeneratedScenarios().HighestIncome()) << "the list is sorted on lifetime income";
    const TframeScenarioGrid& grid = *page.DetailGrid();
    const TSSScenario& shown = *page.ActiveScenario();
    EXPECT_NEAR(grid.FooterSum(csClient), shown.Client().TotalIncome(), 0.005);
    EXPECT_NEAR(grid.FooterSum(csSpouse), shown.Spouse().TotalIncome(), 0.005);
}

// A monthly couple has thousands of scenarios: the page builds those of the
// rows it shows, the best and the picks, and the others when they come into view.
TEST_F(SSWindowTest, TheListBuildsTheScenariosOfTheRowsItShows)
{
    StoreInputs();
    Settings().ScenarioFrequency = sfMonthly;
    TfrmSocialSecurityCalc& body = Open();
    body.show();
    TfrmSSCalcScenarios& page = RunScenarios();
    QCoreApplication::processEvents();
    const TSSGenScenarios& rows = body.Calcs().GeneratedScenarios();
    ASSERT_TRUE(rows.FromRecords());
    const int n = rows.Count();
    ASSERT_GT(n, 2000);
    const auto built = [&rows]() {
        int count = 0;
        for (int i = 0; i < rows.Count(); ++i)
            count += rows.Built(i) != nullptr;
        return count;
    };
    EXPECT_LT(built(), 100);
    EXPECT_EQ(page.ScenarioList()->rowCount(), n);
    ASSERT_NE(page.ActiveScenario(), nullptr);
    EXPECT_EQ(page.ActiveScenario(), rows.HighestIncome());

    // The lowest lifetime income sorts last; scrolled to, its row is built and shown as its scenario.
    auto* view = page.findChild<QTableView*>(QStringLiteral("gtvScenarios"));
    ASSERT_NE(view, nullptr);
    view->scrollToBottom();
    QCoreApplication::processEvents();
    const QModelIndex last = view->model()->index(n - 1, TSSScenarioListModel::colClientActions);
    const int row = view->model()->data(view->model()->index(n - 1, TSSScenarioListModel::colIndex), Qt::UserRole).toInt();
    ASSERT_NE(rows.Built(row), nullptr);
    EXPECT_FALSE(view->model()->data(last).toString().isEmpty());
    double lowest = rows.Record(0).Lifetime;
    for (int i = 0; i < n; ++i)
        lowest = std::min(lowest, rows.Record(i).Lifetime);
    EXPECT_EQ(rows.Built(row)->LifetimeIncome(), lowest);
    EXPECT_LT(built(), 200);
}

TEST_F(SSWindowTest, CancelStopsTheRunAndLeavesThePageUsable)
{
    StoreInputs();
    Settings().ScenarioFrequency = sfMonthly;
    TfrmSocialSecurityCalc& body = Open();
    body.Tabs()->setCurrentIndex(TabOf(&TfrmSSCalcScenarios::Class()));
    auto& page = Page<TfrmSSCalcScenarios>();
    ASSERT_TRUE(page.ShowingProgress());
    page.CancelButton()->click();
    EXPECT_FALSE(page.ShowingProgress());
    EXPECT_FALSE(body.Calcs().Calculating());
    EXPECT_EQ(page.ScenarioList()->rowCount(), 0);
    EXPECT_TRUE(page.ErrorText().contains(QStringLiteral("stopped")));
    EXPECT_TRUE(body.SaveClient()) << "a save after a stop stores the inputs";
}

TEST_F(SSWindowTest, PickingScenariosForComparison)
{
    StoreInputs();
    TfrmSocialSecurityCalc& body = Open();
    auto& page = RunScenarios();
    QStringList warnings;
    page.OnWarning = [&warnings](const QString& aText) { warnings << aText; };
    ASSERT_GE(page.ScenarioList()->rowCount(), 7);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(page.SetCompare(i, true));
    QCoreApplication::processEvents();
    EXPECT_EQ(page.CompareList()->rowCount(), 5);
    EXPECT_EQ(body.Calcs().SavedScenarios().Count(), 5);
    EXPECT_FALSE(page.SetCompare(5, true)) << "a sixth is refused";
    EXPECT_EQ(warnings, QStringList{"Only 5 scenarios can be selected for comparison."});
    EXPECT_FALSE(page.ScenarioList()->Checked(5));
    page.UpdateQuickSelectMenu();
    EXPECT_FALSE(page.QuickSelectAction(qstEarliest)->isEnabled() && !page.QuickSelectAction(qstEarliest)->isChecked())
        << "entries that would pass five are disabled";

    TSSScenario& third = body.Calcs().GeneratedScenarios().Items(2);
    third.TagName = QStringLiteral("Scenario 12");
    TSSScenario& fourth = body.Calcs().GeneratedScenarios().Items(3);
    fourth.TagName = QStringLiteral("My Scenario Choice");
    EXPECT_TRUE(page.SetCompare(2, false));
    EXPECT_TRUE(page.SetCompare(3, false));
    QCoreApplication::processEvents();
    EXPECT_EQ(page.CompareList()->rowCount(), 3);
    EXPECT_EQ(third.ID, -1);
    EXPECT_TRUE(third.TagName.isEmpty()) << "a numbered tag name goes with the pick";
    EXPECT_EQ(fourth.TagName, "My Scenario Choice") << "a name of the adviser's stays";
    EXPECT_TRUE(page.SetCompare(2, true));
    EXPECT_TRUE(page.SetCompare(2, false) && page.SetCompare(2, true));
    QCoreApplication::processEvents();
    EXPECT_EQ(page.CompareList()->rowCount(), 4) << "checked again it is appended once";

    page.ClearComparisons();
    QCoreApplication::processEvents();
    EXPECT_EQ(page.CompareList()->rowCount(), 0);
    EXPECT_EQ(body.Calcs().SavedScenarios().Count(), 0);
}

// Grouped by a start age the scenarios fall under one collapsed row per age;
// a box ticked in a group picks the scenario for comparison.
TEST_F(SSWindowTest, GroupByAgePutsTheScenariosUnderTheirStartAge)
{
    StoreInputs();
    TfrmSocialSecurityCalc& body = Open();
    auto& page = RunScenarios();
    QComboBox* by = page.GroupByBox();
    QTreeWidget* tree = page.GroupView();
    const QStringList choices{by->itemText(0), by->itemText(1), by->itemText(2)};
    EXPECT_EQ(choices, (QStringList{"None", "Client Age", "Spouse Age"})) << "the spouse is included";
    EXPECT_TRUE(tree->isHidden());
    const TSSGenScenarios& list = body.Calcs().GeneratedScenarios();
    for (const auto& [choice, spouse] : {std::pair{1, false}, std::pair{2, true}}) {
        by->setCurrentIndex(by->findData(choice));
        ASSERT_FALSE(tree->isHidden());
        QMap<int, int> expected;
        std::map<int, std::pair<double, double>> range;
        for (int i = 0; i < list.Count(); ++i) {
            const TSSScenario& s = list.Items(i);
            const int age = int(spouse ? s.Spouse().IncomeStartAge() : s.Client().IncomeStartAge());
            ++expected[age];
            auto& [least, most] = range.try_emplace(age, s.LifetimeIncome(), s.LifetimeIncome()).first->second;
            least = std::min(least, s.LifetimeIncome());
            most = std::max(most, s.LifetimeIncome());
        }
        ASSERT_EQ(tree->topLevelItemCount(), expected.size());
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const auto dollars = [&us](double aValue) { return QStringLiteral("$") + us.toString(std::llround(aValue)); };
        int g = 0;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it, ++g) {
            QTreeWidgetItem* group = tree->topLevelItem(g);
            EXPECT_EQ(group->text(0), QStringLiteral("%1: %2").arg(spouse ? "Spouse Age" : "Client Age").arg(it.key()));
            EXPECT_EQ(group->data(0, SSGroupCountRole).toString(), QStringLiteral("Scenarios: %1").arg(it.value()));
            EXPECT_EQ(group->data(0, SSGroupRangeRole).toString(),
                      QStringLiteral("Range: %1 - %2").arg(dollars(range[it.key()].first), dollars(range[it.key()].second)));
            EXPECT_EQ(group->childCount(), it.value());
            EXPECT_FALSE(group->isExpanded());
        }
        EXPECT_TRUE(tree->header()->isHidden()) << "headers only with a group open";
    }
    QTreeWidgetItem* group = tree->topLevelItem(0);
    group->setExpanded(true);
    EXPECT_FALSE(tree->header()->isHidden());
    QTreeWidgetItem* first = group->child(0);
    const int row = first->data(0, Qt::UserRole).toInt();
    tree->setCurrentItem(first);
    EXPECT_EQ(page.ActiveScenario(), &list.Items(row)) << "choosing a grouped row shows that scenario";
    int compare = -1;
    for (int c = 0; c < tree->columnCount(); ++c)
        if (first->flags() & Qt::ItemIsUserCheckable && first->data(c, Qt::CheckStateRole).isValid())
            compare = c;
    ASSERT_GE(compare, 0);
    first->setCheckState(compare, Qt::Checked);
    QCoreApplication::processEvents();
    EXPECT_TRUE(page.ScenarioList()->Checked(row));
    EXPECT_EQ(page.CompareList()->rowCount(), 1);
    page.ClearComparisons();
    QCoreApplication::processEvents();
    EXPECT_EQ(first->checkState(compare), Qt::Unchecked) << "a pick cleared elsewhere clears the box";
    group->setExpanded(false);
    EXPECT_TRUE(tree->header()->isHidden());
    by->setCurrentIndex(by->findData(0));
    EXPECT_TRUE(tree->isHidden());
}

TEST_F(SSWindowTest, QuickAndInstantSelectsPickTheirScenario)
{
    StoreInputs();
    TfrmSocialSecurityCalc& body = Open();
    auto& page = RunScenarios();
    const TSSQuickSelectBase* highest = body.Calcs().QuickSelectManager().GetQuickSelectByType(qstHighest);
    ASSERT_NE(highest, nullptr);
    ASSERT_GE(highest->Tag, 0);
    page.UpdateQuickSelectMenu();
    QAction* entry = page.QuickSelectAction(qstHighest);
    ASSERT_TRUE(entry->isEnabled());
    entry->setChecked(true);
    emit entry->triggered(true);
    EXPECT_TRUE(page.ScenarioList()->Checked(highest->Tag));
    EXPECT_EQ(page.CompareList()->rowCount(), 1);
    EXPECT_FALSE(page.QuickSelectAction(qstClientFRA)->isVisible()) << "a couple is offered the couple's FRA entry";
    EXPECT_TRUE(page.QuickSelectAction(qstClientSpouseFRA)->isVisible());
    EXPECT_FALSE(page.QuickSelectAction(qstHighestReal)->isVisible()) << "only with the time-value method";

    // Instant selects apply after the next run, in the order they were ticked.
    page.InstantSelectBox(qstLatest)->setChecked(true);
    page.InstantSelectBox(qstEarliest)->setChecked(true);
    page.InstantSelectBox(qstHighest)->setChecked(true);
    EXPECT_EQ(page.InstantSelects(), (QList<int>{qstLatest, qstEarliest, qstHighest}));
    page.FlagCalcChanged();
    body.Tabs()->setCurrentIndex(0);
    RunScenarios();
    const auto picked = [&](TSSQuickSelectType aType) {
        const TSSQuickSelectBase* q = body.Calcs().QuickSelectManager().GetQuickSelectByType(aType);
        return q && q->Tag >= 0 && page.ScenarioList()->Checked(q->Tag);
    };
    EXPECT_TRUE(picked(qstLatest));
    EXPECT_TRUE(picked(qstEarliest));
    EXPECT_TRUE(picked(qstHighest));
    QSet<int> tags;
    for (TSSQuickSelectType t : {qstLatest, qstEarliest, qstHighest})
        tags << body.Calcs().QuickSelectManager().GetQuickSelectByType(t)->Tag;
    EXPECT_EQ(page.CompareList()->rowCount(), tags.size()) << "a scenario two selects name is added once";

    EXPECT_FALSE(page.InstantSelectBox(qstClientFRA)->isEnabled()) << "the single client's entry is off for a couple";
    Page<TfrmSSClient>().dbchkIncludeSpouseSS->click();
    body.Tabs()->setCurrentIndex(TabOf(&TfrmSSCalcScenarios::Class()));
    EXPECT_TRUE(page.InstantSelectBox(qstClientFRA)->isEnabled());
    EXPECT_FALSE(page.InstantSelectBox(qstEarlyClientLateSpouse)->isEnabled());
}

TEST_F(SSWindowTest, PicksAndPageSettingsComeBackAfterReopening)
{
    StoreInputs();
    TfrmSocialSecurityCalc& body = Open();
    body.show();   // side-panel settings are read on a page's first show and written only after it
    auto& page = RunScenarios();
    for (int i = 0; i < 3; ++i)
        page.SetCompare(i, true);
    page.InstantSelectBox(qstHighest)->setChecked(true);
    page.InstantSelectBox(qstEarliest)->setChecked(true);
    // The side panels: one auto-hidden to its tab at the edge, as the user pins it off.
    auto* panels = page.findChild<TZARQSidePanels*>(QStringLiteral("dstMain"));
    ASSERT_NE(panels, nullptr);
    TZARQSidePanel* display = panels->PanelByName(QStringLiteral("dpnlDisplayOptions"));
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(panels->PanelAutoHide(display)) << "pinned beside the page at first";
    display->PinButton()->click();
    ASSERT_TRUE(panels->PanelAutoHide(display));
    ASSERT_TRUE(body.SaveClient());
    Body.reset();
    EXPECT_TRUE(Config().INIFile().ReadBool(QStringLiteral("TfrmSSCalcScenarios_dpnlDisplayOptions"), QStringLiteral("AutoHide"), false));
    EXPECT_EQ(Config().INIFile().ReadString(QStringLiteral("TfrmSSCalcScenarios"), QStringLiteral("InstantSelects"), QString()),
              QStringLiteral("%1,%2").arg(int(qstHighest)).arg(int(qstEarliest)));

    Open();
    Body->show();
    EXPECT_EQ(Body->Calcs().SavedScenarios().Count(), 3) << "the picks were stored with the client";
    auto& again = RunScenarios();
    EXPECT_EQ(again.InstantSelects(), (QList<int>{qstHighest, qstEarliest}));
    EXPECT_GE(again.CompareList()->rowCount(), 3) << "stored picks come back checked";
    EXPECT_TRUE(Body->Tabs()->isTabEnabled(TabOf(&TfrmSSCalcCompare::Class())));
    auto* panels2 = again.findChild<TZARQSidePanels*>(QStringLiteral("dstMain"));
    ASSERT_NE(panels2, nullptr);
    EXPECT_TRUE(panels2->PanelAutoHide(panels2->PanelByName(QStringLiteral("dpnlDisplayOptions"))));
    EXPECT_TRUE(panels2->PanelVisible(panels2->PanelByName(QStringLiteral("dpnlInstantSelect"))));
}

TEST(SSMonthlyGrid, FifteenMonthsFromJanuaryToMarchOfTheNextYear)
{
    Clock::TFixedClock clock{SSWDate(2026, 12, 15)};
    TSocialSecurityData data;
    SSWCouple(data);
    data.SetIncludeSpouse(false);
    TSSScenario scenario(&data, 0, 0);
    double total = 0;
    for (TDateTime d = SSWDate(2027, 1, 1); d <= SSWDate(2028, 3, 1); d = FirstDayOfNextMonth(d)) {
        scenario.Client().RawIncomes().Add(d, ssaFile, 1000 + DateTime::MonthOf(d));
        total += 1000 + DateTime::MonthOf(d);
    }
    TframeScenarioGrid grid(nullptr);
    grid.UpdateControls(&scenario, &data);
    ASSERT_EQ(grid.Grid()->rowCount(), 15);
    EXPECT_EQ(grid.Grid()->item(14, 0)->text(), "Mar 2028");
    ASSERT_NE(grid.Grid()->item(14, 2), nullptr) << "the last month is filled";
    EXPECT_EQ(grid.Grid()->item(14, 2)->text(), "$1,003");
    EXPECT_DOUBLE_EQ(grid.FooterSum(csClient), total);
    EXPECT_DOUBLE_EQ(grid.FooterSum(csClient), scenario.Client().TotalIncome());
    EXPECT_TRUE(grid.Grid()->isColumnHidden(3)) << "no spouse band for a single client";
}

// The window's pages for a look; skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(SSWindowTest, Screenshots)
{
    const QString dir = QString::fromLocal8Bit(qgetenv("ZARQ_SCREENSHOT_DIR"));
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR is not set";
    QDir().mkpath(dir);
    StoreInputs();
    TfrmSocialSecurityCalc& body = Open();
    body.resize(1500, 900);
    body.show();
    Spin(300);
    body.grab().save(dir + "/ss-client.png");
    auto& client = Page<TfrmSSClient>();
    ChooseMethod(client, ssbmHistoricalIncome);
    Spin(300);
    body.grab().save(dir + "/ss-client-historical.png");
    ChooseMethod(client, ssbmProjectedValue);
    body.Tabs()->setCurrentIndex(TabOf(&TfrmSSCalcScenarios::Class()));
    Spin(60);
    body.grab().save(dir + "/ss-progress.png");
    auto& page = RunScenarios();
    page.OnWarning = [](const QString&) {};
    for (int i = 0; i < 5; ++i)
        page.SetCompare(i, true);
    Spin(300);
    body.grab().save(dir + "/ss-scenarios.png");
    page.GroupByBox()->setCurrentIndex(1);
    page.GroupView()->topLevelItem(0)->setExpanded(true);
    Spin(200);
    body.grab().save(dir + "/ss-scenarios-grouped.png");
    page.GroupByBox()->setCurrentIndex(0);
    body.Tabs()->setCurrentIndex(TabOf(&TfrmSSCalcCompare::Class()));
    Spin(400);
    body.grab().save(dir + "/ss-compare-chart.png");
    auto& compare = Page<TfrmSSCalcCompare>();
    compare.findChild<QTabWidget*>(QStringLiteral("lgCalcs"))->setCurrentIndex(1);
    Spin(300);
    body.grab().save(dir + "/ss-compare-grid.png");
    body.Tabs()->setCurrentIndex(TabOf(&TfrmSSDisclosure::Class()));
    Spin(200);
    body.grab().save(dir + "/ss-disclosure.png");
}
