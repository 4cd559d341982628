/*
 * Gives the core tests a comparison within a tolerance, for types that have Equals and can be
 * streamed into the failure message.
 */
#pragma once

#include <gtest/gtest.h>

// Passes when a.Equals(b, tolerance), printing both values otherwise.
template <typename T>
::testing::AssertionResult NearlyEquals(const T& actual, const T& expected, float tolerance = 1.e-4f)
{
    if (actual.Equals(expected, tolerance))
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actual << " differs from " << expected << " by more than " << tolerance;
}
