#pragma once

#include "Estimate.h"

#include <gtest/gtest.h>

/// Restores g_fCgValue, which every estimate writes, after each test. A fixture that has its
/// own SetUp and TearDown calls these first and last.
class CgValueGuard : public ::testing::Test {
protected:
    void SetUp() override { m_saved = g_fCgValue; }
    void TearDown() override { g_fCgValue = m_saved; }

private:
    float m_saved = 0;
};
