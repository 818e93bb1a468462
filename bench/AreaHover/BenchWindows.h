#pragma once

// The 30 test windows the pointer benchmarks move over: sizes and places spread across a
// 1920x1080 screen, overlapping, each its own X client.

#include "Native/Testing/TestWindowProcess.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace BenchWindows
{
using Windows = std::vector<std::unique_ptr<Native::Testing::TestWindowProcess>>;

// Opens the windows; empty, with a line on stderr naming `program`, when one did not start.
inline Windows Open(char const* program)
{
    Windows windows;
    for (int i = 0; i < 30; ++i)
    {
        const std::string name = "window" + std::to_string(i);
        windows.push_back(std::make_unique<Native::Testing::TestWindowProcess>(std::vector<std::string>{
            "--name", name, "--class", "bench,Bench", "--geometry",
            std::to_string(300 + (i % 4) * 30) + "x" + std::to_string(200 + (i % 3) * 30) + "+" +
                std::to_string((i * 53) % 1500) + "+" + std::to_string((i * 31) % 820)}));
        if (!windows.back()->Ready())
        {
            std::fprintf(stderr, "%s: a test window did not start\n", program);
            return {};
        }
    }
    return windows;
}
}
