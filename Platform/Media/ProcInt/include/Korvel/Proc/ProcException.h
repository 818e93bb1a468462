#pragma once

#include <Korvel/Exception.h>
#include <Korvel/Proc/TranscodingErrors.h>

#include <string>

namespace Korvel::Proc
{
// Base of the media layer's exceptions. Carries TagDescription and, where the failure has one,
// TagTranscodingErrorCode, TagCodecID and TagFilename.
//   boost::throw_exception(Korvel::AddStack(ProcException("text") << TagTranscodingErrorCode(
//       TRANSCODING_ERROR_ENCODER_FAILURE)), BOOST_CURRENT_LOCATION);
class ProcException : public virtual Korvel::Exception
{
public:
    ProcException() = default;
    explicit ProcException(const std::string& description) { *this << TagDescription(description); }
};
}
