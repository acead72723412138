#include "ModelTestSupport.h"

#include "Estimate.h"

#include <ostream>

void CgValueGuard::SetUp() { m_saved = g_fCgValue; }
void CgValueGuard::TearDown() { g_fCgValue = m_saved; }

void PrintTo(const Message& message, std::ostream* out)
{
    const char* icons[] = {"None", "Error", "Warning", "Information"};
    *out << "{\"" << message.text << "\", \"" << message.caption << "\", "
         << icons[static_cast<int>(message.icon)] << "}";
}
