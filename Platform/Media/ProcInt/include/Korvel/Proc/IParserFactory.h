#pragma once

#include <Korvel/Core/IDataInput.h>
#include <Korvel/Proc/IParser.h>
#include <Korvel/Proc/Settings.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc
{
// Makes demuxers. An input that cannot be opened throws ParserException with code
// TRANSCODING_ERROR_INPUT_CANNOT_BE_OPENED and the file name.
class IParserFactory : public virtual IRefCountable
{
public:
    ~IParserFactory() override = default;

    // `settings` is a SettingsParser (KvSettings).
    virtual boost::intrusive_ptr<IParser> CreateParser(boost::intrusive_ptr<Core::IDataInput> input,
                                                       const Settings& settings) = 0;
};
}
