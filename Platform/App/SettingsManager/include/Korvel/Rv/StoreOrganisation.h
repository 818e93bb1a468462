#pragma once

namespace Korvel::Rv
{
// Organisation of every store the program creates: the files live in $XDG_CONFIG_HOME/Korvel/.
inline constexpr char STORE_ORGANISATION[] = "Korvel";
}
