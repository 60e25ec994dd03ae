#include "OtherKindsFixture.h"

#include "engine/income/LifeInsAct.h"
#include "engine/income/dmOtherActs.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/accounts/insurance/LifeInsAccountEditor.h"
#include "gap/accounts/insurance/LifeInsGridModel.h"
#include "gap/accounts/insurance/RetireCFELifeIns.h"
#include "ui/framework/BandedGridView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeView>

namespace {

using TCol = TLifeInsGridModel::TColumn;

class LifeInsPageTest : public OtherKindsTest
{
protected:
    void SetUp() override
    {
        OtherKindsTest::SetUp();
        Calcs = NewCalcs(true);
        Calcs->Client().SetDOB(DateTime::EncodeDate(1971, 3, 10));
        Calcs->Spouse().SetDOB(DateTime::EncodeDate(1973, 8, 20));
        Page = MakePage<TframeRetireLifeIns>(*Calcs);
        Page->AddAccount();
        ID = Calcs->LifeInsActs()[0]->ActID();
        Page->LoadAccount(ID);
        Ed = Page->Editor();
    }
    std::unique_ptr<TRetireCalcs> FreshLoad()
    {
        auto calcs = NewCalcs(true);
        TdmOtherActs(DB()).LoadLifeIns(Client, calcs->LifeInsActs());
        return calcs;
    }
    TLifeInsGridModel& Grid() { return *Ed->Grid(); }
    QList<std::optional<int>> Column(int aColumn)
    {
        QList<std::optional<int>> values;
        for (int i = 0; i < Grid().rowCount(); ++i) {
            const auto v = Grid().Cell(i, aColumn);
            values << (v ? std::optional<int>(static_cast<int>(v->Round())) : std::nullopt);
        }
        return values;
    }

    std::unique_ptr<TRetireCalcs> Calcs;
    std::unique_ptr<TframeRetireLifeIns> Page;
    TframeLifeInsEditor* Ed = nullptr;
    int ID = 0;
};

TEST_F(LifeInsPageTest, PoliciesAreStoredAtOnceAsAccountsOfKindThree)
{
    EXPECT_EQ(Page->GetNameEditor()->text(), "New Life Insurance Account #1");
    EXPECT_EQ(Count("select count(*) from ActInfo where Client_ID = :P1 and ActType_ID = 3", {Client}), 1);
    ASSERT_GT(Grid().rowCount(), 20);

    Leave(Ed->DeathBenefitEditor(), "250000");
    Page->NameEditorEntered();
    Page->GetNameEditor()->setText("Whole Life");
    Page->NameEditorExited();
    auto fresh = FreshLoad();
    const TLifeInsAct* stored = fresh->LifeInsActs().ByID(ID);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Name(), "Whole Life");
    EXPECT_EQ(stored->DeathBenefit(), Currency(250000));
    EXPECT_EQ(stored->PolicyYears().Items(3).FDeathBenefitG, Currency(250000));

    // A second policy may not take the first one's name: nothing of it is stored.
    Page->AddAccount();
    ASSERT_EQ(Calcs->LifeInsActs().Count(), 2);
    const TLifeInsAct* other = Calcs->LifeInsActs()[0]->ActID() == ID ? Calcs->LifeInsActs()[1] : Calcs->LifeInsActs()[0];
    const int second = other->ActID();
    const QString secondName = other->Name();
    Page->LoadAccount(second);
    QString refused;
    Page->OnShowError = [&](const QString& aText) { refused = aText; };
    Page->NameEditorEntered();
    Page->GetNameEditor()->setText("whole life");
    Page->NameEditorExited();
    EXPECT_EQ(refused, "Unable to rename account: Account name already in use.");
    EXPECT_EQ(Page->GetNameEditor()->text(), secondName);
    EXPECT_EQ(FreshLoad()->LifeInsActs().ByID(second)->Name(), secondName);

    Page->DeleteAccount(ID);
    auto after = FreshLoad();
    EXPECT_EQ(after->LifeInsActs().Count(), 1);
    EXPECT_EQ(after->LifeInsActs().ByID(ID), nullptr);
}

