#include "BatchWindowTestSupport.h"

#include "batch/filters/FilterConditions.h"
#include "batch/window/BatchGroupGroupEdit.h"
#include "batch/window/FilterForm.h"
#include "../support/ParticipantGenerator.h"
#include "../../support/RealMouse.h"

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QListWidget>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTest>
#include <QStyle>

using DateTime::EncodeDate;

namespace {

// The row of the process group a layout box stands in (-1: not in the grid).
int RowOf(QGroupBox* aGroup, QWidget* aBox)
{
    auto* grid = static_cast<QGridLayout*>(aGroup->layout());
    const int idx = grid->indexOf(aBox);
    if (idx < 0)
        return -1;
    int row = 0, col = 0, rs = 0, cs = 0;
    grid->getItemPosition(idx, &row, &col, &rs, &cs);
    return row;
}

QStringList VisibleClients(TfrmChildBatchPaycheck& w)
{
    QStringList names;
    for (int r = 0; r < w.grdClients->rowCount(); ++r)
        if (!w.grdClients->isRowHidden(r))
            names << w.grdClients->item(r, 1)->text() + QLatin1Char(' ') + w.grdClients->item(r, 2)->text();
    return names;
}

} // namespace

TEST(BatchWindowClassTest, RegistersOnceAsAnExclusiveGroupCalculator)
{
    const TCalculateFormClassInfo& info = TfrmChildBatchPaycheck::ClassInfo();
    EXPECT_EQ(info.Name, QStringLiteral("Batch Processing"));
    EXPECT_EQ(info.CalculatorOrder, 2100);
    EXPECT_EQ(info.CalcType, tctBatchProc);
    EXPECT_EQ(info.CalcGroup, tcgGroup);
    EXPECT_TRUE(info.Exclusive);
    EXPECT_FALSE(info.UsesClientID);
    RegisterBatchProcessingWindow();
    RegisterBatchProcessingWindow();
    int found = 0;
    for (TCalculateFormClass c : CalcFormClassList().List())
        found += c == &info;
    EXPECT_EQ(found, 1);
}

TEST_F(BatchWindowTest, ProcessChoiceMovesTheLayoutBoxes)
{
    auto w = Open();
    w->lrbParticipantBM->click();
    EXPECT_FALSE(w->icbContribAnalysisConfig->isVisibleTo(w.get()));
    EXPECT_TRUE(w->icbBatchGapConfigs->isVisibleTo(w.get()));
    EXPECT_EQ(RowOf(w->lgBatchProcessType, w->icbBatchGapConfigs), 3) << "beside Participant Benchmarks";
    EXPECT_FALSE(w->lcbIncludeContribAnalysisWithGap->isEnabled());

    w->lrbGapAnalysis->click();
    EXPECT_EQ(RowOf(w->lgBatchProcessType, w->icbBatchGapConfigs), 1) << "back in the gap row";
    EXPECT_TRUE(w->lcbIncludeContribAnalysisWithGap->isEnabled());
    EXPECT_FALSE(w->icbContribAnalysisConfig->isEnabled());
    EXPECT_EQ(w->GetBatchProcessType(), bptGap);

    w->lcbIncludeContribAnalysisWithGap->click();
    EXPECT_EQ(w->GetBatchProcessType(), bptGapWithPay);
    EXPECT_TRUE(w->icbContribAnalysisConfig->isEnabled());
    EXPECT_EQ(RowOf(w->lgBatchProcessType, w->icbContribAnalysisConfig), 2) << "in the check box's row";

    w->lrbContribAnalysis->click();
    EXPECT_EQ(RowOf(w->lgBatchProcessType, w->icbContribAnalysisConfig), 0);
    EXPECT_FALSE(w->icbBatchGapConfigs->isVisibleTo(w.get()));
}

// Reopened on Participant Gap, the Contribution Analysis box and its label
// stand disabled in their own row, not loose over the group's title.
TEST_F(BatchWindowTest, ReopenedOnParticipantGapTheContributionLayoutBoxStaysInItsRow)
{
    {
        auto w = Open();
        w->lrbGapAnalysis->click();
    }
    auto again = Open();
    ASSERT_EQ(again->GetBatchProcessType(), bptGap);
    EXPECT_TRUE(again->icbContribAnalysisConfig->isVisibleTo(again.get()));
    EXPECT_FALSE(again->icbContribAnalysisConfig->isEnabled());
    EXPECT_EQ(RowOf(again->lgBatchProcessType, again->icbContribAnalysisConfig), 0);
    EXPECT_EQ(RowOf(again->lgBatchProcessType, again->lblContribAnalysisConfig), 0);
    EXPECT_EQ(RowOf(again->lgBatchProcessType, again->icbBatchGapConfigs), 1);
}

TEST_F(BatchWindowTest, OptionsKeepTheirCollapseButtonOnlyAtDefaults)
{
    auto w = Open();
    w->lrbGapAnalysis->click();
    EXPECT_TRUE(w->lgOptionsCollapse->isVisibleTo(w.get()));
    w->lgOptionsCollapse->setChecked(true);
    EXPECT_FALSE(w->lgOptionsBody->isVisibleTo(w.get()));
    w->lcbIncludeSpouse->click();
    EXPECT_FALSE(w->lgOptionsCollapse->isVisibleTo(w.get()));
    EXPECT_TRUE(w->lgOptionsBody->isVisibleTo(w.get())) << "a changed option is never hidden";
    w->lcbIncludeSpouse->click();
    EXPECT_TRUE(w->lgOptionsCollapse->isVisibleTo(w.get()));

    // One client: the exclusions that only make sense for many are gone.
    w->lrbClient->click();
    EXPECT_FALSE(w->lcbIncludeNoIncome->isVisibleTo(w.get()));
    EXPECT_FALSE(w->lcbExcludeClientWithSpouse->isVisibleTo(w.get()));
    EXPECT_FALSE(w->liExcludeGapReports->isVisibleTo(w.get()));
    EXPECT_TRUE(w->lcbIncludeSpouse->isVisibleTo(w.get()));
    EXPECT_TRUE(w->icbSortOrder->isVisibleTo(w.get()));
    EXPECT_FALSE(w->lgFilter->isEnabled());
    Count(*w);
    EXPECT_EQ(w->GetListIDs(), std::vector<int>{0}) << "no client focused";
    EXPECT_EQ(w->PaycheckCount(), 0);
}

