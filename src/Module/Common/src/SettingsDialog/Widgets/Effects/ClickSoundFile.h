#pragma once

#include <QString>

namespace Korvel::Rv::UI
{
// Whether the media platform can open the file and finds a sound track in it.
bool IsPlayableSoundFile(const QString& path);
}
