#pragma once

#include <QString>

#include <cstdint>
#include <map>

namespace Performance
{
// The values of the Colour element of the first video track of a Matroska file, keyed by their
// element ids (kMatrixCoefficients ...); empty when the file or its first track has none. Read
// from the file's header itself, apart from what a decoder finds in the stream.
std::map<std::uint32_t, std::uint64_t> MatroskaVideoColour(const QString& path);

constexpr std::uint32_t kMatrixCoefficients = 0x55B1;
constexpr std::uint32_t kRange = 0x55B9;
constexpr std::uint32_t kTransferCharacteristics = 0x55BA;
constexpr std::uint32_t kPrimaries = 0x55BB;
}