// A window shorter than its column scrolls: no option row is squeezed into
// the next one.
TEST_F(BatchWindowTest, OnAShortWindowTheOptionRowsKeepTheirHeight)
{
    auto w = Open();
    w->lrbGapAnalysis->click();
    w->lcbIncludeSpouse->click();
    w->lcbUseFilter->click();
    w->resize(1000, 520);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QApplication::processEvents();
    QWidget* previous = nullptr;
    for (QWidget* row : std::initializer_list<QWidget*>{w->icbSortOrder, w->lcbIncludeSpouse, w->lcbExcludeClientWithSpouse,
                                                        w->lcbExcludeClientWithAccount, w->liExcludeGapReports,
                                                        w->lcbIncludeNoIncome}) {
        ASSERT_TRUE(row->isVisible());
        EXPECT_GE(row->height(), row->minimumSizeHint().height()) << row->objectName().toStdString();
        if (previous) {
            const QPoint below = previous->mapTo(w->lgOptionsBody, QPoint(0, previous->height()));
            EXPECT_LE(below.y(), row->mapTo(w->lgOptionsBody, QPoint(0, 0)).y()) << "rows do not overlap";
        }
        previous = row;
    }
    auto* scroll = w->findChild<QScrollArea*>(QStringLiteral("sbxMainColumn"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible()) << "the column scrolls instead";
}

TEST_F(BatchWindowTest, EmployerFilesWithoutARaiseAreListedAndStopPrinting)
{
    const int good = AddEmployer(QStringLiteral("Good Co"));
    const int noRaise = AddEmployer(QStringLiteral("No Raise Co"), 0, 0);
    const int noRaise2 = AddEmployer(QStringLiteral("Zero Co"), 1, 0);
    const struct { const char* Last; int Employer; } people[] = {{"Ames", good}, {"Baker", noRaise}, {"Cole", noRaise2}};
    for (const auto& p : people)
        AddPaycheck(AddClient(QStringLiteral("Pat"), QString::fromLatin1(p.Last), EncodeDate(1975, 5, 5)).PersonId, p.Employer);
    auto w = Open();
    w->lrbGapAnalysis->click();
    w->lrbEmployer->click();
    w->lcbEmployer->setCurrentIndex(w->lcbEmployer->findData(good));
    Count(*w);
    EXPECT_EQ(w->lliReportCount->text(), QStringLiteral("1"));
    EXPECT_FALSE(w->lgERProblems->isVisibleTo(w.get()));
    EXPECT_TRUE(w->PrintAvailable());

    w->lcbEmployer->setCurrentIndex(w->lcbEmployer->findData(noRaise));
    Count(*w);
    EXPECT_TRUE(w->lgERProblems->isVisibleTo(w.get()));
    EXPECT_TRUE(w->lliERProblem1->text().startsWith(QStringLiteral("The data in the Employer File below")));
    EXPECT_TRUE(w->lliERProblem1->text().endsWith(
        QStringLiteral("The file does not have a properly configured raise (either the raise check number or raise value is zero).")));
    ASSERT_EQ(w->lbxERFiles->count(), 1);
    EXPECT_EQ(w->lbxERFiles->item(0)->text(), QStringLiteral("No Raise Co"));
    EXPECT_FALSE(w->PrintAvailable());
    EXPECT_FALSE(w->btnPrint->isEnabled());

    w->lrbAllPaychecks->click();
    Count(*w);
    EXPECT_EQ(w->lbxERFiles->count(), 2);
    EXPECT_TRUE(w->lliERProblem1->text().startsWith(QStringLiteral("The data in the Employer Files listed below")));
    EXPECT_TRUE(w->lliERProblem1->text().contains(QStringLiteral("The files do not have")));

    // Mended files make printing available again.
    Set(QStringLiteral("EMPLOYERINFO"), QStringLiteral("EMPLOYER_ID"), noRaise, QStringLiteral("RAISECHECKNU"), 1);
    Set(QStringLiteral("EMPLOYERINFO"), QStringLiteral("EMPLOYER_ID"), noRaise, QStringLiteral("RAISEPERCENT"), 3);
    Set(QStringLiteral("EMPLOYERINFO"), QStringLiteral("EMPLOYER_ID"), noRaise2, QStringLiteral("RAISEPERCENT"), 3);
    Count(*w);
    EXPECT_EQ(w->lbxERFiles->count(), 0);
    EXPECT_TRUE(w->PrintAvailable());
}

TEST_F(BatchWindowTest, ReportCountOfAGeneratedPopulationShowsThousandsSeparated)
{
    TParticipantGenerator gen(7);
    gen.Write(DB(), 1300);
    auto w = Open();
    w->lrbGapAnalysis->click();
    Count(*w);
    ASSERT_GE(w->PaycheckCount(), 1000);
    const QString digits = QString::number(w->PaycheckCount());
    EXPECT_EQ(w->lliReportCount->text(), digits.left(digits.size() - 3) + QLatin1Char(',') + digits.right(3));
}

TEST_F(BatchWindowTest, CombinedGroupEntriesAreFoundAgainAndDeletedToTheirFirstGroup)
{
    const int a = AddGroup(QStringLiteral("Alpha"));
    const int b = AddGroup(QStringLiteral("Beta"));
    const int c = AddGroup(QStringLiteral("Gamma"));
    auto w = Open();
    w->AddGroupedItem({c, a});
    ASSERT_EQ(w->GroupList().size(), 1u);
    EXPECT_EQ(w->GroupList()[0].ID, QStringLiteral("1000000"));
    EXPECT_EQ(w->GroupList()[0].Name, QStringLiteral("Alpha, Gamma")) << "names follow the rows, not the choice";
    w->AddGroupedItem({a, c, a});
    EXPECT_EQ(w->GroupList().size(), 1u) << "the same set makes no second entry";
    w->AddGroupedItem({b});
    EXPECT_EQ(w->GroupList().size(), 1u) << "one group is no combined entry";

    struct Case { std::vector<int> A, B; bool Same; };
    const Case cases[] = {{{1, 2}, {2, 1}, true}, {{1, 2, 2}, {1, 2}, true}, {{1}, {1, 2}, false}, {{}, {}, false}};
    for (const Case& k : cases)
        EXPECT_EQ(TfrmChildBatchPaycheck::SameGroupIds(k.A, k.B), k.Same);

    w->AddGroupedItem({a, b});
    w->LoadGroupList();
    w->lrbGroup->click();
    w->lcbGroup->setCurrentIndex(w->lcbGroup->findData(1000000));
    EXPECT_TRUE(w->FGroupDeleteBtn->isVisibleTo(w.get()));
    EXPECT_EQ(w->GetSelectedGroupIDs(), (std::vector<int>{c, a}));
    w->DeleteGroupedItem();
    EXPECT_EQ(w->lcbGroup->currentData().toInt(), c) << "the entry's first group is chosen";
    w->AddGroupedItem({b, c});
    ASSERT_EQ(w->GroupList().size(), 2u);
    EXPECT_NE(w->GroupList()[0].ID, w->GroupList()[1].ID);
    w->LoadGroupList();
    w->lcbGroup->setCurrentIndex(w->lcbGroup->findData(w->GroupList()[1].ID.toInt()));
    EXPECT_EQ(w->GetSelectedGroupIDs(), (std::vector<int>{b, c}));
}

// The SSN column hides the digits among the last four characters, as the
// other client lists do; an encrypted row shows nothing.
TEST_F(BatchWindowTest, SingleClientListFiltersByNameAndMasksTheLastFourDigitsOfTheSSN)
{
    const struct
    {
        const char* First;
        const char* Last;
        const char* SSN;
        bool Encrypted;
        const char* Shown;
    } people[] = {
        {"John", "Smith", "123-45-6789", false, "123-45-XXXX"},
        {"jane", "smalley", "987654321", false, "98765XXXX"},
        {"Mary", "Smithers", "", false, ""},
        {"Jack", "Jones", "12-34-5-67", false, "12-34-X-XX"},
        {"Ann", "Short", "12", false, "XX"},
        {"Bo", "Padded", " 111-22-3333  ", false, "111-22-XXXX"},
        {"Cy", "Locked", "444-55-6666", true, ""},
    };
    QMap<QString, QString> expected;
    for (const auto& p : people) {
        const Person person = AddClient(QString::fromLatin1(p.First), QString::fromLatin1(p.Last), EncodeDate(1970, 1, 1));
        Set(QStringLiteral("CLIENTINFO"), QStringLiteral("CLIENT_ID"), person.ClientId, QStringLiteral("SSN"),
            QString::fromLatin1(p.SSN));
        if (p.Encrypted)
            Set(QStringLiteral("CLIENTINFO"), QStringLiteral("CLIENT_ID"), person.ClientId, QStringLiteral("ENCRYPTED"),
                QStringLiteral("T"));
        expected.insert(QString::fromLatin1(p.Last), QString::fromLatin1(p.Shown));
    }
    auto w = Open();
    w->edtLastName->setText(QStringLiteral("Sm"));
    w->edtFirstName->setText(QStringLiteral("J"));
    QStringList shown = VisibleClients(*w);
    shown.sort(Qt::CaseInsensitive);
    EXPECT_EQ(shown, (QStringList{"jane smalley", "John Smith"}));
    w->edtLastName->clear();
    w->edtFirstName->clear();
    EXPECT_EQ(VisibleClients(*w).size(), 7);
    ASSERT_EQ(w->grdClients->rowCount(), 7);
    for (int r = 0; r < w->grdClients->rowCount(); ++r) {
        const QString last = w->grdClients->item(r, 2)->text();
        EXPECT_EQ(w->grdClients->item(r, 4)->text(), expected.value(last)) << last.toStdString();
    }

    w->lrbGapAnalysis->click();
    w->lrbClient->click();
    w->FocusClientRow(0);
    EXPECT_GT(w->ClientID(), 0);
    EXPECT_EQ(w->GetListIDs(), std::vector<int>{w->ClientID()});
    EXPECT_EQ(w->pueClients->text(), w->grdClients->item(0, 2)->text() + QStringLiteral(", ") + w->grdClients->item(0, 1)->text());
}

TEST_F(BatchWindowTest, ChoicesAreKeptAcrossClosingAndReopening)
{
    const int acme = AddEmployer(QStringLiteral("Acme"));
    AddEmployer(QStringLiteral("Other"));
    const int g1 = AddGroup(QStringLiteral("One"));
    const int g2 = AddGroup(QStringLiteral("Two"));
    {
        auto w = Open();
        w->lrbGapAnalysis->click();
        w->lrbEmployer->click();
        w->lcbEmployer->setCurrentIndex(w->lcbEmployer->findData(acme));
        w->AddGroupedItem({g1, g2});
        w->lcbIncludeSpouse->click();
        w->lcbExcludeClientWithGapReport->click();
        w->speMonths->setValue(9);
        w->icbSortOrder->setCurrentIndex(2);
        w->lcbUseFilter->click();
        w->FilterList().AddFilter(QStringLiteral("Retirees"));
        w->comActiveFilter->clear();
        w->UpdateControls();
        w->comActiveFilter->setCurrentText(QStringLiteral("Retirees"));
        w->PrintConfig.ReportsPerFile = 25;
    }
    auto again = Open();
    EXPECT_EQ(again->GetBatchProcessType(), bptGap);
    EXPECT_EQ(again->GetClientListType(), biltEmployer);
    EXPECT_EQ(again->GetActiveEmployerFileID(), acme);
    ASSERT_EQ(again->GroupList().size(), 1u);
    EXPECT_EQ(again->GroupList()[0].GroupIds, (std::vector<int>{g1, g2}));
    EXPECT_TRUE(again->lcbIncludeSpouse->isChecked());
    EXPECT_TRUE(again->lcbExcludeClientWithGapReport->isChecked());
    EXPECT_EQ(again->speMonths->value(), 9);
    EXPECT_EQ(again->icbSortOrder->currentIndex(), 2);
    EXPECT_TRUE(again->lcbUseFilter->isChecked());
    EXPECT_EQ(again->ActiveFilterName(), QStringLiteral("Retirees"));
    EXPECT_TRUE(again->FilterList().FilterExists(QStringLiteral("Retirees")));
    EXPECT_EQ(again->PrintConfig.ReportsPerFile, 25);
}

TEST_F(BatchWindowTest, UnreadableStoredFiltersAreNotOverwritten)
{
    Config.FBatchFilter.FFilters = QStringLiteral("not base64 XML at all");
    {
        auto w = Open();
        EXPECT_TRUE(w->FilterList().FilterExists(QStringLiteral("Default")));
        EXPECT_TRUE(w->lliFilterText->text().startsWith(QStringLiteral("The stored participant filters are not Base64 text.")))
            << w->lliFilterText->text().toStdString();
    }
    EXPECT_EQ(Config.FBatchFilter.FFilters, QStringLiteral("not base64 XML at all"));
}

// ---------------------------------------------------------------- the filter dialog

class FilterFormTest : public BatchWindowTest
{
protected:
    void SetUp() override
    {
        BatchWindowTest::SetUp();
        List.AddFilter(QStringLiteral("Default"));
        List.AddFilter(QStringLiteral("Retirees"));
    }
    std::unique_ptr<TFilterForm> Dialog(const QString& aName)
    {
        auto d = std::make_unique<TFilterForm>(List);
        d->Prompts.Ask = [this](const QString& aText, const QString&) {
            Asked << aText;
            return AnswerYes;
        };
        d->Prompts.Error = [this](const QString& aText, const QString&) { Errors << aText; };
        d->Prompts.InputName = [this](const QString&, const QString& aPrompt, QString& aValue) {
            Asked << aPrompt;
            aValue = NextName;
            return true;
        };
        d->SetEmployers({QStringLiteral("Acme"), QStringLiteral("Bolt"), QStringLiteral("Crane"), QStringLiteral("Dune")});
        d->SetActiveFilter(aName);
        return d;
    }
    TFilterList List;
    QString NextName;
};

TEST_F(FilterFormTest, SimpleIncomeBetweenIsStoredAsTwoLeavesAndShownAgain)
{
    {
        auto d = Dialog(QStringLiteral("Retirees"));
        d->chkIncomeFilter->setChecked(true);
        d->rbtnFilterIncomeBetween->setChecked(true);
        d->curFilterIncomeBetweenMin->setValue(40000);
        d->curFilterIncomeBetweenMax->setValue(60000);
        d->Accept();
    }
    TFilterManager* f = List.FilterByName(QStringLiteral("Retirees"));
    ASSERT_TRUE(f && f->RootFilter);
    auto* root = dynamic_cast<TAndOrFilter*>(f->RootFilter);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->FuncType, ftAnd);
    EXPECT_EQ(f->FilterType, ftSimple);
    ASSERT_EQ(root->Filters.size(), 2u);
    EXPECT_EQ(root->Filters[0]->ClassName(), QStringLiteral("TIncomeFilter"));
    EXPECT_DOUBLE_EQ(root->Filters[0]->Value().toDouble(), 40000);
    EXPECT_EQ(root->Filters[0]->StoredValueId(), 1);
    EXPECT_DOUBLE_EQ(root->Filters[1]->Value().toDouble(), 60000);
    EXPECT_EQ(root->Filters[1]->StoredValueId(), 0);

    auto d = Dialog(QStringLiteral("Retirees"));
    EXPECT_TRUE(d->chkIncomeFilter->isChecked());
    EXPECT_TRUE(d->rbtnFilterIncomeBetween->isChecked());
    EXPECT_DOUBLE_EQ(d->curFilterIncomeBetweenMin->value(), 40000);
    EXPECT_DOUBLE_EQ(d->curFilterIncomeBetweenMax->value(), 60000);
}

