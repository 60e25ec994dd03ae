#include "../ShellTestEnvironment.h"

#include "database/lists/dmActs.h"
#include "model/pensionmax/AnnuityProduct.h"
#include "shell/editors/AnnProductEditor.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

namespace {

class AnnProductEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString name = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        const QString path = ShellCopyClientDB(QStringLiteral("annproducts/%1.FDB").arg(name));
        TFBConnectParams p = ClientDB::DefaultParams();
        p.Database = path;
        DB.SetConnectParams(p);
        DB.Connect();
        ASSERT_TRUE(DB.Connected());
        Acts = std::make_unique<TdmActs>(DB);
    }
    void TearDown() override
    {
        FEditor.reset();
        DB.Disconnect();
    }

    int AddProduct(const QString& aName, double aFirstRate = 0)
    {
        TAnnuityProduct p;
        p.SetStartAge(60);
        p.SetAgeStep(5);
        p.SetEndAge(70);
        TAnnuityProductMinimum& m = p.Minimums().Add(Currency(0));
        m.ReconstructRateTable();
        for (int i = 0; i < m.Rates().Count(); ++i)
            m.Rates().Items(i).SetUnisex(aFirstRate > 0 ? aFirstRate + i : 0);
        const QStringList lines = p.SaveToLines();
        return Acts->CreateNewAct(AnnuityProductActType, aName, &lines);
    }
    TAnnuityProduct Stored(int aID)
    {
        QStringList lines;
        Acts->LoadActData(AnnuityProductActType, aID, lines);
        TAnnuityProduct p;
        p.LoadFromLines(lines);
        return p;
    }
    QStringList ComboTexts(const QComboBox* aCombo)
    {
        QStringList texts;
        for (int i = 0; i < aCombo->count(); ++i)
            texts << aCombo->itemText(i);
        return texts;
    }

    // The editor, shown, with its boxes answered from the queues.
    TfrmAnnProductEditor& Editor(int aActID = -1)
    {
        if (!FEditor) {
            FEditor = std::make_unique<TfrmAnnProductEditor>(nullptr, Acts.get());
            FEditor->SetActID(aActID);
            FEditor->OnAsk = [this](const QString& aText, const QString& aCaption, QMessageBox::StandardButtons) {
                Asked.push_back(aCaption + QStringLiteral(": ") + aText);
                if (Answers.empty())
                    return QMessageBox::Cancel;
                const QMessageBox::StandardButton a = Answers.front();
                Answers.pop_front();
                return a;
            };
            FEditor->OnInput = [this](const QString& aCaption, const QString& aPrompt, QString& aValue) {
                Prompts.push_back(aCaption + QStringLiteral(" / ") + aPrompt + QStringLiteral(" / ") + aValue);
                if (Inputs.empty())
                    return false;
                aValue = Inputs.front();
                Inputs.pop_front();
                return true;
            };
            FEditor->OnError = [this](const QString& aText) { Errors.push_back(aText); };
            FEditor->OnAnnuityProductChanged = [this] { ++Notified; };
            FEditor->show();
        }
        return *FEditor;
    }
    bool Enabled(const char* aCommand) { return Editor().Command(QString::fromLatin1(aCommand))->isEnabled(); }

    TDBAccess DB;
    std::unique_ptr<TdmActs> Acts;
    std::unique_ptr<TfrmAnnProductEditor> FEditor;
    std::deque<QMessageBox::StandardButton> Answers;
    std::deque<QString> Inputs;
    QStringList Asked;
    QStringList Prompts;
    QStringList Errors;
    int Notified = 0;
};

} // namespace

TEST_F(AnnProductEditorTest, WithoutProductsOnlyNewActs)
{
    TfrmAnnProductEditor& e = Editor();
    EXPECT_TRUE(Enabled("actNew"));
    for (const char* c : {"actSave", "actRename", "actDelete"})
        EXPECT_FALSE(Enabled(c)) << c;
    EXPECT_FALSE(e.ProductCombo()->isEnabled());
    EXPECT_FALSE(e.Tabs()->isTabEnabled(0));
    EXPECT_FALSE(e.Tabs()->isTabEnabled(1));
    EXPECT_FALSE(e.RenameProduct());
    EXPECT_FALSE(e.DeleteProduct());
    FEditor.reset();
    EXPECT_EQ(Notified, 0);
}

