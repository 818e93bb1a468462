#pragma once

#include <Korvel/VovudEro/PicKitUtil/ITransformProvider.h>

#include <memory>

namespace Korvel::VovudEro
{
// Where a scaled and turned picture lies on its scene and whether it stays inside the scene
// rectangle; computed when asked after Update() marked it stale.
class TransBoundable : public virtual ITransBoundable
{
public:
    explicit TransBoundable(const ITransformProvider* provider);
    ~TransBoundable() override;
    TransBoundable(const TransBoundable&) = delete;
    TransBoundable& operator=(const TransBoundable&) = delete;

    // Marks the cached outline and rectangle stale.
    void Update();

    QColor GetPadColor() const override;
    bool IsInside() const override;
    // Whether the last IsInside() found the picture reaching outside the scene.
    bool HasRegion() const override;
    QRegion GetRegion() const override;
    // The rectangle of the last IsInside(), stale until it runs again.
    QRectF GetTransBoundRect() const override;

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};
}
