#pragma once

// The least any reader of a project file can cost: a child process that only runs a std::getline
// loop over it and prints the line count. The whole-process benches run it beside the command.

#include <cstdio>
#include <fstream>
#include <string>

namespace k26::bench {

inline int getlineLoop(const char *file)
{
    std::ifstream in(file, std::ios::binary);
    std::string line;
    long n = 0;
    while (std::getline(in, line))
        ++n;
    std::printf("%ld\n", n);
    return in.bad() ? 1 : 0;
}

} // namespace k26::bench
