#pragma once

// Raw frame files: the frame's pixel format (4 bytes), its FrameInfo (16 bytes), then the rows of
// each plane with their exact width, no stride gaps. Host byte order; no magic or checksum.

#include <Korvel/Conf/FrameInfo.h>
#include <Korvel/Core/IDataInput.h>
#include <Korvel/Core/IDataOutput.h>
#include <Korvel/PixFmt.h>
#include <Korvel/Proc/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

namespace Korvel::PhotoCore::CoreUtil
{
constexpr std::uint64_t RAW_FRAME_HEADER_SIZE = 20;

// Bytes of a raw frame file for the format and size: the header plus rows x row width of each
// plane. 0 for a format the media layer does not know or an empty size.
std::uint64_t GetRawFrameFileSize(PixFmt format, const Conf::FrameInfo& info);

// Writes the frame (not null) into the output. Errors of the output pass to the caller.
void SaveRawFrame(const boost::intrusive_ptr<const Proc::IDataVideo>& frame,
                  const boost::intrusive_ptr<Core::IDataOutput>& output);

// Reads a raw frame file. The header is checked before anything is allocated: a format or size
// other than the expected ones (when given), or a header whose rows do not match the length of
// the input exactly, throws PhotoCoreException. `frame` is replaced only by a completely read
// frame; on any failure it keeps what it held.
void LoadRawFrame(boost::intrusive_ptr<Proc::IDataVideo>& frame, const boost::intrusive_ptr<Core::IDataInput>& input,
                  const PixFmt* expectedFormat = nullptr, const Conf::FrameInfo* expectedInfo = nullptr);
}
