// The "College Types" settings page offscreen over the embedded client
// database: it edits, saves and reads back the types and the custom base
// year, keeps built-in types fixed, leaves other advisers' types alone, and a
// type it hides is no longer offered by the College Funding window.

#include "../../database/access/ClientDBFixture.h"

#include "calculators/college/CollegeFunding.h"
#include "calculators/college/CollegeFundingdm.h"
#include "calculators/college/SetupCollege.h"
#include "calculators/college/SetupColleges.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using DateTime::EncodeDate;

class CollegeTypesPage : public ClientDBTest
{
protected:
    Clock::TFixedClock FClock{EncodeDate(2026, 1, 15)};
    std::unique_ptr<TdmCollegeFunding> FDM;
    TMemIniFile FIni; // this adviser's settings text
    std::vector<TSetupChangedData> FChanges;

    void SetUp() override
    {
        ClientDBTest::SetUp();
        RegisterCollegeFundingCalculator();
        Run(QStringLiteral("delete from CollegeTypes"));
        FDM = std::make_unique<TdmCollegeFunding>(DB());
        TCollegeSetup::SetTypeStore(FDM.get());
        CollegeSetup().LoadSettings(FIni);
    }
    void TearDown() override
    {
        TCollegeSetup::SetTypeStore(nullptr);
        Run(QStringLiteral("delete from CollegeTypes"));
        TMemIniFile empty;
        CollegeSetup().LoadSettings(empty);
        FDM.reset();
        ClientDBTest::TearDown();
    }
    std::unique_ptr<TfrmSetupColleges> OpenPage()
    {
        auto page = std::make_unique<TfrmSetupColleges>();
        page->OnSetupDataChanged = [this](TfrmSetupBase*, TSetupChangedData d) { FChanges.push_back(d); };
        page->LoadSettings();
        return page;
    }
    // What the settings window does on OK.
    void SavePage(TfrmSetupColleges& aPage)
    {
        ASSERT_TRUE(aPage.ValidateSettings().isEmpty());
        aPage.SaveSettings();
        CollegeSetup().SaveSettings(FIni);
    }
    static int FindRow(const TfrmSetupColleges& aPage, const QString& aName)
    {
        for (int r = 0; r < aPage.grdColleges->rowCount(); ++r)
            if (aPage.grdColleges->item(r, TfrmSetupColleges::colName)->text() == aName)
                return r;
        return -1;
    }
};

TEST_F(CollegeTypesPage, ShowsTheBuiltInTypesAndTheBaseYears)
{
    // The settings window lists the page once, however often registration runs.
    RegisterCollegeFundingCalculator();
    const auto& pages = RegisteredSetupForms();
    EXPECT_EQ(std::count_if(pages.begin(), pages.end(),
                            [](TSetupFormClass c) { return c->CalculatorName == QStringLiteral("College Types"); }),
              1);

    auto page = OpenPage();
    QTableWidget& g = *page->grdColleges;
    ASSERT_EQ(g.rowCount(), 8);
    EXPECT_EQ(g.item(0, TfrmSetupColleges::colName)->text(), QStringLiteral("4 Year Private: Tuition, Fees, Room and Board"));
    EXPECT_EQ(g.item(7, TfrmSetupColleges::colName)->text(), QStringLiteral("2 Year Public: Tuition and Fees Only"));
    const QModelIndex cost = g.model()->index(0, TfrmSetupColleges::colAnnualCost);
    EXPECT_EQ(qobject_cast<QStyledItemDelegate*>(g.itemDelegateForColumn(TfrmSetupColleges::colAnnualCost))->displayText(cost.data(), QLocale()),
              QStringLiteral("$51,690"));
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(g.item(r, TfrmSetupColleges::colVisible)->checkState(), Qt::Checked) << r;
        // Built-in names and costs are fixed; Visible stays a setting.
        EXPECT_FALSE(g.item(r, TfrmSetupColleges::colName)->flags() & Qt::ItemIsEditable) << r;
        EXPECT_FALSE(g.item(r, TfrmSetupColleges::colAnnualCost)->flags() & Qt::ItemIsEditable) << r;
        EXPECT_TRUE(g.item(r, TfrmSetupColleges::colVisible)->flags() & Qt::ItemIsUserCheckable) << r;
    }
    // The base-year spin follows today's year, not a fixed one.
    EXPECT_EQ(page->edCustomBaseYear->value(), 2026);
    EXPECT_EQ(page->edCustomBaseYear->maximum(), 2026);
    EXPECT_EQ(page->edCustomBaseYear->minimum(), 2000);
    EXPECT_EQ(page->lblDefaultBaseYear->text(), QStringLiteral("2021"));
    EXPECT_TRUE(FChanges.empty()); // loading is no change

    g.setCurrentCell(2, TfrmSetupColleges::colName);
    EXPECT_FALSE(page->btnDelete->isEnabled());
    page->DeleteType();
    EXPECT_EQ(g.rowCount(), 8);
}