TEST_F(FilterFormTest, CheckedEmployersMakeAnOrGroupOnlyWhenThereAreSeveral)
{
    const auto employers = [this](std::initializer_list<int> aRows) {
        const QString name = QStringLiteral("Employers %1").arg(List.Count());
        List.AddFilter(name);
        auto d = Dialog(name);
        d->chkEmployerFilter->setChecked(true);
        for (int r : aRows)
            d->ccbxFilterEmployers->item(r)->setCheckState(Qt::Checked);
        d->Accept();
        return dynamic_cast<TAndOrFilter*>(List.FilterByName(name)->RootFilter);
    };
    TAndOrFilter* root = employers({0, 2, 3});
    ASSERT_TRUE(root);
    ASSERT_EQ(root->Filters.size(), 1u);
    auto* group = dynamic_cast<TAndOrFilter*>(root->Filters[0]);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->FuncType, ftOr);
    ASSERT_EQ(group->Filters.size(), 3u);
    EXPECT_EQ(group->Filters[1]->Value().toString(), QStringLiteral("Crane"));

    root = employers({1});
    ASSERT_EQ(root->Filters.size(), 1u);
    EXPECT_EQ(root->Filters[0]->ClassName(), QStringLiteral("TEmployerFilter"));
}

TEST_F(FilterFormTest, DefaultIsKeptAndDeletionIsAsked)
{
    auto d = Dialog(QStringLiteral("Default"));
    EXPECT_FALSE(d->btnDelete->isEnabled());
    EXPECT_FALSE(d->btnRename->isEnabled());
    d->btnDeleteClick();
    d->btnRenameClick();
    EXPECT_EQ(Errors, (QStringList{"Cannot delete Default filter", "Cannot rename Default filter"}));

    d->ShowNamedFilter(QStringLiteral("Retirees"));
    AnswerYes = false;
    d->btnDeleteClick();
    EXPECT_EQ(Asked.last(), QStringLiteral("Are you sure you want to delete Retirees?"));
    EXPECT_TRUE(d->WorkList().FilterExists(QStringLiteral("Retirees")));
    AnswerYes = true;
    d->btnDeleteClick();
    EXPECT_FALSE(d->WorkList().FilterExists(QStringLiteral("Retirees")));
    EXPECT_EQ(d->ActiveFilter(), QStringLiteral("Default"));
    EXPECT_TRUE(List.FilterExists(QStringLiteral("Retirees"))) << "nothing reaches the window before OK";
}

