#pragma once

#include <Korvel/Conf/IDataHelper.h>

#include <boost/intrusive_ptr.hpp>
#include <boost/rational.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Korvel::Rv::MultiMedia
{
// A value with its display name.
using NamedFrameRate = std::pair<std::string, boost::rational<long long>>;
using NamedSampleRate = std::pair<std::string, std::int64_t>;

// Where the constraint helpers get the data of a codec, container or filter (kind, id); by
// default Korvel::Conf::CreateDataHelper.
using DataHelperFactory =
    std::function<boost::intrusive_ptr<Conf::IDataHelper>(const std::string& kind, const std::string& id)>;
}
