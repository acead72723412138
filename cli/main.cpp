#include "Commands.h"

#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include "WindowsApi.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#endif

namespace {

int Run(const std::vector<std::string>& arguments)
{
    std::ios::sync_with_stdio(false);
    const int status = RunCli(arguments, std::cin, std::cout, std::cerr);
    // A full disk or a closed pipe must not pass for a complete export.
    if (!std::cout.flush()) {
        std::cerr << "stowmaster-cli: standard output: not written\n";
        return kExitRefused;
    }
    return status;
}

#ifdef _WIN32
std::string Utf8Of(const wchar_t* text)
{
    const int wideLength = static_cast<int>(std::wcslen(text));
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, wideLength, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, wideLength, utf8.data(), length, nullptr, nullptr);
    return utf8;
}
#endif

} // namespace

#ifdef _WIN32
// The commands take UTF-8. A narrow argv holds the ANSI code page, which turns a file name
// outside it into question marks and one inside it into bytes that are not UTF-8; the wide
// arguments convert without loss.
int wmain(int argc, wchar_t** argv)
{
    // Lines end in CR LF on Windows, on the console and in a redirected file alike, as every
    // Windows text tool expects; the runtime's text mode makes them from the commands' LF. It is
    // set here because the runtime's default mode can be changed at link time.
    _setmode(_fileno(stdout), _O_TEXT);
    _setmode(_fileno(stderr), _O_TEXT);
    // JSON read from standard input is taken byte for byte, as from a file: text mode would end
    // it at a 0x1A byte, and a CR before LF is whitespace to JSON anyway.
    _setmode(_fileno(stdin), _O_BINARY);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(Utf8Of(argv[i]));
    // What is printed is UTF-8 too; a console shows it as such only in code page 65001. The
    // console belongs to the shell as well, so its code page is put back afterwards.
    const UINT consolePage = GetConsoleOutputCP();
    const bool switched = consolePage != 0 && consolePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8);
    const int status = Run(arguments);
    if (switched)
        SetConsoleOutputCP(consolePage);
    return status;
}
#else
int main(int argc, char** argv)
{
    return Run(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
#endif