TEST_F(FilterFormTest, CancelLeavesTheWindowsListAndEmptyNamesAreRefused)
{
    auto d = Dialog(QStringLiteral("Retirees"));
    d->cbFilterList->setCurrentText(QStringLiteral("Young"));
    d->chkAgeFilter->setChecked(true);
    d->rbtnFilterAgeBelow->setChecked(true);
    d->spnFilterAgeBelow->setValue(30);
    d->btnAddClick();
    EXPECT_TRUE(d->WorkList().FilterExists(QStringLiteral("Young")));
    EXPECT_EQ(d->ActiveFilter(), QStringLiteral("Young"));
    d->reject();
    EXPECT_FALSE(List.FilterExists(QStringLiteral("Young")));

    d->cbFilterList->setCurrentText(QString());
    NextName = QStringLiteral("   ");
    d->btnAddClick();
    EXPECT_EQ(Errors.last(), QStringLiteral("A filter needs a name."));
    NextName = QStringLiteral("Young");
    d->cbFilterList->setCurrentText(QStringLiteral("Young"));
    d->btnAddClick();
    EXPECT_EQ(Errors.last(), QStringLiteral("Filter already exists"));
}

TEST_F(FilterFormTest, AnAdvancedTreeIsKeptWholeUnlessSimpleIsConfirmed)
{
    TFilterManager& tree = List.AddFilter(QStringLiteral("Names"));
    tree.FilterType = ftAdvanced;
    auto name = TFilterRegistry::Instance().CreateChecked(QStringLiteral("TNameFilter"));
    name->SetValue(QStringLiteral("Smith"));
    tree.AddFilter(std::move(name), nullptr, ftOr);
    auto income = TFilterRegistry::Instance().CreateChecked(QStringLiteral("TIncomeFilter"));
    income->SetValue(50000);
    income->SetValueId(1);
    tree.AddFilter(std::move(income), tree.RootFilter, ftOr);
    const QString before = tree.FilterText();

    auto d = Dialog(QStringLiteral("Names"));
    EXPECT_TRUE(d->IsAdvancedMode());
    EXPECT_TRUE(d->lblAdvancedText->text().contains(QStringLiteral("Smith")));
    AnswerYes = false;
    d->rbtnSimpleFilter->click();
    EXPECT_TRUE(d->IsAdvancedMode()) << "No keeps advanced mode";
    EXPECT_EQ(Asked.last(), QStringLiteral("Switching to Simple may lose some filtering functions, Continue?"));
    d->Accept();
    EXPECT_EQ(List.FilterByName(QStringLiteral("Names"))->FilterText(), before) << "the name condition survives";
}

