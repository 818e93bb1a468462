#pragma once

#include <Korvel/RefCount.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

namespace Korvel::ClientAPI
{
// The order in which a preset storage lists its presets: the ids of the order file first, in that
// order, then every other id in catalogue order.
//
// Order file: JSON {"order": ["id", ...]}. A path that does not exist is looked up as the Qt
// resource ":/presets/<file name>" (the catalogues built into the library).
class PresetOrderer : public virtual IRefCountable
{
public:
    // Throws Korvel::Core::IOException when the file can be read neither from disk nor from the
    // built-in resources, Korvel::Core::JsonException when it is not an order document.
    static boost::intrusive_ptr<PresetOrderer> Create(const ioPath& orderFile);
    static boost::intrusive_ptr<PresetOrderer> Create(std::vector<std::string> order);

    virtual const std::vector<std::string>& GetOrder() const = 0;
    // `ids` (catalogue order) rearranged: listed ids first, in the list's order, then the others.
    virtual std::vector<std::string> Arrange(const std::vector<std::string>& ids) const = 0;
};
}
