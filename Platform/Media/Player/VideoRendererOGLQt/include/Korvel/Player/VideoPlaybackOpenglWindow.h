#pragma once

#include <Korvel/Conf/FrameInfo.h>
#include <Korvel/Player/IVideoRenderer.h>

#include <QRect>
#include <QSize>
#include <QWindow>

#include <memory>

class QWidget;

namespace Korvel::Player
{
// A window that shows the frames the engine hands it, fitted into the window with their aspect
// ratio kept, on a background colour. Frames may come from any thread; drawing happens on the
// window's thread. Draws with OpenGL 2.1 and one texture of the picture's BGRA bytes; without
// OpenGL 2.1 (or with LUMETRA_PLAYER_SOFTWARE=1 in the environment) it paints through a raster
// backing store.
//
// The window is owned by whoever created it, not by its references: releasing the last reference
// does not delete it. Delete it only after the engine that draws on it has been released.
class VideoPlaybackOpenglWindow : public QWindow, public IVideoRenderer
{
    Q_OBJECT

public:
    explicit VideoPlaybackOpenglWindow(QWidget* parent = nullptr);
    ~VideoPlaybackOpenglWindow() override;

    long AddRef() const override;
    long GetRefCount() const override;
    long Release() const override;

    void DisplayImage(boost::intrusive_ptr<Proc::IDataVideo> frame) override;
    void DisplayOverlayImage(boost::intrusive_ptr<Proc::IDataVideo> frame, AlignmentFlag alignment) override;
    void PrepareForRender(unsigned width, unsigned height) override;

    // Kept for PlacePicture (safe from any thread); the window repaints with them.
    void SetResizeMode(int mode);
    void SetAspectRatio(int mode);
    void SetBackgroundColor(int red, int green, int blue);

    // False when the window paints in software.
    bool IsAccelerated() const;

protected:
    // Where the picture goes in a view of `view` device pixels: by default fitted, proportions
    // kept, centred, whatever the modes. Called on the window's thread.
    virtual QRect PlacePicture(int resizeMode, int aspectRatio, const Conf::FrameInfo& frame, const QSize& view) const;

    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Render();

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