// ---------------------------------------------------------------- the group chooser

TEST_F(BatchWindowTest, GroupChooserFiltersMovesAndDropsUnknownIds)
{
    std::vector<int> ids;
    for (const char* name : {"Abbey", "Crab", "Delta", "Echo", "Fable"})
        ids.push_back(AddGroup(QString::fromLatin1(name)));
    TfrmBatchGroupGroup dlg(DB());
    dlg.SetSelected({ids[3], 99999});
    dlg.show();
    ASSERT_EQ(dlg.lbxSelected->count(), 1);
    EXPECT_EQ(dlg.lbxUnselected->count(), 4);
    dlg.edtFilter->setText(QStringLiteral("AB"));
    dlg.FillUnselected();
    QStringList shown;
    for (int i = 0; i < dlg.lbxUnselected->count(); ++i)
        shown << dlg.lbxUnselected->item(i)->text();
    EXPECT_EQ(shown, (QStringList{"Abbey", "Crab", "Fable"}));
    dlg.ClearFilter();
    for (int i : {0, 2, 3})
        dlg.lbxUnselected->item(i)->setSelected(true);
    dlg.UpdateButtons();
    EXPECT_TRUE(dlg.btnMoveRight->isEnabled());
    dlg.btnMoveRight->click();
    EXPECT_EQ(dlg.lbxSelected->count(), 4);
    EXPECT_EQ(dlg.lbxUnselected->count(), 1);
    EXPECT_FALSE(dlg.btnMoveRight->isEnabled()) << "nothing chosen in the list left";
    dlg.accept();
    EXPECT_EQ(dlg.Selected(), (std::vector<int>{ids[3], ids[0], ids[2], ids[4]})) << "shown first, then moved in order";

    dlg.SetSelected({ids[1], ids[2]});
    dlg.show();
    dlg.btnClearRight->click();
    EXPECT_EQ(dlg.lbxSelected->count(), 0);
    EXPECT_EQ(dlg.lbxUnselected->count(), 5);
    EXPECT_FALSE(dlg.btnClearRight->isEnabled());
    dlg.lbxUnselected->item(4)->setSelected(true);
    emit dlg.lbxUnselected->itemDoubleClicked(dlg.lbxUnselected->item(4));
    EXPECT_EQ(dlg.lbxSelected->count(), 1);
    dlg.accept();
    EXPECT_EQ(dlg.Selected(), std::vector<int>{ids[4]});
}

TEST_F(FilterFormTest, AdvancedDropsBuildTheTreeAndTheListTakesRowsBack)
{
    auto d = Dialog(QStringLiteral("Retirees"));
    d->rbtnAdvancedFilter->click();
    ASSERT_TRUE(d->IsAdvancedMode());
    d->DropPaletteEntry(QStringLiteral("TIncomeFilter"), nullptr);
    ASSERT_EQ(d->tvWork->topLevelItemCount(), 1);
    d->DropPaletteEntry(QStringLiteral("TAgeFilter"), d->tvWork->topLevelItem(0));
    QTreeWidgetItem* root = d->tvWork->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->text(TFilterForm::wcCondition), QStringLiteral("And"));
    EXPECT_EQ(root->child(0)->text(TFilterForm::wcCondition), QStringLiteral("Income"));
    EXPECT_EQ(root->child(0)->text(TFilterForm::wcCompare), QStringLiteral("Less Than"));
    root->child(0)->setText(TFilterForm::wcValue, QStringLiteral("45000"));
    emit d->tvWork->itemDoubleClicked(root->child(0), 0);
    root = d->tvWork->topLevelItem(0);
    EXPECT_EQ(root->child(0)->text(TFilterForm::wcCompare), QStringLiteral("Greater Than"));
    d->RemoveTreeNode(root->child(1));
    d->Accept();
    TFilterManager* f = List.FilterByName(QStringLiteral("Retirees"));
    EXPECT_EQ(f->FilterType, ftAdvanced);
    EXPECT_EQ(f->FilterText(), QStringLiteral("Income > 45000")) << f->FilterText().toStdString();
}

