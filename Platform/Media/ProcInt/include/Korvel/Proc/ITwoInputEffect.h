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
// An effect that changes its first input using a second, read-only one.
class ITwoInputEffect : public virtual IEffect
{
public:
    virtual void ProcessData(boost::intrusive_ptr<IData>& data, const boost::intrusive_ptr<const IData>& second) = 0;

    // Generic form: exactly two elements, else std::logic_error "invalid data count".
    virtual boost::intrusive_ptr<IData> ProcessData(const std::vector<boost::intrusive_ptr<IData>>& data)
    {
        if (data.size() != 2)
            boost::throw_exception(Korvel::AddStack(std::logic_error("invalid data count")), BOOST_CURRENT_LOCATION);
        boost::intrusive_ptr<IData> result = data[0];
        ProcessData(result, boost::intrusive_ptr<const IData>(data[1]));
        return result;
    }
};
}
