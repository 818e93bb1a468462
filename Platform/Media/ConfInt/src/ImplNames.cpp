/*
 * Defines the implementation name strings; static initialisers in other source files should not
 * rely on them.
 */
#include <Korvel/Proc/ImplNames.h>

namespace Korvel::Proc
{
const std::string ImplNames::DEFAULT = "DEFAULT_IMPL";
const std::string ImplNames::FFMPEG = "FFMPEG_IMPL";
const std::string ImplNames::KORVEL = "KORVEL_IMPL";
const std::string ImplNames::MEDIA_FOUNDATION = "MF_IMPL";
}