TEST_F(LifeInsPageTest, SummaryValuesSpreadOverTheirColumns)
{
    Leave(Ed->PremiumYearsEditor(), "5");
    Leave(Ed->AnnualPremiumEditor(), "1000");
    const QList<std::optional<int>> premiums = Column(TCol::colPremium);
    for (int i = 0; i < premiums.size(); ++i)
        EXPECT_EQ(premiums[i], i < 5 ? std::optional<int>(1000) : std::nullopt) << i;
    // Distributions start after the premiums.
    Warnings.clear();
    Leave(Ed->StartDistributionsEditor(), "5");
    EXPECT_FALSE(Warnings.isEmpty());
    EXPECT_NE(Ed->StartDistributionsEditor()->Value(), 5.0);
    Leave(Ed->StartDistributionsEditor(), "10");
    Leave(Ed->AnnualDistributionEditor(), "8000");
    const QList<std::optional<int>> dists = Column(TCol::colDistribution);
    for (int i = 0; i < dists.size(); ++i)
        EXPECT_EQ(dists[i], i >= 9 ? std::optional<int>(8000) : std::nullopt) << "policy year " << i + 1;
    const auto fresh = FreshLoad();
    const TLifeInsAct* stored = fresh->LifeInsActs().ByID(ID);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->PremiumYears(), 5);
    EXPECT_EQ(stored->PolicyYearToDistrib(), 10);
    EXPECT_EQ(stored->PolicyYears().Items(4).FPremium, Currency(1000));
    EXPECT_EQ(stored->PolicyYears().Items(5).FPremium, Currency());
    EXPECT_EQ(stored->PolicyYears().Items(9).FDistribution, Currency(8000));
    EXPECT_EQ(Ed->CalcText("Total Premium Payout"), "$5,000");
}

TEST_F(LifeInsPageTest, CustomisedCellsAndCarryDown)
{
    Leave(Ed->PremiumYearsEditor(), "5");
    Leave(Ed->StartDistributionsEditor(), "10");
    const QModelIndex premium9 = Grid().index(8, TCol::colPremium);
    const QModelIndex death3 = Grid().index(2, TCol::colDeathG);
    EXPECT_FALSE(Grid().flags(death3) & Qt::ItemIsEditable);
    EXPECT_FALSE(Grid().data(premium9, Qt::BackgroundRole).isValid());

    Ed->CustomizeBox()->setChecked(true);
    struct TCase
    {
        int Row, Column;
        bool Editable;
    };
    const TCase cases[] = {
        {0, TCol::colPolicyYear, false}, {0, TCol::colAge, false},       {4, TCol::colPremium, true},
        {5, TCol::colPremium, false},    {8, TCol::colDistribution, false}, {9, TCol::colDistribution, true},
        {2, TCol::colDeathG, true},      {2, TCol::colAccumNG, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Row << "/" << c.Column);
        const QModelIndex i = Grid().index(c.Row, c.Column);
        EXPECT_EQ(bool(Grid().flags(i) & Qt::ItemIsEditable), c.Editable);
        EXPECT_EQ(Grid().data(i, Qt::BackgroundRole).isValid(), !c.Editable); // drawn disabled
        // The banded grid edits exactly the cells the policy allows.
        const QAbstractItemModel* shown = Ed->GridView()->View()->model();
        EXPECT_EQ(bool(shown->flags(shown->index(c.Row, c.Column, {})) & Qt::ItemIsEditable), c.Editable);
    }
    EXPECT_FALSE(Grid().setData(premium9, 500, Qt::EditRole));

    Ed->CarryChangesAction()->setChecked(true);
    ASSERT_TRUE(Grid().setData(death3, 300000, Qt::EditRole));
    const QList<std::optional<int>> deaths = Column(TCol::colDeathG);
    for (int i = 2; i < deaths.size(); ++i)
        EXPECT_EQ(deaths[i], 300000) << i;
    EXPECT_NE(deaths[1], 300000);
    EXPECT_EQ(FreshLoad()->LifeInsActs().ByID(ID)->PolicyYears().Items(Grid().rowCount() - 1).FDeathBenefitG,
              Currency(300000));
}

