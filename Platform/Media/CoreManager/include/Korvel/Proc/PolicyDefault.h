#pragma once

#include <Korvel/Proc/IPolicyEx.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc
{
// New codec policies in which every implementation is enabled and none is restricted.
class PolicyDefault
{
public:
    static boost::intrusive_ptr<IPolicyEx> CreateDecoderPolicy();
    static boost::intrusive_ptr<IPolicyEx> CreateEncoderPolicy();
};
}