// The work rows: a group's caption and colour follow its type and negation,
// a comparison has no negation box, and each value is edited with what
// suits it (a number within range, a name from the dialog's lists).
TEST_F(FilterFormTest, WorkRowsShowGroupsAndEditValuesWithTheirOwnEditors)
{
    auto d = Dialog(QStringLiteral("Retirees"));
    d->SetStates({QStringLiteral("Alabama"), QStringLiteral("Ohio")});
    d->rbtnAdvancedFilter->click();
    d->DropPaletteEntry(QStringLiteral("TIncomeFilter"), nullptr);
    d->DropPaletteEntry(QStringLiteral("TEmployerFilter"), d->tvWork->topLevelItem(0));
    d->DropPaletteEntry(QStringLiteral("TStateFilter"), d->tvWork->topLevelItem(0));
    QTreeWidgetItem* root = d->tvWork->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 3);

    struct TGroupCase { TFuncType Type; bool Negate; const char* Caption; QColor Colour; };
    const TGroupCase groups[] = {{ftAnd, false, "And", QColor(0xA6, 0xF0, 0xCA)},
                                 {ftOr, false, "Or", QColor(0xF0, 0xA6, 0xCA)},
                                 {ftAnd, true, "NAnd", QColor(0x86, 0xD0, 0xCA)},
                                 {ftOr, true, "NOr", QColor(0xD0, 0x86, 0xCA)}};
    for (const TGroupCase& c : groups) {
        auto* group = static_cast<TAndOrFilter*>(TFilterForm::NodeOf(root));
        group->FuncType = c.Type;
        const Qt::CheckState box = c.Negate ? Qt::Checked : Qt::Unchecked;
        if (root->checkState(TFilterForm::wcNot) != box)
            root->setCheckState(TFilterForm::wcNot, box); // the row follows the box at once
        else
            d->FilterToTree();
        root = d->tvWork->topLevelItem(0);
        EXPECT_EQ(root->text(TFilterForm::wcCondition), QLatin1String(c.Caption));
        EXPECT_EQ(root->background(TFilterForm::wcCondition).color(), c.Colour) << c.Caption;
        EXPECT_EQ(TFilterForm::NodeOf(root)->Negate(), c.Negate);
    }

    QTreeWidgetItem* income = root->child(0);
    QTreeWidgetItem* employer = root->child(1);
    QTreeWidgetItem* state = root->child(2);
    EXPECT_EQ(income->data(TFilterForm::wcNot, Qt::CheckStateRole), QVariant()) << "a comparison is never negated";
    EXPECT_EQ(employer->checkState(TFilterForm::wcNot), Qt::Unchecked);

    QAbstractItemDelegate* delegate = d->tvWork->itemDelegate();
    QStyleOptionViewItem option;
    const auto editorOf = [&](QTreeWidgetItem* aItem, int aColumn) {
        QAbstractItemModel* model = d->tvWork->model();
        const QModelIndex index = model->index(root->indexOfChild(aItem), aColumn, model->index(0, 0));
        std::unique_ptr<QWidget> editor(delegate->createEditor(d->tvWork->viewport(), option, index));
        if (editor)
            delegate->setEditorData(editor.get(), index);
        return std::pair(std::move(editor), index);
    };

    // The threshold: a whole number from 0 to 9,999,999, in dollars.
    auto [number, numberAt] = editorOf(income, TFilterForm::wcValue);
    auto* spin = qobject_cast<QDoubleSpinBox*>(number.get());
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->maximum(), 9999999.0);
    EXPECT_EQ(spin->decimals(), 0);
    EXPECT_EQ(spin->prefix(), QStringLiteral("$"));
    spin->setValue(52000);
    delegate->setModelData(spin, d->tvWork->model(), numberAt);
    EXPECT_EQ(TFilterForm::NodeOf(income)->Value().toString(), QStringLiteral("52000"));

    // The direction from its two choices.
    auto [compare, compareAt] = editorOf(income, TFilterForm::wcCompare);
    auto* direction = qobject_cast<QComboBox*>(compare.get());
    ASSERT_NE(direction, nullptr);
    direction->setCurrentText(QStringLiteral("Greater Than"));
    delegate->setModelData(direction, d->tvWork->model(), compareAt);
    EXPECT_EQ(TFilterForm::NodeOf(income)->GetValueId(), 1);

    // Employers and states from the lists the window handed over.
    auto [names, namesAt] = editorOf(employer, TFilterForm::wcValue);
    auto* employers = qobject_cast<QComboBox*>(names.get());
    ASSERT_NE(employers, nullptr);
    ASSERT_EQ(employers->count(), 4);
    EXPECT_EQ(employers->itemText(1), QStringLiteral("Bolt"));
    employers->setCurrentIndex(1);
    delegate->setModelData(employers, d->tvWork->model(), namesAt);
    auto [states, statesAt] = editorOf(state, TFilterForm::wcValue);
    auto* stateBox = qobject_cast<QComboBox*>(states.get());
    ASSERT_NE(stateBox, nullptr);
    EXPECT_EQ(stateBox->itemText(1), QStringLiteral("Ohio"));
    stateBox->setCurrentIndex(1);
    delegate->setModelData(stateBox, d->tvWork->model(), statesAt);
    EXPECT_EQ(editorOf(employer, TFilterForm::wcCompare).first, nullptr) << "only comparisons have a direction";

    d->Accept();
    EXPECT_EQ(List.FilterByName(QStringLiteral("Retirees"))->FilterText(),
              QStringLiteral("( not ( Income > 52000 or Bolt or Ohio ) )"));
}

// A row's upper and lower quarter place a drop beside the row; its middle drops on it.
TEST(FilterFormDropPlaceTest, TheRowsEdgesPlaceBesideAndItsMiddleDropsOn)
{
    const QRect row(0, 40, 300, 20); // rows 40 to 59
    const struct { int Y; TFilterForm::TDropPlace Place; } cases[] = {
        {40, TFilterForm::dpAbove}, {44, TFilterForm::dpAbove}, {45, TFilterForm::dpOn},
        {50, TFilterForm::dpOn},    {54, TFilterForm::dpOn},    {55, TFilterForm::dpBelow},
        {59, TFilterForm::dpBelow}};
    for (const auto& c : cases)
        EXPECT_EQ(TFilterForm::DropPlaceIn(row, QPoint(100, c.Y)), c.Place) << "y " << c.Y;
}

namespace {

// The classes of a group row's members, in order.
QStringList MemberClasses(const QTreeWidgetItem* aGroup)
{
    QStringList classes;
    for (int i = 0; aGroup && i < aGroup->childCount(); ++i)
        classes << TFilterForm::NodeOf(aGroup->child(i))->ClassName();
    return classes;
}

QTreeWidgetItem* MemberOf(QTreeWidgetItem* aGroup, const QString& aClass)
{
    for (int i = 0; i < aGroup->childCount(); ++i)
        if (TFilterForm::NodeOf(aGroup->child(i))->ClassName() == aClass)
            return aGroup->child(i);
    return nullptr;
}

} // namespace

// Income, Age and State in one "And" group, the editor in advanced mode.
class FilterFormPlaceTest : public FilterFormTest
{
protected:
    void SetUp() override
    {
        FilterFormTest::SetUp();
        D = Dialog(QStringLiteral("Retirees"));
        D->rbtnAdvancedFilter->click();
        D->DropPaletteEntry(QStringLiteral("TIncomeFilter"), nullptr);
        D->DropPaletteEntry(QStringLiteral("TAgeFilter"), Root());
        D->DropPaletteEntry(QStringLiteral("TStateFilter"), Root());
        ASSERT_EQ(MemberClasses(Root()), (QStringList{"TIncomeFilter", "TAgeFilter", "TStateFilter"}));
    }
    QTreeWidgetItem* Root() const { return D->tvWork->topLevelItem(0); }
    std::unique_ptr<TFilterForm> D;
};

