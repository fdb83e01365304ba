// vantrel: runs the extension's commands in the simulated host from the command line.
#include <cstring>
#include <iostream>

#include "rtl/Version.h"

int main(int argc, char** argv)
{
    if (argc >= 2 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "version") == 0)) {
        std::cout << "vantrel " << rtl::LibraryVersionText() << '\n';
        return 0;
    }
    std::cerr << "usage: vantrel --version\n";
    return 2;
}
