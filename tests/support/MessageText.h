#pragma once
// Messages in test results: a test compares a whole message box (text, caption and icon) with
// EXPECT_EQ, and a failure prints every field of both.

#include "Messages.h"

#include <ostream>

inline const char* IconName(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return "no icon";
    case MessageIcon::Error:
        return "error icon";
    case MessageIcon::Warning:
        return "warning icon";
    case MessageIcon::Information:
        return "information icon";
    }
    return "unknown icon";
}

inline void PrintTo(const Message& message, std::ostream* out)
{
    *out << "{\"" << message.text << "\", \"" << message.caption << "\", " << IconName(message.icon) << "}";
}