TEST_F(FilterFormPlaceTest, ADropOnARowsEdgeInsertsAtThatPlaceInItsGroup)
{
    // A new entry above the middle member, then one below the last.
    D->DropPaletteEntry(QStringLiteral("TRothBalanceFilter"), MemberOf(Root(), "TAgeFilter"), TFilterForm::dpAbove);
    EXPECT_EQ(MemberClasses(Root()), (QStringList{"TIncomeFilter", "TRothBalanceFilter", "TAgeFilter", "TStateFilter"}));
    D->DropPaletteEntry(QStringLiteral("TBalanceFilter"), MemberOf(Root(), "TStateFilter"), TFilterForm::dpBelow);
    EXPECT_EQ(MemberClasses(Root()),
              (QStringList{"TIncomeFilter", "TRothBalanceFilter", "TAgeFilter", "TStateFilter", "TBalanceFilter"}));

    // Members move up and down within the group.
    D->DropTreeNode(MemberOf(Root(), "TStateFilter"), MemberOf(Root(), "TIncomeFilter"), TFilterForm::dpAbove);
    EXPECT_EQ(MemberClasses(Root()),
              (QStringList{"TStateFilter", "TIncomeFilter", "TRothBalanceFilter", "TAgeFilter", "TBalanceFilter"}));
    D->DropTreeNode(MemberOf(Root(), "TStateFilter"), MemberOf(Root(), "TAgeFilter"), TFilterForm::dpBelow);
    EXPECT_EQ(MemberClasses(Root()),
              (QStringList{"TIncomeFilter", "TRothBalanceFilter", "TAgeFilter", "TStateFilter", "TBalanceFilter"}));
    EXPECT_EQ(Root()->childCount(), 5) << "nothing was grouped";

    // A member moved beside a member of a nested group leaves its own group for that place.
    D->DropPaletteEntry(QStringLiteral("TAgeFilter"), MemberOf(Root(), "TAgeFilter")); // an "Or" of two ages
    QTreeWidgetItem* ages = MemberOf(Root(), "TAndOrFilter");
    ASSERT_NE(ages, nullptr);
    ASSERT_EQ(MemberClasses(ages), (QStringList{"TAgeFilter", "TAgeFilter"}));
    D->DropTreeNode(MemberOf(Root(), "TIncomeFilter"), MemberOf(ages, "TAgeFilter"), TFilterForm::dpAbove);
    ages = MemberOf(Root(), "TAndOrFilter");
    EXPECT_EQ(MemberClasses(ages), (QStringList{"TIncomeFilter", "TAgeFilter", "TAgeFilter"}));
    EXPECT_EQ(MemberClasses(Root()), (QStringList{"TRothBalanceFilter", "TAndOrFilter", "TStateFilter", "TBalanceFilter"}));
}

TEST_F(FilterFormPlaceTest, AnEdgeDropWithNoGroupToGoIntoFollowsTheDropRules)
{
    // Beside the root there is no group: the drop lands on the root, so it joins last.
    D->DropPaletteEntry(QStringLiteral("TRothBalanceFilter"), Root(), TFilterForm::dpAbove);
    EXPECT_EQ(MemberClasses(Root()), (QStringList{"TIncomeFilter", "TAgeFilter", "TStateFilter", "TRothBalanceFilter"}));

    // A group cannot go beside one of its own members.
    D->DropPaletteEntry(QStringLiteral("TAgeFilter"), MemberOf(Root(), "TAgeFilter"));
    QTreeWidgetItem* ages = MemberOf(Root(), "TAndOrFilter");
    ASSERT_NE(ages, nullptr);
    const QString before = D->ShownFilter()->FilterText();
    D->DropTreeNode(ages, ages->child(0), TFilterForm::dpBelow);
    EXPECT_EQ(D->ShownFilter()->FilterText(), before);
    ages = MemberOf(Root(), "TAndOrFilter");
    D->DropTreeNode(ages->child(0), ages->child(0), TFilterForm::dpAbove);
    EXPECT_EQ(D->ShownFilter()->FilterText(), before) << "a row beside itself stays";
}

// "Vert" stacks a group's members; "Horz" shows them side by side in the
// group's own row. The choice belongs to the editor: the stored filter is
// the same either way, and a filter shown afresh starts stacked.
TEST_F(FilterFormPlaceTest, AGroupsLayoutSwitchesByItsButtonAndIsNotStored)
{
    D->Accept();
    const QString stored = TFrameFilterHelper::SaveFiltersToString(List);
    EXPECT_EQ(Root()->text(TFilterForm::wcLayout), QStringLiteral("Vert"));
    EXPECT_TRUE(Root()->isExpanded());

    emit D->tvWork->itemClicked(MemberOf(Root(), "TAgeFilter"), TFilterForm::wcLayout);
    EXPECT_EQ(MemberOf(Root(), "TAgeFilter")->text(TFilterForm::wcLayout), QString()) << "a condition has no layout";
    emit D->tvWork->itemClicked(Root(), TFilterForm::wcLayout);
    EXPECT_EQ(Root()->text(TFilterForm::wcLayout), QStringLiteral("Horz"));
    EXPECT_FALSE(Root()->isExpanded()) << "the members are not stacked below";
    QStringList members;
    for (int i = 0; i < Root()->childCount(); ++i)
        members << TFilterForm::NodeOf(Root()->child(i))->FilterText();
    EXPECT_EQ(Root()->text(TFilterForm::wcValue), members.join(QStringLiteral("  |  ")));

    // The layout outlives drops, and a drop on the row still joins the group.
    D->DropPaletteEntry(QStringLiteral("TRothBalanceFilter"), Root());
    EXPECT_EQ(Root()->text(TFilterForm::wcLayout), QStringLiteral("Horz"));
    EXPECT_EQ(Root()->childCount(), 4);
    D->RemoveTreeNode(MemberOf(Root(), "TRothBalanceFilter"));

    D->Accept();
    EXPECT_EQ(TFrameFilterHelper::SaveFiltersToString(List), stored);
    D->ShowNamedFilter(QStringLiteral("Retirees"));
    EXPECT_EQ(Root()->text(TFilterForm::wcLayout), QStringLiteral("Vert"));
    emit D->tvWork->itemClicked(Root(), TFilterForm::wcLayout);
    emit D->tvWork->itemClicked(Root(), TFilterForm::wcLayout);
    EXPECT_EQ(Root()->text(TFilterForm::wcLayout), QStringLiteral("Vert"));
    EXPECT_TRUE(Root()->isExpanded());
}

// A side-by-side group shows every member whole in its value cell at the
// dialog's own size: the text wraps in the column and the row grows for it.
TEST_F(FilterFormPlaceTest, AHorzGroupsMembersShowWholeInItsValueCell)
{
    for (const char* state : {"Massachusetts", "Pennsylvania", "North Carolina", "South Carolina"}) {
        D->DropPaletteEntry(QStringLiteral("TStateFilter"), Root());
        QTreeWidgetItem* added = Root()->child(Root()->childCount() - 1);
        added->setText(TFilterForm::wcValue, QLatin1String(state));
    }
    D->resize(D->sizeHint());
    D->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(D.get()));
    emit D->tvWork->itemClicked(Root(), TFilterForm::wcLayout);
    ASSERT_EQ(Root()->text(TFilterForm::wcLayout), QStringLiteral("Horz"));
    QCoreApplication::processEvents();
    const QString text = Root()->text(TFilterForm::wcValue);
    ASSERT_TRUE(text.contains(QStringLiteral("South Carolina"))) << text.toStdString();

    const QRect cell = D->tvWork->visualRect(D->tvWork->model()->index(0, TFilterForm::wcValue));
    const int margin = D->tvWork->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, D->tvWork) + 1;
    const QFontMetrics metrics(D->tvWork->font());
    const QRect needed = metrics.boundingRect(QRect(0, 0, cell.width() - 2 * margin, 100000), Qt::TextWordWrap, text);
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("( not Massachusetts )")), cell.width() - 2 * margin)
        << "a member fits the column's width";
    EXPECT_LE(needed.height(), cell.height()) << "the row is as tall as the wrapped members; cell " << cell.height();
    EXPECT_LE(needed.width(), cell.width() - 2 * margin);
}

