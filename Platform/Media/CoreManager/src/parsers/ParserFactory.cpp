/*
 * Checks the settings type and the input path, then builds an FFParser, whose own opening failures
 * pass through to the caller.
 */
#include "ParserFactory.h"

#include "FFParser.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/ParserException.h>
#include <Korvel/Proc/SettingsParser.h>
#include <Korvel/Proc/TranscodingErrors.h>

#include <boost/throw_exception.hpp>

namespace Korvel::Core::Details
{
namespace
{
[[noreturn]] void Refuse(const std::string& text)
{
    boost::throw_exception(Korvel::AddStack(Proc::ParserException(text) << Proc::TagTranscodingErrorCode(
                                                Proc::TRANSCODING_ERROR_INPUT_CANNOT_BE_OPENED)),
                           BOOST_CURRENT_LOCATION);
}
}

boost::intrusive_ptr<Proc::IParser> ParserFactory::CreateParser(boost::intrusive_ptr<Core::IDataInput> input,
                                                                 const Proc::Settings& settings)
{
    // The cast of a pointer yields null for another settings type, where a reference cast would
    // throw std::bad_cast instead of the ParserException.
    const auto* parserSettings = dynamic_cast<const Proc::SettingsParser*>(&settings);
    if (!parserSettings)
        Refuse("Parser settings expected");
    if (!input || input->GetPath().empty())
        Refuse("Only file inputs can be parsed");
    // An empty parser id leaves the choice of demuxer to FFmpeg's probing.
    return new FFParser(input->GetPath(), parserSettings->GetParserId());
}
}
