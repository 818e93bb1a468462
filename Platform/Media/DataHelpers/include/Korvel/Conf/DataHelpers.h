#pragma once

#include <Korvel/Conf/IDataHelper.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::Conf
{
// The data helper of an object:
// - kind IPreset::KEY_FILTER_VIDEO_CODEC with a video codec id ("h264", "mjpeg", "vp8", "gif");
// - kind IPreset::KEY_FILTER_AUDIO_CODEC with an audio codec id ("aac", "pcm_s16le", "vorbis",
//   "mp3", "flac");
// - kind IPreset::KEY_FORMAT with a container name ("matroska", "mp4", "webm", "mov", "avi", "gif",
//   "ogg", "wav", "mp3", "m4a", "flac");
// - kind IFilterFrameRate::CLASS_ID, IFilterResize::CLASS_ID or IFilterResample::CLASS_ID with an
//   empty id.
// Any other kind or id throws Korvel::Proc::ProcException "No data helper for <kind>/<id>"; an
// empty container name (what a lookup by an unknown file extension gives) throws it with the text
// "No data helper for <kind>/: the container name is empty (unknown file extension)".
boost::intrusive_ptr<IDataHelper> CreateDataHelper(const std::string& kind, const std::string& id);
}
