#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SystemSetup.h"
#include "ui/framework/SetupForm.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Counts what the settings window asks of each page class.
struct SetupFormTestLog
{
    QStringList Loaded;
    QStringList Saved;
    QString Refuse; // the page whose check fails
    QString Fail;   // the page whose save throws
    QString Rows;   // the page that writes database rows as it saves
    void Clear() { *this = {}; }
};
SetupFormTestLog& SetupLog()
{
    static SetupFormTestLog log;
    return log;
}

template <const char* Path, bool IsDefault = false>
class TSetupFormTestPage : public TfrmSetupBase
{
public:
    explicit TSetupFormTestPage(QWidget* aOwner) : TfrmSetupBase(aOwner) {}
    static QString ClassName() { return QStringLiteral("Tfrm") + QString::fromLatin1(Path).remove(QLatin1Char(':')); }
    static QString ClassCalculatorName() { return QString::fromLatin1(Path); }
    static bool ClassDefault() { return IsDefault; }
    void LoadSettings() override { SetupLog().Loaded << ClassCalculatorName(); }
    QString ValidateSettings() override
    {
        return SetupLog().Refuse == ClassCalculatorName() ? QStringLiteral("Not saved") : QString();
    }
    void SaveSettings() override
    {
        if (SetupLog().Fail == ClassCalculatorName())
            throw std::runtime_error("disk full");
        SetupLog().Saved << ClassCalculatorName();
        DoSetupDataChanged(scdProgramList);
    }
    bool SavesOutsideSettings() const override { return SetupLog().Rows == ClassCalculatorName(); }
};

constexpr char SetupPathAgent[] = "Agent";
constexpr char SetupPathPlans[] = "Gap Analysis:Retirement Plans";
constexpr char SetupPathBudget[] = "Gap Analysis:Budget";
constexpr char SetupPathPrinting[] = "Printing:Config";
constexpr char SetupPathDeep[] = "One:Two:Three";

class SetupFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearRegisteredSetupForms();
        SetupLog().Clear();
        RegisterSetupForm<TSetupFormTestPage<SetupPathPrinting>>();
        RegisterSetupForm<TSetupFormTestPage<SetupPathPlans>>();
        RegisterSetupForm<TSetupFormTestPage<SetupPathAgent, true>>();
        RegisterSetupForm<TSetupFormTestPage<SetupPathBudget>>();
        RegisterSetupForm<TSetupFormTestPage<SetupPathDeep>>();
    }
    void TearDown() override { ClearRegisteredSetupForms(); }

    static QStringList TreeText(const QTreeWidget& aTree)
    {
        QStringList lines;
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&aTree)); *it; ++it) {
            int depth = 0;
            for (auto* p = (*it)->parent(); p; p = p->parent())
                ++depth;
            lines << QString(depth * 2, QLatin1Char(' ')) + (*it)->text(0);
        }
        return lines;
    }
};

TEST_F(SetupFormTest, TreeShowsCategoriesAndPagesSortedAndOpensTheDefaultPage)
{
    TfrmSetup setup;
    setup.show();
    EXPECT_EQ(TreeText(*setup.Tree()),
        (QStringList{"Agent", "Gap Analysis", "  Budget", "  Retirement Plans", "One", "  Two", "    Three", "Printing",
            "  Config"}));
    EXPECT_EQ(setup.ActiveSetup(), QStringLiteral("Agent"));
    EXPECT_EQ(setup.Header()->text(), QStringLiteral("Agent"));
    EXPECT_EQ(SetupLog().Loaded, QStringList{"Agent"});
}

TEST_F(SetupFormTest, InitialSetupIgnoresCaseAndExpandsItsCategory)
{
    TfrmSetup setup;
    setup.InitialSetup = QStringLiteral("gap analysis:retirement plans");
    setup.show();
    EXPECT_EQ(setup.ActiveSetup(), QStringLiteral("Gap Analysis:Retirement Plans"));
    EXPECT_TRUE(setup.Tree()->currentItem()->parent()->isExpanded());
    EXPECT_EQ(setup.Header()->text(), QStringLiteral("Gap Analysis: Retirement Plans"));

    TfrmSetup other;
    other.InitialSetup = QStringLiteral("No Such Page");
    other.show();
    EXPECT_EQ(other.ActiveSetup(), QStringLiteral("Agent"));
    // A third level is listed but its path is formed of two captions only.
    EXPECT_FALSE(other.SelectSetup(QStringLiteral("One:Two:Three")));
}

