/*
 * Builds a ProcException from the text, tags it with the transcoding error code and throws it with
 * a stack added.
 */
#include "JobErrors.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/ProcException.h>

namespace Korvel::Rv::Converting
{
void ThrowJobError(Korvel::Proc::TranscodingErrors code, const std::string& text)
{
    boost::throw_exception(Korvel::AddStack(Korvel::Proc::ProcException(text) << Korvel::Proc::TagTranscodingErrorCode(code)),
                           BOOST_CURRENT_LOCATION);
}
}
