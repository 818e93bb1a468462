#pragma once

#include <Korvel/PhotoCore/IToolsId.h>
#include <Korvel/RefCount.h>

#include <QPointer>
#include <QString>

#include <boost/intrusive_ptr.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QToolButton;
class QWidget;

namespace Korvel::VovudEro
{
class IPaintToolsRegistrator;

// The host's paint-tool controller; plug-ins pass it along to their tool widgets, which tell it
// their tool's activator and when their tool is asked for. A host that needs neither keeps the
// empty bodies.
class IPaintTool
{
public:
    virtual ~IPaintTool() = default;
    // A tool panel's activator for the paint tool of this name, once, while the panel is built.
    virtual void AddToolActivator(const QPointer<QToolButton>& activator, const std::string& paintToolName)
    {
        (void)activator;
        (void)paintToolName;
    }
    // The paint tool of this name is the one the user works with now.
    virtual void ActivatePaintTool(const std::string& paintToolName) { (void)paintToolName; }
};

// One tool that a plug-in offers to the host.
struct PhotoPluginItem
{
    PhotoCore::IToolsId::Value toolId;
    // A lower-camel-case word such as "shapeArrow".
    QString name;
    // A new settings panel of the tool; the caller owns it.
    std::function<QWidget*()> widgetFactory;
};

// The plug-in object handed to the host. A concrete plug-in derives virtually from it and counts
// its references with a RefCountImpl member (KORVEL_REFCOUNT_IMPL).
class IPhotoPlugin : public virtual IRefCountable
{
public:
    using Ptr = boost::intrusive_ptr<IPhotoPlugin>;
    // What a plug-in's Registrator hands to the host: creates the plug-in, which registers its
    // paint tools on the way.
    using Factory = std::function<Ptr(std::weak_ptr<IPaintToolsRegistrator>, std::weak_ptr<IPaintTool>)>;

    explicit IPhotoPlugin(std::vector<PhotoPluginItem> items);
    ~IPhotoPlugin() override;

    const std::vector<PhotoPluginItem>& GetItems() const;

private:
    const std::vector<PhotoPluginItem> m_items;
};
}