TEST_F(AnnProductEditorTest, ANewProductTakesAFreeNameAndTheDefaults)
{
    AddProduct(QStringLiteral("Annuity Product #1"), 5);
    const int chosen = AddProduct(QStringLiteral("Zeta"), 5);
    TfrmAnnProductEditor& e = Editor(chosen);
    EXPECT_EQ(e.ProductID(), chosen);

    // A used name asks again; OK retries, and the answer is trimmed and cut.
    Inputs = {QStringLiteral("zeta"), QStringLiteral("  ") + QString(40, QLatin1Char('N'))};
    Answers = {QMessageBox::Ok};
    ASSERT_TRUE(e.NewProduct());
    ASSERT_EQ(Prompts.size(), 2);
    EXPECT_EQ(Prompts[0], "New Annuity Product Name / Name / Annuity Product #2");
    EXPECT_EQ(Asked, QStringList({"Annuity Product Name Exists: Annuity Product Name Exists. Enter a different name."}));
    const QString name(30, QLatin1Char('N'));
    EXPECT_EQ(e.ProductCombo()->currentText(), name);
    EXPECT_EQ(Acts->ActIDByName(AnnuityProductActType, name), e.ProductID());
    // The defaults of a product read from nothing.
    EXPECT_EQ(e.StartAgeEdit()->value(), 50);
    EXPECT_EQ(e.AgeStepEdit()->value(), 1);
    EXPECT_EQ(e.EndAgeCombo()->currentText(), "80");
    EXPECT_EQ(e.Product().Minimums().Count(), 1);
    EXPECT_EQ(e.RatesGrid()->rowCount(), 31);
    EXPECT_FALSE(e.DataChanged());

    // Cancelling the input box creates nothing.
    EXPECT_FALSE(e.NewProduct());
    e.LoadProductList();
    EXPECT_EQ(ComboTexts(e.ProductCombo()), QStringList({"Annuity Product #1", name, "Zeta"}));
}

TEST_F(AnnProductEditorTest, SwitchingWithUnsavedEditsSavesToTheProductThatWasEdited)
{
    const int a = AddProduct(QStringLiteral("Alpha"), 5);
    const int b = AddProduct(QStringLiteral("Beta"), 5);
    TfrmAnnProductEditor& e = Editor();
    ASSERT_EQ(e.ProductID(), a);
    e.YearsEdit()->setValue(17);
    ASSERT_TRUE(e.DataChanged());
    EXPECT_TRUE(Enabled("actSave"));

    // Cancel: the edited product stays chosen, nothing is written.
    Answers = {QMessageBox::Cancel};
    e.ProductCombo()->setCurrentIndex(1);
    EXPECT_EQ(e.ProductCombo()->currentIndex(), 0);
    EXPECT_EQ(e.ProductID(), a);
    EXPECT_TRUE(e.DataChanged());
    EXPECT_EQ(Stored(a).Years(), 5);

    // Yes: the edits go to Alpha, then Beta shows.
    Answers = {QMessageBox::Yes};
    e.ProductCombo()->setCurrentIndex(1);
    EXPECT_EQ(e.ProductID(), b);
    EXPECT_EQ(Stored(a).Years(), 17);
    EXPECT_EQ(Stored(b).Years(), 5);
    EXPECT_EQ(e.YearsEdit()->value(), 5);
    ASSERT_EQ(Asked.size(), 2);
    EXPECT_EQ(Asked[0], "Data Changed: Data values have changed. Do you wish to save the changes?");

    // No: the edits are dropped.
    e.YearsEdit()->setValue(9);
    Answers = {QMessageBox::No};
    e.ProductCombo()->setCurrentIndex(0);
    EXPECT_EQ(Stored(b).Years(), 5);
    EXPECT_EQ(e.YearsEdit()->value(), 17);
}

