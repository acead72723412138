#pragma once
// A German desktop writes 40,5. The C runtimes name its locale differently: glibc by language,
// country and encoding (made by `localedef`), Windows by language and country with its code page.

#ifdef _WIN32
inline constexpr const char* kDecimalCommaLocale = "German_Germany.1252";
#else
inline constexpr const char* kDecimalCommaLocale = "de_DE.UTF-8";
#endif
/// How a user's environment asks for that locale: under Wine the environment's locale becomes
/// the program's Windows user locale, as the desktop's is on Windows itself.
inline constexpr const char* kDecimalCommaEnvironment = "de_DE.UTF-8";
