/*
 * Hides a graphics item when rendering starts and shows it again when rendering ends, driven by a
 * message from the objects connector.
 */
#include <Korvel/VovudEro/PicKitUtil/Unrenderable.h>
#include <Korvel/VovudEro/PicKitUtil/UnrenderableImpl.h>

#include <Korvel/Util/ObjectsConnector.h>
#include <Korvel/VovudEro/IObjectsConnectorID.h>

#include <QGraphicsItem>

namespace Korvel::VovudEro
{
namespace detail
{
UnrenderableImpl::UnrenderableImpl(QGraphicsItem* item) : item(item)
{
    // The string has the form SLOT() produces, so it must follow any change to the method's name
    // or parameters.
    Util::ObjectsConnector::registerReceiver(VovudEroInt::IObjectsConnectorID::RENDERING_STARTED, this,
                                             "1OnRenderingStarted(bool)", false);
}

void UnrenderableImpl::OnRenderingStarted(bool started)
{
    if (started)
    {
        // Remembered so that an item already hidden stays hidden afterwards.
        hiddenForRendering = item->isVisible();
        if (hiddenForRendering)
            item->hide();
    }
    else if (hiddenForRendering)
    {
        item->show();
    }
}
}

Unrenderable::Unrenderable(QGraphicsItem* item) : impl(std::make_unique<detail::UnrenderableImpl>(item)) {}

Unrenderable::~Unrenderable() = default;
}
