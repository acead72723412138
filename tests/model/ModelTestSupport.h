#pragma once
// What the model's tests share besides the files and folders of TestFiles.h: a recorder for
// the messages the model shows, and a guard for the estimate's global CG value.

#include "LoadModelRecord.h"
#include "Messages.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

struct MessageRecorder {
    std::vector<Message> shown;
    ShowMessageFn function()
    {
        return [this](const Message& message) { shown.push_back(message); };
    }
};

/// Restores g_fCgValue, which every estimate writes, after each test.
class CgValueGuard : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    float m_saved = 0;
};

inline bool operator==(const Message& a, const Message& b)
{
    return a.text == b.text && a.caption == b.caption && a.icon == b.icon;
}
void PrintTo(const Message& message, std::ostream* out);
