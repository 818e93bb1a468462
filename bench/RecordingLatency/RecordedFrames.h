#pragma once

#include <optional>
#include <string>

namespace Latency
{
// The first picture of a recording that shows a bar code (Lumetra/Testing/BarCode.h).
struct FirstCode
{
    long frame = -1;   // the number the code shows
    int skipped = 0;   // pictures before it that showed none (normally 0)
    int width = 0;     // the recorded picture's size
    int height = 0;
};

// Decodes the video stream of the file from its start until a picture shows a code (at most
// `lookAhead` pictures); nothing when none does or the file cannot be read.
std::optional<FirstCode> ReadFirstCode(const std::string& path, int lookAhead = 30);
}
