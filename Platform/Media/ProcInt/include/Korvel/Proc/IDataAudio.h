#pragma once

#include <Korvel/Conf/SampleInfo.h>
#include <Korvel/Proc/IData.h>

#include <cstddef>
#include <cstdint>

namespace Korvel::Proc
{
// A packet of audio samples. Interleaved formats have one plane holding every channel; planar
// formats have one plane per channel.
class IDataAudio : public virtual IData
{
public:
    ~IDataAudio() override = default;

    virtual Conf::SampleInfo GetSampleInfo() const = 0;
    // Samples per channel.
    virtual std::uint32_t GetSamplesCount() const = 0;

    // Plane 0 (all samples of an interleaved packet) and its size in bytes.
    virtual std::uint8_t* GetData() = 0;
    virtual const std::uint8_t* GetData() const = 0;
    virtual std::size_t GetDataSize() const = 0;

    // Planes of a planar packet (1 for interleaved ones); std::out_of_range for another plane.
    virtual unsigned GetPlanesCount() const = 0;
    virtual std::uint8_t* GetPlaneData(unsigned plane) = 0;
    virtual const std::uint8_t* GetPlaneData(unsigned plane) const = 0;
};
}