TEST_F(AnnProductEditorTest, TheEndingAgeListFollowsTheStartAndTheStep)
{
    AddProduct(QStringLiteral("Alpha"), 5);
    TfrmAnnProductEditor& e = Editor();
    EXPECT_EQ(e.EndAgeCombo()->currentText(), "70");
    e.StartAgeEdit()->setValue(62);
    e.AgeStepEdit()->setValue(7);
    emit e.AgeStepEdit()->editingFinished();
    QStringList ages;
    for (int age = 69; age <= 99; age += 7)
        ages << QString::number(age);
    EXPECT_EQ(ComboTexts(e.EndAgeCombo()), ages);
    // The nearest to the previous ending age (70).
    EXPECT_EQ(e.EndAgeCombo()->currentText(), "69");
    EXPECT_EQ(e.RatesGrid()->rowCount(), 2);
    EXPECT_EQ(e.RatesGrid()->item(1, 0)->text(), "69");

    e.StartAgeEdit()->setValue(60);
    e.AgeStepEdit()->setValue(5);
    emit e.AgeStepEdit()->editingFinished();
    EXPECT_EQ(e.EndAgeCombo()->itemText(0), "65");
    EXPECT_EQ(e.EndAgeCombo()->itemText(e.EndAgeCombo()->count() - 1), "95");
    EXPECT_EQ(e.EndAgeCombo()->currentText(), "70");

    // Saved with its new range; ages that left the range took their rates along.
    ASSERT_TRUE(e.SaveProduct());
    const TAnnuityProduct stored = Stored(e.ProductID());
    EXPECT_EQ(stored.StartAge(), 60);
    EXPECT_EQ(stored.EndAge(), 70);
    EXPECT_DOUBLE_EQ(stored.Minimums().Items(0).Rates().GetRateByAge(60, aprtUnisex), 0);
}

TEST(AnnProductFactorTest, ACellIsInErrorWhenZeroOrOutOfOrder)
{
    const struct
    {
        double Value, Above, Below;
        bool Last, Error;
    } cases[] = {
        {5, 0, 6, false, false}, // the first row
        {0, 0, 6, false, true},  {-1, 0, 6, false, true},
        {5, 6, 7, false, true},  // below the row above
        {8, 6, 7, false, true},  // above the row below
        {8, 6, 0, false, false}, // an empty cell below counts as 99
        {99.5, 6, 0, true, true}, {90, 6, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Value << " " << c.Above << " " << c.Below);
        EXPECT_EQ(TfrmAnnProductEditor::FactorInError(c.Value, c.Above, c.Below, c.Last), c.Error);
    }
}

TEST_F(AnnProductEditorTest, FactorErrorsAreCountedAndShownInBoldRed)
{
    AddProduct(QStringLiteral("Alpha"), 5); // unisex 5, 6, 7
    TfrmAnnProductEditor& e = Editor();
    QTableWidget* rates = e.RatesGrid();
    EXPECT_EQ(e.ErrorCount(), 0);
    EXPECT_TRUE(e.ErrorCountLabel()->isHidden());
    EXPECT_EQ(rates->item(0, 3)->text(), "5.00%");

    rates->item(1, 3)->setData(Qt::UserRole, 4.5); // below 5: itself in error, and 5 is now above it
    QTest::qWait(0);
    EXPECT_EQ(e.ErrorCount(), 2);
    EXPECT_FALSE(e.ErrorCountLabel()->isHidden());
    EXPECT_EQ(e.ErrorCountLabel()->text(), "Error Count: 2");
    EXPECT_TRUE(rates->item(1, 3)->font().bold());
    EXPECT_EQ(rates->item(1, 3)->foreground().color(), QColor(Qt::red));
    EXPECT_FALSE(rates->item(2, 3)->font().bold());
    EXPECT_TRUE(e.DataChanged());
    // The gender columns are not in use: their zeros are no errors.
    EXPECT_TRUE(rates->isColumnHidden(1));
    EXPECT_FALSE(rates->isColumnHidden(3));
}