TEST_F(CollegeTypesPage, EveryNameShowsWholeAtTheSmallestSize)
{
    auto page = OpenPage();
    QTableWidget& g = *page->grdColleges;
    page->resize(page->minimumSizeHint());
    page->show();
    QApplication::processEvents();
    const QFontMetrics fm(g.font());
    for (int r = 0; r < g.rowCount(); ++r) {
        const QString name = g.item(r, TfrmSetupColleges::colName)->text();
        EXPECT_GE(g.columnWidth(TfrmSetupColleges::colName), fm.horizontalAdvance(name) + 8) << name.toStdString();
    }
    page->hide();
}

TEST_F(CollegeTypesPage, EditsSaveAndReadBack)
{
    auto page = OpenPage();
    QTableWidget& g = *page->grdColleges;
    page->AppendType();
    ASSERT_EQ(g.rowCount(), 9);
    EXPECT_EQ(g.currentRow(), 8);
    EXPECT_TRUE(page->btnDelete->isEnabled());
    EXPECT_EQ(g.item(8, TfrmSetupColleges::colName)->text(), QStringLiteral("College"));
    EXPECT_EQ(g.item(8, TfrmSetupColleges::colVisible)->checkState(), Qt::Checked);
    EXPECT_EQ(g.item(8, TfrmSetupColleges::colAnnualCost)->data(Qt::EditRole).toDouble(), 10000);
    EXPECT_TRUE(g.item(8, TfrmSetupColleges::colName)->flags() & Qt::ItemIsEditable);

    g.item(8, TfrmSetupColleges::colName)->setText(QStringLiteral("Music Academy"));
    g.item(8, TfrmSetupColleges::colAnnualCost)->setData(Qt::EditRole, 41000.0);
    g.item(1, TfrmSetupColleges::colVisible)->setCheckState(Qt::Unchecked); // built-in type 2
    page->edCustomBaseYear->setValue(2024);
    ASSERT_FALSE(FChanges.empty());
    EXPECT_TRUE(std::all_of(FChanges.begin(), FChanges.end(), [](auto d) { return d == scdCollegeList; }));
    SavePage(*page);

    EXPECT_FALSE(FIni.ReadBool(QStringLiteral("Colleges"), QStringLiteral("Visible_2"), true));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CollegeTypes where CollegeType_Id > 100 and "
                                   "CollegeTypeName = 'Music Academy' and AnnualCost = 41000 and Visible = 'T'")),
              1);

    // Another start of the program reads the same back.
    TCollegeSetup restarted;
    restarted.LoadSettings(FIni);
    EXPECT_EQ(restarted.CustomBaseYear, 2024);
    ASSERT_EQ(restarted.CollegeTypes().Count(), 9);
    EXPECT_FALSE(restarted.CollegeTypes().GetByID(2)->Visible);
    const TCollegeType& music = *restarted.CollegeTypes()[8];
    EXPECT_GT(music.ID(), 100);
    EXPECT_EQ(music.Name, QStringLiteral("Music Academy"));
    EXPECT_EQ(music.AnnualCost, Currency(41000));

    // Saved again from a reopened page, the type is updated, not added again.
    CollegeSetup().LoadSettings(FIni);
    auto again = OpenPage();
    ASSERT_EQ(again->grdColleges->rowCount(), 9);
    EXPECT_EQ(again->edCustomBaseYear->value(), 2024);
    EXPECT_EQ(again->grdColleges->item(1, TfrmSetupColleges::colVisible)->checkState(), Qt::Unchecked);
    again->grdColleges->item(8, TfrmSetupColleges::colAnnualCost)->setData(Qt::EditRole, 43000.0);
    SavePage(*again);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CollegeTypes")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CollegeTypes where AnnualCost = 43000")), 1);
}

