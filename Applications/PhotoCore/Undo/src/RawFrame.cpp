#include <Korvel/PhotoCore/RawFrame.h>

#include <Korvel/PhotoCore/PhotoCoreException.h>

#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/DataVideoUtils.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace Korvel::PhotoCore::CoreUtil
{
namespace
{
struct RawHeader
{
    std::int32_t format = PIX_FMT_NONE;
    Conf::FrameInfo info;
};
static_assert(sizeof(RawHeader) == RAW_FRAME_HEADER_SIZE, "the header is written as 20 raw bytes");

[[noreturn]] void ThrowBadFile(const std::string& what, const boost::intrusive_ptr<Core::IDataInput>& input)
{
    boost::throw_exception(AddStack(PhotoCoreException(what + ": " + input->GetPath().utf8string())),
                           BOOST_CURRENT_LOCATION);
}

std::string Describe(std::int32_t format, const Conf::FrameInfo& info)
{
    return "format " + std::to_string(format) + ", " + std::to_string(info.width) + " x "
           + std::to_string(info.height) + ", aspect " + std::to_string(info.aspectX) + ":"
           + std::to_string(info.aspectY);
}

// The planes of the file: those of the format. Extra planes attached to a frame cannot be
// rebuilt by a reader, so they are not part of the file.
unsigned FilePlanes(const boost::intrusive_ptr<const Proc::IDataVideo>& frame)
{
    const PixFmtDescription* description = PixFmtDescription::FindOrNull(frame->GetPixelFormat());
    const unsigned formatPlanes = description ? static_cast<unsigned>(description->GetPlanesCount()) : 0u;
    return std::min(Proc::GetPlanesCount(frame), formatPlanes);
}
}

std::uint64_t GetRawFrameFileSize(PixFmt format, const Conf::FrameInfo& info)
{
    const PixFmtDescription* description = PixFmtDescription::FindOrNull(format);
    if (!description || info.width == 0 || info.height == 0)
        return 0;
    std::uint64_t size = RAW_FRAME_HEADER_SIZE;
    for (int plane = 0; plane < description->GetPlanesCount(); ++plane)
        size += static_cast<std::uint64_t>(description->GetPlanWidthSize(info.width, plane))
                * description->GetPlaneHeight(info.height, plane);
    return size;
}

void SaveRawFrame(const boost::intrusive_ptr<const Proc::IDataVideo>& frame,
                  const boost::intrusive_ptr<Core::IDataOutput>& output)
{
    RawHeader header;
    header.format = frame->GetPixelFormat();
    header.info = frame->GetFrameInfo();
    output->Write(&header, sizeof(header));
    const unsigned planes = FilePlanes(frame);
    for (unsigned index = 0; index < planes; ++index)
    {
        const Proc::PlaneView plane = frame->GetPlane(index);
        if (plane.GetStride() == static_cast<int>(plane.GetRowWidth()))
        {
            output->Write(plane.GetData(), plane.GetSize());
            continue;
        }
        for (std::uint32_t row = 0; row < plane.GetRowCount(); ++row)
            output->Write(plane.GetRow(row), plane.GetRowWidth());
    }
}

void LoadRawFrame(boost::intrusive_ptr<Proc::IDataVideo>& frame, const boost::intrusive_ptr<Core::IDataInput>& input,
                  const PixFmt* expectedFormat, const Conf::FrameInfo* expectedInfo)
{
    RawHeader header;
    if (input->Read(&header, sizeof(header)) != sizeof(header))
        ThrowBadFile("Raw frame file too short for its header", input);
    const auto format = static_cast<PixFmt>(header.format);
    if ((expectedFormat && *expectedFormat != format) || (expectedInfo && *expectedInfo != header.info))
        ThrowBadFile("Raw frame file holds " + Describe(header.format, header.info) + " instead of "
                         + Describe(expectedFormat ? *expectedFormat : format,
                                    expectedInfo ? *expectedInfo : header.info),
                     input);
    const std::uint64_t expectedSize = GetRawFrameFileSize(format, header.info);
    const std::int64_t actualSize = input->GetSize();
    if (expectedSize == 0 || actualSize < 0 || static_cast<std::uint64_t>(actualSize) != expectedSize)
        ThrowBadFile("Raw frame file of " + std::to_string(actualSize) + " bytes does not hold "
                         + Describe(header.format, header.info),
                     input);

    boost::intrusive_ptr<Proc::IDataVideo> loaded = Proc::DataVideoFF::Create(format, header.info);
    loaded->SetTimeStamp(0);
    loaded->SetDuration(40000);
    const unsigned planes = FilePlanes(loaded);
    for (unsigned index = 0; index < planes; ++index)
    {
        const Proc::PlaneViewWritable plane = loaded->GetPlane(index);
        if (plane.GetStride() == static_cast<int>(plane.GetRowWidth()))
        {
            if (input->Read(plane.GetData(), plane.GetSize()) != plane.GetSize())
                ThrowBadFile("Raw frame file ends early", input);
            continue;
        }
        for (std::uint32_t row = 0; row < plane.GetRowCount(); ++row)
            if (input->Read(plane.GetRow(row), plane.GetRowWidth()) != plane.GetRowWidth())
                ThrowBadFile("Raw frame file ends early", input);
    }
    frame = std::move(loaded);
}
}
