/*
 * Smoke test that the core header builds and that a name's suffix 2 is stored as 3.
 */
#include "engine/core/Core.h"

#include <gtest/gtest.h>

TEST(CoreSmoke, Builds)
{
    EXPECT_EQ(FName("Door_2").GetNumber(), 3);
}
