// Each library against the member list written from its definition, in both
// directions: a listed member the library lacks fails, and so does a member it
// defines that the list does not name, unless the library's exceptions say
// why (not bound yet, bound in another form, kept beyond the list).

#include "members/PensionAccountClassMembers.h"
#include "members/PensionPlanClassMembers.h"
#include "members/PensionPlanEEContribMembers.h"
#include "members/RetireAccumDBCashActMembers.h"
#include "members/RetireBaseAccumMembers.h"
#include "members/RetireBaseClassMembers.h"
#include "members/RetireCashValueCalcMembers.h"
#include "members/RetireEEContribYOSIncomeTierMembers.h"
#include "members/TaxCalcClassMembers.h"

#include "engine/script/libraries/ZARQScriptLibraries.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

struct TLibraryTable
{
    const char* Name;
    std::vector<TGoldenMember> (*Members)();
    TLibraryTableExceptions (*Exceptions)();
};

const TLibraryTable LibraryTables[] = {
    {"TaxCalcClass", TaxCalcClassMembers, TaxCalcClassExceptions},
    {"RetireBaseClass", RetireBaseClassMembers, RetireBaseClassExceptions},
    {"PensionAccountClass", PensionAccountClassMembers, PensionAccountClassExceptions},
    {"PensionPlanClass", PensionPlanClassMembers, PensionPlanClassExceptions},
    {"RetireAccumDBCashAct", RetireAccumDBCashActMembers, RetireAccumDBCashActExceptions},
    {"RetireBaseAccum", RetireBaseAccumMembers, RetireBaseAccumExceptions},
    {"RetireCashValueCalc", RetireCashValueCalcMembers, RetireCashValueCalcExceptions},
    {"PensionPlanEEContrib", PensionPlanEEContribMembers, PensionPlanEEContribExceptions},
    {"RetireEEContribYOSIncomeTier", RetireEEContribYOSIncomeTierMembers, RetireEEContribYOSIncomeTierExceptions},
};

TEST(LibraryMemberTables, EachLibraryDefinesItsListAndNothingElse)
{
    RegisterZARQScriptLibraries();
    for (const TLibraryTable& t : LibraryTables) {
        SCOPED_TRACE(t.Name);
        ExpectLibraryTable(QLatin1String(t.Name), t.Members(), t.Exceptions());
    }
}

// The check itself: a registered member the list lacks and a listed member the
// library lacks both fail.
TEST(LibraryMemberTables, TheCheckFailsInBothDirections)
{
    RegisterZARQScriptLibraries();
    const std::vector<TGoldenMember> members = RetireBaseAccumMembers();
    ASSERT_FALSE(members.empty());
    std::vector<TGoldenMember> unlisted = members;
    unlisted.pop_back();
    std::vector<TGoldenMember> unbound = members;
    unbound.push_back({"TActAccumulator", "NoSuchMember", "method", 0, ""});
    for (const auto& golden : {unlisted, unbound}) {
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                                  &failures);
            ExpectLibraryTable(QStringLiteral("RetireBaseAccum"), golden, {});
        }
        EXPECT_GT(failures.size(), 0);
    }
}

} // namespace