TEST_F(SetupFormTest, OkSavesEveryVisitedPageOnceAndOnlyThose)
{
    TfrmSetup setup;
    setup.show();
    ASSERT_TRUE(setup.SelectSetup(QStringLiteral("Printing:Config")));
    ASSERT_TRUE(setup.SelectSetup(QStringLiteral("Agent")));
    ASSERT_TRUE(setup.SelectSetup(QStringLiteral("Printing:Config")));
    EXPECT_EQ(SetupLog().Loaded, (QStringList{"Agent", "Printing:Config"}));
    setup.OKButton()->click();
    EXPECT_EQ(setup.result(), QDialog::Accepted);
    EXPECT_EQ(SetupLog().Saved, (QStringList{"Agent", "Printing:Config"}));
    EXPECT_TRUE(setup.SetupChangedDataSet().Contains(scdProgramList));
    EXPECT_EQ(setup.SetupChangedDataSet().Count(), 1);
}

TEST_F(SetupFormTest, APageThatRefusesLeavesEveryPageUnsaved)
{
    TfrmSetup setup;
    setup.show();
    ASSERT_TRUE(setup.SelectSetup(QStringLiteral("Printing:Config")));
    SetupLog().Refuse = QStringLiteral("Printing:Config");
    QString shown;
    setup.OnShowProblem = [&shown](const QString& aText) { shown = aText; };
    EXPECT_FALSE(setup.SaveSettings());
    EXPECT_EQ(shown, QStringLiteral("Not saved"));
    EXPECT_TRUE(SetupLog().Saved.isEmpty());
    EXPECT_EQ(setup.ActiveSetup(), QStringLiteral("Printing:Config"));
}

// A page that writes rows saves last, so a page failing after it in the tree
// cannot leave its rows written while the window says nothing was changed.
TEST_F(SetupFormTest, APageWritingRowsSavesAfterEveryOtherPage)
{
    TfrmSetup setup;
    setup.show();
    ASSERT_TRUE(setup.SelectSetup(QStringLiteral("Printing:Config")));
    ASSERT_TRUE(setup.SelectSetup(QStringLiteral("Gap Analysis:Budget")));
    SetupLog().Rows = QStringLiteral("Agent");
    QString shown;
    setup.OnShowProblem = [&shown](const QString& aText) { shown = aText; };
    SetupLog().Fail = QStringLiteral("Printing:Config");
    EXPECT_FALSE(setup.SaveSettings());
    EXPECT_TRUE(shown.startsWith(QStringLiteral("The settings could not be saved; none were changed."))) << shown.toStdString();
    EXPECT_EQ(SetupLog().Saved, QStringList{"Gap Analysis:Budget"});
    SetupLog().Fail.clear();
    SetupLog().Saved.clear();
    EXPECT_TRUE(setup.SaveSettings());
    EXPECT_EQ(SetupLog().Saved, (QStringList{"Gap Analysis:Budget", "Printing:Config", "Agent"}));
}

TEST_F(SetupFormTest, CancelSavesNothing)
{
    TfrmSetup setup;
    setup.show();
    setup.CancelButton()->click();
    EXPECT_EQ(setup.result(), QDialog::Rejected);
    EXPECT_TRUE(SetupLog().Saved.isEmpty());
}

TEST_F(SetupFormTest, CategoryNodeMovesFocusOnToAPage)
{
    TfrmSetup setup;
    setup.show();
    // Onto "Gap Analysis" from "Agent" (downward): its first page.
    QTreeWidgetItem* gap = setup.Tree()->topLevelItem(1);
    setup.Tree()->setCurrentItem(gap);
    EXPECT_EQ(setup.ActiveSetup(), QStringLiteral("Gap Analysis:Budget"));
    // Up from its first page onto the category: the node above the category.
    setup.Tree()->setCurrentItem(gap);
    EXPECT_EQ(setup.ActiveSetup(), QStringLiteral("Agent"));
}

TEST_F(SetupFormTest, HiddenAndDatabasePagesStayOutOfTheTree)
{
    TfrmSetup setup;
    setup.AllowDB = false;
    setup.show();
    EXPECT_EQ(setup.Tree()->topLevelItemCount(), 0);
}

} // namespace
