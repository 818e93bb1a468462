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
// An effect with one input that it changes (or replaces) in place.
class IOneInputEffect : public virtual IEffect
{
public:
    // Processes the data; the pointer may be replaced by a new object.
    virtual void ProcessData(boost::intrusive_ptr<IData>& data) = 0;

    // Generic form: exactly one element, else std::logic_error "incorrect data count".
    boost::intrusive_ptr<IData> ProcessData(const std::vector<boost::intrusive_ptr<IData>>& data)
    {
        if (data.size() != 1)
            boost::throw_exception(Korvel::AddStack(std::logic_error("incorrect data count")), BOOST_CURRENT_LOCATION);
        boost::intrusive_ptr<IData> result = data.front();
        ProcessData(result);
        return result;
    }
};
}
