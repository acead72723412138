#pragma once
// What the model's tests share besides the shared test support: a recorder for the messages
// the model shows, and messages compared and printed.

#include "CgValueGuard.h"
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

inline bool operator==(const Message& a, const Message& b)
{
    return a.text == b.text && a.caption == b.caption && a.icon == b.icon;
}
void PrintTo(const Message& message, std::ostream* out);
