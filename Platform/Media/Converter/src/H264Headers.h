#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Korvel::Rv::Converting
{
using Bytes = std::vector<std::uint8_t>;

// The sequence and picture parameter sets of an H.264 codec header, in their order, from either
// form the containers use: the avcC record or start-code separated units.
std::vector<Bytes> ParameterSets(const Bytes& header);
// How many bytes give the length of each unit in the packets of a stream with this header: 1 to 4
// for an avcC record, 0 when the packets use start codes.
int UnitLengthSize(const Bytes& header);
// The units of a start-code packet, each prefixed with its length in `lengthSize` bytes.
Bytes StartCodesToLengthPrefixed(const std::uint8_t* data, std::size_t size, int lengthSize);
// The "key=value" settings x264 writes into its first picture ("options: cabac=0 ref=1 ..."); empty
// when the packet has none.
std::map<std::string, std::string> X264Settings(const std::uint8_t* data, std::size_t size);
}
