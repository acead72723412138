#pragma once
// What the model's tests share besides the shared test support: a recorder for the messages
// the model shows.

#include "CgValueGuard.h"
#include "LoadModelRecord.h"
#include "MessageText.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <vector>

struct MessageRecorder {
    std::vector<Message> shown;
    ShowMessageFn function()
    {
        return [this](const Message& message) { shown.push_back(message); };
    }
};