TEST_F(AnnProductEditorTest, MinimumsStartAtFiveTimesTheLargestAndTheLastCannotGo)
{
    AddProduct(QStringLiteral("Alpha"), 5);
    TfrmAnnProductEditor& e = Editor();
    e.Tabs()->setCurrentIndex(1);
    EXPECT_EQ(e.Product().Minimums().Count(), 1);
    e.DeleteMinimum();
    EXPECT_EQ(e.Product().Minimums().Count(), 1);
    e.InsertMinimum(); // the largest is 0
    e.InsertMinimum();
    ASSERT_EQ(e.Product().Minimums().Count(), 3);
    EXPECT_EQ(e.Product().Minimums().Items(1).MinValue(), Currency(50000));
    EXPECT_EQ(e.Product().Minimums().Items(2).MinValue(), Currency(250000));
    EXPECT_EQ(e.MinimumsGrid()->item(2, 0)->text(), "$250,000");
    EXPECT_EQ(e.RatesGrid()->rowCount(), 3);
    e.DeleteMinimum();
    EXPECT_EQ(e.Product().Minimums().Count(), 2);
    EXPECT_TRUE(e.DataChanged());
}

TEST_F(AnnProductEditorTest, RenamingAloneStillTellsTheCalculators)
{
    AddProduct(QStringLiteral("Alpha"), 5);
    AddProduct(QStringLiteral("Beta"), 5);
    TfrmAnnProductEditor& e = Editor();
    // The same name (any case) and another product's name are refused.
    Inputs = {QStringLiteral("ALPHA"), QStringLiteral("beta"), QStringLiteral("Gamma")};
    Answers = {QMessageBox::Ok, QMessageBox::Ok};
    ASSERT_TRUE(e.RenameProduct());
    EXPECT_EQ(Prompts[0], "Rename Annuity Product / Current Name: Alpha / Alpha");
    EXPECT_EQ(Asked.size(), 2);
    EXPECT_TRUE(Asked[0].startsWith("Product Name Exists: Annuity product name already in use."));
    EXPECT_EQ(e.ProductCombo()->currentText(), "Gamma");
    EXPECT_EQ(Acts->ActName(AnnuityProductActType, e.ProductID()), "Gamma");
    EXPECT_FALSE(e.DataChanged());
    FEditor.reset();
    EXPECT_EQ(Notified, 1);
}

TEST_F(AnnProductEditorTest, DeletingDropsItsEditsAndShowsTheNextProduct)
{
    const int a = AddProduct(QStringLiteral("Alpha"), 5);
    const int b = AddProduct(QStringLiteral("Beta"), 5);
    const int c = AddProduct(QStringLiteral("Gamma"), 5);
    TfrmAnnProductEditor& e = Editor(b);
    e.YearsEdit()->setValue(33);
    Answers = {QMessageBox::No};
    EXPECT_FALSE(e.DeleteProduct());
    EXPECT_EQ(Asked.last(), "Delete Annuity Product: Confirm to delete the product: \"Beta\"");
    Answers = {QMessageBox::Yes};
    ASSERT_TRUE(e.DeleteProduct());
    EXPECT_EQ(Acts->ActIDByName(AnnuityProductActType, QStringLiteral("Beta")), -1);
    EXPECT_EQ(e.ProductID(), c);
    EXPECT_FALSE(e.DataChanged());
    EXPECT_EQ(Stored(c).Years(), 5);
    // The last one deleted: the first is shown; then nothing is left.
    Answers = {QMessageBox::Yes, QMessageBox::Yes};
    ASSERT_TRUE(e.DeleteProduct());
    EXPECT_EQ(e.ProductID(), a);
    ASSERT_TRUE(e.DeleteProduct());
    EXPECT_EQ(e.ProductCombo()->count(), 0);
    EXPECT_FALSE(Enabled("actDelete"));
    EXPECT_FALSE(e.Tabs()->isTabEnabled(1));
    EXPECT_EQ(Stored(a).Years(), 5); // nothing was written anywhere
}

TEST_F(AnnProductEditorTest, ClosingWithUnsavedEditsAsksAndCancelStaysOpen)
{
    const int a = AddProduct(QStringLiteral("Alpha"), 5);
    TfrmAnnProductEditor& e = Editor();
    e.GenderMethodCombo()->setCurrentIndex(1);
    EXPECT_FALSE(e.RatesGrid()->isColumnHidden(1));
    Answers = {QMessageBox::Cancel};
    e.accept();
    EXPECT_TRUE(e.isVisible());
    Answers = {QMessageBox::Yes};
    e.accept();
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(Stored(a).GenderMethod(), agmGender);
    FEditor.reset();
    EXPECT_EQ(Notified, 1);
}
