#pragma once

// The data helpers this library knows, by kind.

#include <Korvel/Conf/IDataHelper.h>

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

namespace Korvel::Conf::Details
{
// Null for an unknown codec id.
boost::intrusive_ptr<IDataHelper> CreateVideoCodecHelper(const std::string& codecId);
boost::intrusive_ptr<IDataHelper> CreateAudioCodecHelper(const std::string& codecId);
// Null for an unknown container name.
boost::intrusive_ptr<IDataHelper> CreateContainerHelper(const std::string& container);
// Null for an unknown filter class id.
boost::intrusive_ptr<IDataHelper> CreateFilterHelper(const std::string& classId);

// Codec ids with a video / audio data helper, in table order.
const std::vector<std::string>& GetVideoCodecIds();
const std::vector<std::string>& GetAudioCodecIds();

// Allowed sample rates (with -1, "as the source") and channel layouts (with "unknown").
const std::vector<std::int64_t>& GetSampleRates();
const std::vector<std::string>& GetChannelLayoutNames();
}
