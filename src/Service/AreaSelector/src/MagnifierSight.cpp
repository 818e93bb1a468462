#include "AreaSelector/MagnifierSight.h"

#include "AreaSelector/ScreenshotTakerBelowCanvas.h"

#include "SightItems.h"

#include "DesktopCanvas/IDesktopView.h"

#include "Korvel/NotNull.h"

#include <QGraphicsScene>
#include <QPointer>

namespace Korvel::Rv::Service::AreaSelector
{
namespace
{
// Forgets the scene, hides the item and lets the event loop delete it.
template <class Item>
void CleanUp(QPointer<QGraphicsScene>& scene, QPointer<Item>& item)
{
    scene.clear();
    if (item)
    {
        item->setVisible(false);
        item->deleteLater();
    }
    item.clear();
}
}

struct MagnifierSight::Impl
{
    Impl(const std::shared_ptr<ScreenshotTakerBelowCanvas>& taker,
         const std::shared_ptr<DesktopCanvas::IPaintDevice>& paintDevice)
        : taker(taker)
        , paintDevice(paintDevice)
    {
    }

    Korvel::NotNull<std::shared_ptr<ScreenshotTakerBelowCanvas>> taker;
    Korvel::NotNull<std::shared_ptr<DesktopCanvas::IPaintDevice>> paintDevice;
    QPointer<QGraphicsScene> scene;
    QPointer<MagnifierSightItem> item;
};

namespace
{
std::shared_ptr<ScreenshotTakerBelowCanvas> BelowCanvas(const std::shared_ptr<Korvel::Rv::IScreenshotTaker>& taker)
{
    return std::make_shared<ScreenshotTakerBelowCanvas>(taker);
}
}

MagnifierSight::MagnifierSight(const std::shared_ptr<Korvel::Rv::IScreenshotTaker>& taker,
                               const std::shared_ptr<DesktopCanvas::IPaintDevice>& paintDevice)
    : m_impl(new Impl(BelowCanvas(taker), paintDevice))
{
}

MagnifierSight::MagnifierSight(const std::shared_ptr<DesktopCanvas::IDesktopView>& view)
    : m_impl(new Impl(std::make_shared<ScreenshotTakerBelowCanvas>(view), view))
{
}

MagnifierSight::~MagnifierSight()
{
    CleanUp(m_impl->scene, m_impl->item);
}

void MagnifierSight::PrepareSight(QGraphicsScene* scene)
{
    CleanUp(m_impl->scene, m_impl->item);
    m_impl->taker->PrepareScreenshot();
    m_impl->scene = scene;
    auto* item = new MagnifierSightItem(m_impl->taker.get(), m_impl->paintDevice.get());
    m_impl->item = item;
    if (scene)
        scene->addItem(item);
    item->hide();
}

void MagnifierSight::UpdateSight(const QPoint& point)
{
    if (!m_impl->item)
        return;
    if (!m_impl->item->isVisible())
        m_impl->item->show();
    m_impl->item->SetCursorPosition(point);
}

void MagnifierSight::ResetSight()
{
    CleanUp(m_impl->scene, m_impl->item);
    m_impl->taker->ResetScreenshot();
}

QGraphicsItem* MagnifierSight::GetItem() const
{
    return m_impl->item.data();
}

struct PickerSight::Impl
{
    QPointer<QGraphicsScene> scene;
    QPointer<PickerSightItem> item;
};

PickerSight::PickerSight()
    : m_impl(new Impl)
{
}

PickerSight::~PickerSight()
{
    CleanUp(m_impl->scene, m_impl->item);
}

void PickerSight::PrepareSight(QGraphicsScene* scene)
{
    CleanUp(m_impl->scene, m_impl->item);
    m_impl->scene = scene;
    auto* item = new PickerSightItem;
    m_impl->item = item;
    if (scene)
        scene->addItem(item);
    item->hide();
}

void PickerSight::UpdateSight(const QPoint& point)
{
    if (!m_impl->item)
        return;
    if (!m_impl->item->isVisible())
        m_impl->item->show();
    m_impl->item->setPos(point);
}

void PickerSight::ResetSight()
{
    CleanUp(m_impl->scene, m_impl->item);
}

QGraphicsItem* PickerSight::GetItem() const
{
    return m_impl->item.data();
}
}
