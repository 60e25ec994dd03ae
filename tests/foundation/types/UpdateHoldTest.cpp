#include "foundation/types/UpdateHold.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct TCounted
{
    void BeginUpdate() { ++Depth; }
    void EndUpdate() { --Depth; }
    int Depth = 0;
};

} // namespace

// Notices come back when the scope ends, an exception's way out included,
// and holds nest.
TEST(UpdateHoldTest, NoticesComeBackWhenTheScopeEndsHoweverItEnds)
{
    TCounted target;
    {
        const TUpdateHold<TCounted> outer(&target);
        {
            const TUpdateHold<TCounted> inner(&target);
            EXPECT_EQ(target.Depth, 2);
        }
        EXPECT_EQ(target.Depth, 1);
    }
    EXPECT_EQ(target.Depth, 0);
    EXPECT_THROW(
        {
            const TUpdateHold<TCounted> hold(&target);
            throw std::runtime_error("load failed");
        },
        std::runtime_error);
    EXPECT_EQ(target.Depth, 0);
    EXPECT_NO_THROW(TUpdateHold<TCounted>(nullptr));
}
