#pragma once

#include "DesktopCanvas/AbstractUser.h"

#include "Korvel/PropagateConstPtr.h"

#include <QObject>

#include <cstddef>
#include <memory>

namespace Korvel::Rv::Service::Tutorial
{
class SlideGraphicsItem;

// The canvas user of the onboarding: owns the scene with the slide, the table of slides and the
// navigation between them. Lives in a std::shared_ptr, as every canvas user.
class SlidesManager : public QObject, public DesktopCanvas::AbstractUser
{
    Q_OBJECT
public:
    // Throws std::logic_error for a null canvas.
    explicit SlidesManager(const std::shared_ptr<DesktopCanvas::IDesktopView>& canvas);
    ~SlidesManager() override;

    void Activate() override;
    QGraphicsScene* GetScene() override;
    void OnClosed() override;
    void OnGeometryChanged() override;

    // Shows the first slide again.
    void Reset();

    SlideGraphicsItem* GetSlideItem() const;
    // The number of slides.
    static std::size_t GetSlideCount();

signals:
    void CloseRequested(std::size_t slideId);
    void SlideShowFinished(std::size_t slideId);
    void RepeatSlidesClicked(std::size_t slideId);
    void NextSlideClicked(std::size_t slideId);
    void PreviousSlideClicked(std::size_t slideId);
    // The slide now shown.
    void SlideShowed(std::size_t slideId);

private:
    class Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
