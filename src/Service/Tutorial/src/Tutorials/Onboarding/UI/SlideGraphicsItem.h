#pragma once

#include "Korvel/PropagateConstPtr.h"

#include <QColor>
#include <QGraphicsItemGroup>
#include <QObject>

#include <functional>

namespace Korvel::Rv
{
class GraphicsProxyWidget;
}

namespace Korvel::Rv::Service::Tutorial
{
class ToolTipWidget;
class SidebarImageWidget;

// The scene item of one onboarding slide: the tooltip box and the sidebar picture next to it,
// at the side of the primary screen's available area.
class SlideGraphicsItem : public QObject, public QGraphicsItemGroup
{
    Q_OBJECT
public:
    using TextProvider = std::function<QString()>;

    explicit SlideGraphicsItem(QGraphicsItem* parent = nullptr);
    ~SlideGraphicsItem() override;

    QColor GetBackgroundColor() const;
    void SetStyleHint(const QString& hint);
    void SetHeaderText(const TextProvider& text);
    void SetDescriptionText(const TextProvider& text);
    void SetCounterText(const TextProvider& text);
    void SetPreviousText(const TextProvider& text);
    void SetNextText(const TextProvider& text);
    void SetSidebarImage(const TextProvider& imageName);
    // Picks the screen side, restyles both widgets for it and places them.
    void UpdatePosition();

    ToolTipWidget* GetToolTip() const;
    SidebarImageWidget* GetSidebarImage() const;
    GraphicsProxyWidget* GetToolTipItem() const;
    GraphicsProxyWidget* GetSidebarImageItem() const;

signals:
    void PreviousRequested();
    void NextRequested();
    void CloseRequested();

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