// A filter taller than the work area is shown with its root side by side.
TEST_F(FilterFormTest, AFilterTallerThanTheWorkAreaIsShownSideBySide)
{
    {
        auto d = Dialog(QStringLiteral("Retirees"));
        d->rbtnAdvancedFilter->click();
        d->DropPaletteEntry(QStringLiteral("TIncomeFilter"), nullptr);
        d->DropPaletteEntry(QStringLiteral("TAgeFilter"), d->tvWork->topLevelItem(0));
        d->ShowNamedFilter(QStringLiteral("Retirees"));
        EXPECT_EQ(d->tvWork->topLevelItem(0)->text(TFilterForm::wcLayout), QStringLiteral("Vert")) << "a short one keeps";
        for (int i = 0; i < 40; ++i)
            d->DropPaletteEntry(QStringLiteral("TStateFilter"), d->tvWork->topLevelItem(0));
        EXPECT_EQ(d->tvWork->topLevelItem(0)->text(TFilterForm::wcLayout), QStringLiteral("Vert"))
            << "only showing a filter fits it";
        d->Accept();
    }
    auto d = Dialog(QStringLiteral("Retirees"));
    QTreeWidgetItem* root = d->tvWork->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->childCount(), 42);
    EXPECT_EQ(root->text(TFilterForm::wcLayout), QStringLiteral("Horz"));
    EXPECT_FALSE(root->isExpanded());
}

// The palette's "Income" dragged with the real mouse onto the empty filter,
// then "Age" onto that Income: the filter becomes "Income" and then an "And"
// of the two. Runs on an X display (Xvfb) with xdotool; ctest runs it so:
//   QT_QPA_PLATFORM=xcb xvfb-run -a zarq_batch_window_tests --gtest_filter='*RealMouse*'
TEST_F(FilterFormTest, ARealMouseDragOfAPaletteEntryIntoTheFilterAddsItsCondition)
{
    if (!RealMouse::Available()) {
        if (RealMouse::Required())
            FAIL() << RealMouse::Missing().toStdString();
        GTEST_SKIP() << RealMouse::Missing().toStdString();
    }
    auto d = Dialog(QStringLiteral("Retirees"));
    d->rbtnAdvancedFilter->click();
    d->move(40, 40);
    ASSERT_TRUE(RealMouse::ShowActive(*d));
    const auto paletteEntry = [&d](const char* aCaption) {
        const QList<QListWidgetItem*> found = d->lbxPalette->findItems(QLatin1String(aCaption), Qt::MatchExactly);
        return found.isEmpty() ? QPoint() : d->lbxPalette->visualItemRect(found[0]).center();
    };
    QString why;
    const auto drag = [&](const char* aCaption, QPoint aTo) {
        return RealMouse::Drag(d->lbxPalette->viewport(), paletteEntry(aCaption), d->tvWork->viewport(), aTo, &why);
    };
    const auto rowOf = [&d](const QString& aCaption) -> QTreeWidgetItem* {
        const QList<QTreeWidgetItem*> rows =
            d->tvWork->findItems(aCaption, Qt::MatchExactly | Qt::MatchRecursive, TFilterForm::wcCondition);
        return rows.isEmpty() ? nullptr : rows.first();
    };
    ASSERT_EQ(rowOf(QStringLiteral("Income")), nullptr);
    ASSERT_TRUE(drag("Income", QPoint(80, 60))) << why.toStdString();
    QTreeWidgetItem* income = rowOf(QStringLiteral("Income"));
    ASSERT_NE(income, nullptr) << "the drop added the condition";

    ASSERT_TRUE(drag("Age", d->tvWork->visualItemRect(income).center())) << why.toStdString();
    income = rowOf(QStringLiteral("Income"));
    QTreeWidgetItem* age = rowOf(QStringLiteral("Age"));
    ASSERT_NE(income, nullptr);
    ASSERT_NE(age, nullptr) << "the second drop added Age";
    ASSERT_NE(age->parent(), nullptr);
    EXPECT_EQ(age->parent(), income->parent()) << "Age joins Income";
    EXPECT_EQ(age->parent()->text(TFilterForm::wcCondition), QStringLiteral("And")) << "two kinds make an And group";

    // Age joined the group before Income; "State" onto the lower edge of the
    // Age row goes between them (on the row it would go before Age).
    QTreeWidgetItem* group = age->parent();
    ASSERT_EQ(MemberClasses(group), (QStringList{"TAgeFilter", "TIncomeFilter"}));
    const QRect ageRow = d->tvWork->visualItemRect(age);
    ASSERT_TRUE(drag("State", QPoint(ageRow.center().x(), ageRow.bottom() - 1))) << why.toStdString();
    group = rowOf(QStringLiteral("Age"))->parent();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(MemberClasses(group), (QStringList{"TAgeFilter", "TStateFilter", "TIncomeFilter"}));

    // A click on the group's "Vert" lays the members side by side.
    QHeaderView* header = d->tvWork->header();
    const QPoint layoutCell(header->sectionViewportPosition(TFilterForm::wcLayout) + header->sectionSize(TFilterForm::wcLayout) / 2,
                            d->tvWork->visualItemRect(group).center().y());
    ASSERT_TRUE(RealMouse::Click(d->tvWork->viewport(), layoutCell, &why)) << why.toStdString();
    group = d->tvWork->topLevelItem(0);
    EXPECT_EQ(group->text(TFilterForm::wcLayout), QStringLiteral("Horz"));
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty())
        d->grab().save(QDir(dir).filePath(QStringLiteral("filter-real-mouse-drag.png")));
    d->Accept();
    EXPECT_EQ(List.FilterByName(QStringLiteral("Retirees"))->FilterType, ftAdvanced);
    EXPECT_TRUE(List.FilterByName(QStringLiteral("Retirees"))->FilterText().contains(QStringLiteral("Age")))
        << List.FilterByName(QStringLiteral("Retirees"))->FilterText().toStdString();
}

