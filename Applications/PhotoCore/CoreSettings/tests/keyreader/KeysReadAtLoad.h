#pragma once

#include <string>
#include <vector>

namespace KeyReader
{
// The window setting keys as this library's static initialiser found them.
const std::vector<std::string>& KeysReadAtLoad();
}
