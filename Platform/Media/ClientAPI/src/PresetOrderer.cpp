/*
 * Keeps a list of preset ids and rearranges other id lists by it. The file overload of Create
 * reads and checks the document, then hands the ids to the vector overload, which builds the
 * object. The list does not change afterwards.
 */
#include <Korvel/ClientAPI/PresetOrderer.h>

#include "ResourceText.h"

#include <Korvel/Core/PropertySerializer.h>
#include <Korvel/Exception.h>

#include <boost/throw_exception.hpp>

#include <algorithm>

namespace Korvel::ClientAPI
{
namespace
{
class Orderer final : public RefCounted<PresetOrderer>
{
public:
    explicit Orderer(std::vector<std::string> order) : m_order(std::move(order)) {}

    const std::vector<std::string>& GetOrder() const override { return m_order; }

    std::vector<std::string> Arrange(const std::vector<std::string>& ids) const override
    {
        // With the order c, x, a, c and the ids a, b, c, the first loop gives c, a, since x is not
        // among the ids and the second c is already placed; the second loop appends b. The result
        // holds each id once and none that is not in ids, which PresetStorage relies on when it
        // looks the ids up.
        std::vector<std::string> arranged;
        for (const std::string& id : m_order)
        {
            if (std::find(ids.begin(), ids.end(), id) != ids.end()
                && std::find(arranged.begin(), arranged.end(), id) == arranged.end())
                arranged.push_back(id);
        }
        for (const std::string& id : ids)
        {
            if (std::find(arranged.begin(), arranged.end(), id) == arranged.end())
                arranged.push_back(id);
        }
        return arranged;
    }

private:
    std::vector<std::string> m_order;
};
}

boost::intrusive_ptr<PresetOrderer> PresetOrderer::Create(const ioPath& orderFile)
{
    Core::Property document;
    Core::PropertySerializer::FromJson(document, Details::ReadCatalogueText(orderFile), true);
    if (document.GetName() != "order" || document.IsValue())
        boost::throw_exception(Korvel::AddStack(Core::JsonException("Not a preset order document")
                                                << Korvel::TagFilename(orderFile.utf8string())),
                               BOOST_CURRENT_LOCATION);
    std::vector<std::string> order;
    for (const Core::Property& id : document)
        order.push_back(id.GetString());
    return Create(std::move(order));
}

boost::intrusive_ptr<PresetOrderer> PresetOrderer::Create(std::vector<std::string> order)
{
    return new Orderer(std::move(order));
}
}
