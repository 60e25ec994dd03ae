#include "../TestPrinters.h"

#include "foundation/types/Clock.h"
#include "gap/accounts/savings/RetireCashActContribEditor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct TEditorsHost
{
    TEditorsHost() : Group(new QGroupBox(&Frame)), Editors(&Frame, QString(), Group, true, true, true)
    {
        new QVBoxLayout(Group);
        Editors.OnChanged = [this](TRetireActContribLayoutEditors*) { ++Changes; };
    }
    void Pick(QComboBox* aBox, int aValue)
    {
        aBox->setCurrentIndex(aBox->findData(aValue));
        emit aBox->activated(aBox->currentIndex());
    }
    QWidget Frame;
    QGroupBox* Group;
    TRetireActContribLayoutEditors Editors;
    int Changes = 0;
};

TEST(ContribEditorsTest, NoLimitAndMaximumExcludeEachOther)
{
    TEditorsHost h;
    TRetireActContribLayoutEditors& e = h.Editors;
    EXPECT_EQ(e.LimitTypeTexts(), QStringList({"(None)", "401(a)", "401(k)", "403(b)", "403(b)(7)", "457(b)", "IRA",
                                               "SEP IRA", "SIMPLE IRA", "TDA", "TSA"}));
    h.Pick(e.LimitTypeBox(), NoLimitFundTypeID);
    EXPECT_EQ(e.ContribMethodTexts(), QStringList({"Percent of Pay", "Dollars per Deposit"}));
    h.Pick(e.LimitTypeBox(), 4);
    EXPECT_EQ(e.ContribMethodTexts().last(), "Maximum");
    h.Pick(e.LimitTypeBox(), NoLimitFundTypeID);
    // Choosing "Maximum" is possible only with a limit; with one it drops "(None)".
    h.Pick(e.LimitTypeBox(), 9);
    h.Pick(e.ContribMethodBox(), radmMaximum);
    EXPECT_FALSE(e.LimitTypeTexts().contains("(None)"));
    EXPECT_EQ(e.LimitFundTypeID(), 9);
    EXPECT_TRUE(e.State().PerYear);
    EXPECT_FALSE(e.State().AnnualIncMethodShown);
    EXPECT_GE(h.Changes, 4);
}

TEST(ContribEditorsTest, AFutureChangeTakesDetailCustomizationAway)
{
    TEditorsHost h;
    TRetireActContribLayoutEditors& e = h.Editors;
    h.Pick(e.AnnualIncMethodBox(), sadimCustomize);
    EXPECT_TRUE(e.State().Detail);
    EXPECT_FALSE(e.State().ChangeFuture);
    h.Pick(e.AnnualIncMethodBox(), sadimNone);
    e.ChangeFutureBox()->click();
    EXPECT_FALSE(e.AnnualIncMethodTexts().contains("Detail Customization"));
    e.ChangeFutureBox()->click();
    EXPECT_TRUE(e.AnnualIncMethodTexts().contains("Detail Customization"));
}

TEST(ContribEditorsTest, NewChangeRowsTakeTheirDefaults)
{
    Clock::TFixedClock clock(DateTime::EncodeDate(2026, 12, 17));
    struct Case
    {
        TContribChangesEventTypes Type;
        int Column;
        QVariant Value;
    };
    const Case cases[] = {
        {ccetAge, cccAge, 40.0},                 // no person
        {ccetCalendarYear, cccCalendarYear, 2027},
        {ccetYears, cccYears, 1.0},
    };
    for (const Case& c : cases) {
        TEditorsHost h;
        TRetireActContribLayoutEditors& e = h.Editors;
        e.SetEventType(c.Type);
        TRetireContribChangeDataSource& s = e.Source();
        const int row = s.AppendRecord();
        EXPECT_EQ(s.data(s.index(row, c.Column), Qt::EditRole), c.Value) << int(c.Type);
        EXPECT_EQ(s.data(s.index(row, cccValue), Qt::EditRole).toDouble(), 0);
    }
    // A later row comes a year after the latest; a row at the maximum has no amount.
    TEditorsHost h;
    h.Editors.SetEventType(ccetCalendarYear);
    TRetireContribChangeDataSource& s = h.Editors.Source();
    s.AppendRecord();
    s.setData(s.index(0, cccCalendarYear), 2030, Qt::EditRole);
    const int next = s.AppendRecord();
    EXPECT_EQ(s.data(s.index(next, cccCalendarYear), Qt::EditRole).toInt(), 2031);
    h.Pick(h.Editors.LimitTypeBox(), 1);
    s.setData(s.index(next, cccMethod), int(radmMaximum), Qt::EditRole);
    EXPECT_EQ(s.data(s.index(next, cccValue), Qt::DisplayRole).toString(), "N/A");
    EXPECT_FALSE(s.flags(s.index(next, cccValue)) & Qt::ItemIsEditable);
    // An empty cell takes its default.
    s.setData(s.index(0, cccCalendarYear), QVariant(), Qt::EditRole);
    EXPECT_EQ(s.data(s.index(0, cccCalendarYear), Qt::EditRole).toInt(), 2027);
}

} // namespace

namespace {

// A host without the limit-type choice (the federal page's TSP) answers the
// fund type itself: TSP (class 7) is never in the list, yet its limit allows "Maximum".
TEST(ContribEditorsTest, AHostWithoutTheLimitChoiceAnswersItsOwnFundType)
{
    QWidget frame;
    auto* group = new QGroupBox(&frame);
    new QVBoxLayout(group);
    TRetireActContribLayoutEditors e(&frame, QString(), group, true, false, false);
    EXPECT_EQ(e.LimitFundTypeID(), NoLimitFundTypeID);
    EXPECT_FALSE(e.MaximumAllowed());
    e.OnGetLimitFundTypeID = [] { return 7; };
    e.UpdateControls();
    EXPECT_EQ(e.LimitFundTypeID(), 7);
    EXPECT_FALSE(e.State().LimitType);
    EXPECT_TRUE(e.MaximumAllowed());
    EXPECT_EQ(e.ContribMethodTexts().last(), "Maximum");
}

} // namespace
