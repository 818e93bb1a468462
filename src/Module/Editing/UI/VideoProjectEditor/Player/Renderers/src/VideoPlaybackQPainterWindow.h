#pragma once

#include "Korvel/Rv/Module/Editing/UI/IVideoRendererControl.h"

#include <Korvel/Player/IVideoRenderer.h>

#include <QWindow>

#include <memory>

class QWidget;

namespace Korvel::Rv::Module::Editing::UI
{
// The software video output: each frame becomes a QImage on the caller's thread and is drawn with
// QPainter into the window's backing store on the GUI thread, placed by ComputeImageRect.
// Not freed through its reference count: its owner deletes it.
class VideoPlaybackQPainterWindow : public QWindow, public Korvel::Player::IVideoRenderer, public IVideoRendererControl
{
public:
    explicit VideoPlaybackQPainterWindow(QWidget* parent);
    ~VideoPlaybackQPainterWindow() override;

    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    long AddRef() const override { return 0; }
    long GetRefCount() const override { return 0; }
    long Release() const override { return 0; }

    void SetResizeMode(Korvel::Player::ViewResizeMode mode) override;
    void SetBackgroundColor(unsigned char red, unsigned char green, unsigned char blue) override;
    void SetAspectRatio(Korvel::Player::AspectRatioMode mode) override;

    void DisplayImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame) override;
    void DisplayOverlayImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame, AlignmentFlag alignment) override;
    void PrepareForRender(unsigned width, unsigned height) override;

    // Asks for a paint on the GUI thread; safe from any thread.
    void RenderLater();
    void RenderNow();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
