#pragma once

#include <MuxerFactory/MuxerFactory.h>

namespace Korvel::Rv
{
// Writes every file as Matroska (IFormatFile::FORMAT_MATROSKA) whatever its extension.
class MkvMuxerFactory : public MuxerFactory
{
public:
    MkvMuxerFactory();
};
}
