#pragma once

#include <string>

namespace Lumetra::Testing
{
// The temporary folder that HOME and the XDG folders point at for this test program.
// It is created before the first test runs and removed after the last.
const std::string& TemporaryHome();
}
