#pragma once

#include <Korvel/Conf/IConstraintConsumer.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Conf
{
// The values one property of a codec, container or filter may take.
class IPropertyConstraint : public virtual IRefCountable
{
public:
    ~IPropertyConstraint() override = default;

    // Reports the allowed values to the consumer (see IConstraintConsumer).
    virtual void Feed(boost::intrusive_ptr<IConstraintConsumer> consumer) const = 0;
};
}
