/*
 * Switches the C locale and later restores it; setlocale's answer is copied at once, as a later
 * call may overwrite it.
 */
#include "ScopedLocale.h"

#include <clocale>

ScopedCLocale::ScopedCLocale(std::initializer_list<const char*> names)
    : m_saved(std::setlocale(LC_ALL, nullptr)), m_name("C")
{
    for (const char* name : names) {
        if (const char* set = std::setlocale(LC_ALL, name)) {
            m_name = set;
            return;
        }
    }
}

ScopedCLocale::~ScopedCLocale() { std::setlocale(LC_ALL, m_saved.c_str()); }
