#pragma once

#include <string>

namespace Korvel::Proc::ImplPhotoNames
{
// The implementation under which the photo effects are asked for.
extern const std::string OPENCV; // "OPENCV_IMPL_S"
}