TEST_F(LifeInsPageTest, TheNonGuaranteedScenarioTakesTheSurvivorValues)
{
    EXPECT_TRUE(Ed->BandShown(1));
    EXPECT_FALSE(Ed->BandShown(2));
    EXPECT_EQ(Ed->GridView()->BandCaption(1), "Guaranteed Values");
    EXPECT_EQ(Ed->GridView()->BandCaption(2), "Non-Guaranteed Values");
    EXPECT_EQ(Ed->GridView()->ColumnBand(TCol::colAccumNG), 2);
    EXPECT_FALSE(Ed->GridView()->View()->isColumnHidden(TCol::colSurrenderG));
    EXPECT_TRUE(Ed->GridView()->View()->isColumnHidden(TCol::colSurrenderNG));
    Ed->SetScenario(1);
    EXPECT_FALSE(Ed->BandShown(1));
    EXPECT_TRUE(Ed->BandShown(2));
    EXPECT_TRUE(Ed->GridView()->View()->isColumnHidden(TCol::colDeathG));
    Leave(Ed->SurrenderValueEditor(), "42000");
    EXPECT_EQ(Column(TCol::colSurrenderNG).first(), 42000);
    EXPECT_NE(Column(TCol::colSurrenderG).first(), 42000);
}

TEST_F(LifeInsPageTest, SavingWithoutTouchingTheGridKeepsThePolicyYears)
{
    TLifeInsAct* act = Calcs->LifeInsActs().ByID(ID);
    const TPolicyYear* first = &act->PolicyYears().Items(0);
    Ed->ActiveBox()->setChecked(false);
    EXPECT_FALSE(FreshLoad()->LifeInsActs().ByID(ID)->PolicyActive());
    EXPECT_EQ(&act->PolicyYears().Items(0), first);
}

TEST_F(LifeInsPageTest, AnImportShowsThePolicyAndHidesYearsBeyondLifeExpectancy)
{
    QString message;
    ASSERT_TRUE(Ed->ImportFromFile(QStringLiteral(ZARQ_LIFEINS_FIXTURES "/standard.csv"), message))
        << message.toStdString();
    EXPECT_TRUE(Ed->ImportOptionsShown());
    EXPECT_EQ(Grid().rowCount(), 20);
    EXPECT_EQ(Ed->PremiumYearsEditor()->Value(), 10.0);
    EXPECT_EQ(Ed->StartDistributionsEditor()->Value(), 15.0);
    const auto fresh = FreshLoad();
    const TLifeInsAct* stored = fresh->LifeInsActs().ByID(ID);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->PolicyYears().Count(), 20);
    EXPECT_TRUE(stored->FromImport());

    // The illustration runs to age 74: a life expectancy of 70 hides the years after it.
    Calcs->Client().SetRetireLifeExpectMethod(lemAge);
    Calcs->Client().SetRetireLifeExpectAgeData(70);
    Page->UpdateControls();
    int shown = 0;
    for (int i = 0; i < Grid().rowCount(); ++i) {
        EXPECT_EQ(Ed->GridView()->View()->isRowHidden(i, QModelIndex()), !Ed->RowShown(i));
        shown += Ed->RowShown(i) ? 1 : 0;
    }
    EXPECT_EQ(shown, 16); // ages 55 to 70
    Ed->ShowAllDataAction()->setChecked(true);
    EXPECT_TRUE(Ed->RowShown(19));

    // A bad file leaves the shown policy as it was.
    EXPECT_FALSE(Ed->ImportFromFile(QStringLiteral(ZARQ_LIFEINS_FIXTURES "/titles_only.csv"), message));
    EXPECT_EQ(message, "Unable to find annual values in selected file");
    EXPECT_EQ(Grid().rowCount(), 20);
}

TEST_F(LifeInsPageTest, TheOwnerAndTheStartEvent)
{
    EXPECT_TRUE(Ed->ItemShown("Account Owner"));
    EXPECT_TRUE(Ed->ItemShown("Age"));
    EXPECT_FALSE(Ed->ItemShown("Date"));
    Ed->PolicyStartBox()->setCurrentIndex(1);
    EXPECT_TRUE(Ed->ItemShown("Date"));
    EXPECT_EQ(FreshLoad()->LifeInsActs().ByID(ID)->StartEvent(), lisDate);
    Ed->OwnerBox()->setCurrentIndex(1);
    EXPECT_EQ(FreshLoad()->LifeInsActs().ByID(ID)->Owner(), 1);
    EXPECT_TRUE(Ed->CurrentAgeCaption().startsWith("Current Age 5")) << Ed->CurrentAgeCaption().toStdString();
    // The start date window moves with today.
    Clock::TFixedClock later(DateTime::EncodeDate(2040, 6, 1));
    EXPECT_EQ(TframeLifeInsEditor::StartDateMin(), QDate(2014, 1, 1));
    EXPECT_EQ(TframeLifeInsEditor::StartDateMax(), QDate(2060, 6, 1));
}

} // namespace
