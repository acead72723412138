#include "Commands.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const int status = RunCli(arguments, std::cin, std::cout, std::cerr);
    // A full disk or a closed pipe must not pass for a complete export.
    if (!std::cout.flush()) {
        std::cerr << "stowmaster-cli: standard output: not written\n";
        return kExitRefused;
    }
    return status;
}
