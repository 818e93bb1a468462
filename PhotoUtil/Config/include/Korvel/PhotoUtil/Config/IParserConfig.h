#pragma once

// Consumers of configuration documents: a plain consumer reads the whole root itself, a grouped
// one receives the document group by group.

#include <Korvel/PhotoUtil/ISerializer.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::PhotoUtil::Config
{
template <class T>
using SP = boost::intrusive_ptr<T>;

class IParserConfigBase
{
public:
    virtual void ParseSerializer(const SP<const ISerializer>& root) {}
    virtual void FillSerializer(const SP<ISerializer>& root) {}
    virtual ~IParserConfigBase() = default;
};

class IParserConfigGroup : public IParserConfigBase
{
public:
    // One call per enabled group, in document order.
    virtual void ParseGroup(const std::string& name, const SP<const ISerializerCollection>& items,
                            const SP<const ISerializer>& node) = 0;
    virtual void ParseAdditionalInfo(const SP<const ISerializer>& info) {}
    virtual void ParseAdditionalInfo(const SP<const ISerializerCollection>& info) {}
};
}
