#pragma once

#include <Korvel/Proc/IParserFactory.h>
#include <Korvel/RefCount.h>

namespace Korvel::Core::Details
{
// Makes FFParser demuxers for file inputs (inputs with a path). The settings are a SettingsParser
// whose parser id, when set, names the FFmpeg demuxer to use; other settings types and inputs
// without a path throw ParserException (code 3).
class ParserFactory final : public RefCounted<Proc::IParserFactory>
{
public:
    boost::intrusive_ptr<Proc::IParser> CreateParser(boost::intrusive_ptr<Core::IDataInput> input,
                                                     const Proc::Settings& settings) override;
};
}
