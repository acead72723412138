#pragma once
// The C runtime under another locale for as long as an object lives: Qt sets the C locale from
// the environment, so the editor's process runs under the user's, and a German desktop's
// runtime writes 40,5 where a load model and its boxes hold 40.5.

#include "DecimalCommaLocale.h"

#include <initializer_list>
#include <string>

/// Puts the C runtime's locale to the first of `names` this system has, and back at the end.
class ScopedCLocale {
public:
    explicit ScopedCLocale(std::initializer_list<const char*> names);
    ~ScopedCLocale();
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

    /// The locale now in force; "C" when none of the names exists here.
    const std::string& name() const { return m_name; }

private:
    std::string m_saved;
    std::string m_name;
};

/// The C runtime under German, whose decimal separator is ',', where this system has it
/// (scripts/install-deps.sh makes de_DE.UTF-8).
class ScopedGermanCLocale : public ScopedCLocale {
public:
    ScopedGermanCLocale() : ScopedCLocale({kDecimalCommaLocale, "de_DE.utf8"}) {}
    bool active() const { return name() != "C"; }
};
