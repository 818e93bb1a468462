#pragma once

#include <Korvel/Exception.h>
#include <Korvel/Proc/IData.h>
#include <Korvel/Proc/IEffect.h>

#include <boost/intrusive_ptr.hpp>
#include <boost/throw_exception.hpp>

#include <stdexcept>
#include <vector>

namespace Korvel::Proc
{
// An effect over any number of inputs that returns a new result.
class IVarInputEffect : public virtual IEffect
{
public:
    // Generic form: an empty vector throws std::logic_error "invalid data count".
    virtual boost::intrusive_ptr<IData> ProcessData(const std::vector<boost::intrusive_ptr<IData>>& data)
    {
        if (data.empty())
            boost::throw_exception(Korvel::AddStack(std::logic_error("invalid data count")), BOOST_CURRENT_LOCATION);
        return Process(data);
    }

    virtual boost::intrusive_ptr<IData> Process(const std::vector<boost::intrusive_ptr<IData>>& data) = 0;
};
}