TEST_F(CollegeTypesPage, DeletingRemovesOnlyThisAdvisersType)
{
    // Another adviser of the database stored a type after this page loaded.
    auto page = OpenPage();
    page->AppendType();
    page->grdColleges->item(8, TfrmSetupColleges::colName)->setText(QStringLiteral("Nursing School"));
    SavePage(*page);
    ASSERT_EQ(Count(QStringLiteral("select count(*) from CollegeTypes")), 1);
    Run(QStringLiteral("insert into CollegeTypes (CollegeType_Id, CollegeTypeName, Visible, AnnualCost) "
                       "values (900, 'Art Institute', 'T', 30000)"));

    const int row = FindRow(*page, QStringLiteral("Nursing School"));
    ASSERT_GE(row, 0);
    page->grdColleges->setCurrentCell(row, TfrmSetupColleges::colName);
    page->DeleteType();
    EXPECT_EQ(FindRow(*page, QStringLiteral("Nursing School")), -1);
    SavePage(*page);

    EXPECT_EQ(Count(QStringLiteral("select count(*) from CollegeTypes where CollegeTypeName = 'Nursing School'")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CollegeTypes where CollegeType_Id = 900")), 1);
}

TEST_F(CollegeTypesPage, RefusesATypeWithoutAName)
{
    auto page = OpenPage();
    page->AppendType();
    page->grdColleges->item(8, TfrmSetupColleges::colName)->setText(QStringLiteral("  "));
    EXPECT_EQ(page->ValidateSettings(), QStringLiteral("Each college type needs a name (row 9)."));
}

TEST_F(CollegeTypesPage, HiddenTypeIsNoLongerOfferedByTheWindow)
{
    TCollegeClientSource source;
    source.DB = &DB();
    const int client = AddClient(QStringLiteral("Family"));
    source.ClientID = [client] { return client; };
    TfrmChildCollegeFunding window(nullptr, &source);
    ASSERT_TRUE(window.LoadClient());
    EXPECT_GE(window.cbCollegeType->findData(2), 0);

    auto page = OpenPage();
    page->grdColleges->item(1, TfrmSetupColleges::colVisible)->setCheckState(Qt::Unchecked);
    page->AppendType();
    page->grdColleges->item(8, TfrmSetupColleges::colName)->setText(QStringLiteral("Music Academy"));
    SavePage(*page);
    const int musicID = CollegeSetup().CollegeTypes()[8]->ID();
    ASSERT_GT(musicID, 100);

    // The settings window tells open calculators what changed.
    window.SetupDataChanged(TSetupChangedDataSet{scdCollegeList});
    EXPECT_EQ(window.cbCollegeType->findData(2), -1);
    EXPECT_GE(window.cbCollegeType->findData(musicID), 0);
    EXPECT_EQ(window.cbCollegeType->count(), 8);

    if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty()) {
        page->resize(760, 460);
        page->show();
        QApplication::processEvents();
        EXPECT_TRUE(page->grab().save(QDir(shots).filePath(QStringLiteral("college_types.png"))));
    }
}

} // namespace
