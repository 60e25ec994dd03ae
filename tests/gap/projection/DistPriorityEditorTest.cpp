// The distribution priority editor over the sample households: the private
// couple's tax-neutral order of two IRAs and two 401(k)s, and the federal
// couple's tax-wise order by account type.

#include "../../TestPrinters.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/projection/RetireActDistPriority.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

std::vector<int> RDPOrder(const std::vector<TActDistPriorityRow>& aRows)
{
    std::vector<int> order;
    for (const TActDistPriorityRow& r : aRows)
        order.push_back(r.SortIdx);
    return order;
}

} // namespace

TEST(DistPriorityRotateTest, ADropRotatesTheRowsBetweenTheDraggedAndTheTarget)
{
    struct TCase
    {
        int From, To;
        std::vector<int> Want;
    } cases[] = {
        // Down: the rows in between move up one place.
        {1, 3, {0, 3, 1, 2, 4}},
        // Up: the rows in between move down one place.
        {3, 1, {0, 2, 3, 1, 4}},
        {0, 4, {4, 0, 1, 2, 3}},
        {2, 2, {0, 1, 2, 3, 4}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.From << "->" << c.To);
        std::vector<TActDistPriorityRow> rows(5);
        for (int i = 0; i < 5; ++i)
            rows[static_cast<std::size_t>(i)].SortIdx = i;
        TframeActDistPriorityEditor::RotateSortIndexes(rows, c.From, c.To);
        EXPECT_EQ(RDPOrder(rows), c.Want);
    }
}

TEST(DistPriorityEditorTest, ATaxNeutralDropStoresTheNewOrderForTheYearOfRetirement)
{
    auto h = MakePrivateCouple();
    TframeActDistPriorityEditor editor(nullptr, *h->Calcs, false);
    editor.SetRetireYear(2026);
    editor.SetDisplayYear(2026);
    editor.UpdateDisplay();
    auto names = [&editor] {
        QStringList n;
        for (const TActDistPriorityRow& r : editor.Rows())
            n << r.ActInternalName;
        return n;
    };
    const QStringList before = names();
    // The adviser's order: the IRAs, then the 401(k)s.
    const int spouseIRA = before.indexOf(h->SpouseIRA->InternalName());
    const int client401k = before.indexOf(h->Client401k->InternalName());
    ASSERT_GE(spouseIRA, 0);
    ASSERT_GT(client401k, spouseIRA);
    int changes = 0;
    editor.OnOrderChanged = [&changes](TframeActDistPriorityEditor*) { ++changes; };
    ASSERT_TRUE(editor.DropRow(client401k, spouseIRA));
    EXPECT_EQ(changes, 1);
    QStringList want = before;
    want.move(client401k, spouseIRA);
    EXPECT_EQ(names(), want);
    const TRetireDateActPriorties& years = h->Calcs->RetireValues().DistMgr().TaxNeutral().Years();
    const int idx = years.GetYearIndex(0);
    ASSERT_GE(idx, 0);
    EXPECT_EQ(years.Items(idx).Acts(), want);
    // A drop on itself changes nothing.
    EXPECT_FALSE(editor.DropRow(1, 1));
    EXPECT_EQ(changes, 1);
}

TEST(DistPriorityEditorTest, ABasicAnalysisShowsTheOrderAtRetirementButStoresForTheYearShown)
{
    auto h = MakePrivateCouple();
    TframeActDistPriorityEditor editor(nullptr, *h->Calcs, false);
    editor.SetRetireYear(2026);
    editor.SetDisplayYear(2028);
    editor.UpdateDisplay();
    EXPECT_EQ(editor.ChangeYear(), 2028);
    ASSERT_TRUE(editor.DropRow(0, 1));
    EXPECT_GE(h->Calcs->RetireValues().DistMgr().TaxNeutral().Years().GetYearIndex(2028), 0);
}

TEST(DistPriorityEditorTest, ByAccountTypeEightRowsNeverCrossTheirThreshold)
{
    // The order by account type needs no accounts: an advanced tax-wise analysis.
    TRetireCalcs calcs(true);
    calcs.Settings().SetTaxMethod(rtmTaxWise);
    TRetireActDistMgr& mgr = calcs.RetireValues().DistMgr();
    mgr.TaxWise().SetDistMethod(twdcActType);
    ASSERT_EQ(calcs.GetTaxWiseMode(), 1);
    TframeActDistPriorityEditor editor(nullptr, calcs, true);
    editor.UpdateDisplay();
    const auto& rows = editor.Rows();
    ASSERT_EQ(rows.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].GroupID, i < 4 ? 1 : 2);
    EXPECT_EQ(rows[0].GroupText, QStringLiteral("Below Threshold"));
    EXPECT_EQ(rows[4].GroupText, QStringLiteral("Above Threshold"));
    EXPECT_FALSE(editor.DropRow(0, 5));
    const int last = rows[3].PriorityID;
    ASSERT_TRUE(editor.DropRow(3, 0));
    EXPECT_EQ(editor.Rows()[0].PriorityID, last);
    EXPECT_EQ(mgr.TaxWise().ActType().GetSortOrderForYearMethod(0, twdpmAtOrBelowValue)[0],
              static_cast<TRetireTaxWiseDistPriority>(last));
    // The footer offers the clearing once something is customised.
    EXPECT_FALSE(editor.Footer()->isHidden());
    bool asked = false;
    editor.ClearAll([&asked] { asked = true; return true; });
    EXPECT_TRUE(asked);
    EXPECT_FALSE(mgr.GetHasCustomOrdering(radmTaxWiseActType));
}
