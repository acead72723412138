#include "ModelTestSupport.h"

#include <ostream>

void PrintTo(const Message& message, std::ostream* out)
{
    const char* icons[] = {"None", "Error", "Warning", "Information"};
    *out << "{\"" << message.text << "\", \"" << message.caption << "\", "
         << icons[static_cast<int>(message.icon)] << "}";
}
