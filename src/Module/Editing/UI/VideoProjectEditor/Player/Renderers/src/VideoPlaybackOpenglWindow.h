/*
 * Joins the player's OpenGL window to the control interface by forwarding each setting to the base
 * class, and supplies the picture rectangle from the shared margin computation.
 */
#pragma once

#include "Korvel/Rv/Module/Editing/UI/IVideoRendererControl.h"

#include <Korvel/Player/VideoPlaybackOpenglWindow.h>

namespace Korvel::Rv::Module::Editing::UI
{
// The OpenGL video output with this module's control interface. Not freed through its reference
// count: its owner deletes it.
class VideoPlaybackOpenglWindow : public Korvel::Player::VideoPlaybackOpenglWindow, public IVideoRendererControl
{
public:
    explicit VideoPlaybackOpenglWindow(QWidget* parent) : Korvel::Player::VideoPlaybackOpenglWindow(parent) {}

    // Counting does nothing here, so a counted pointer does not prolong the window's life and must
    // not be used after the owner deletes it.
    long AddRef() const override { return 0; }
    long GetRefCount() const override { return 0; }
    long Release() const override { return 0; }

    void SetResizeMode(Korvel::Player::ViewResizeMode mode) override
    {
        // The qualified name is needed: a plain SetResizeMode(mode) would call this override again
        // without end.
        Korvel::Player::VideoPlaybackOpenglWindow::SetResizeMode(mode);
    }
    void SetBackgroundColor(unsigned char red, unsigned char green, unsigned char blue) override
    {
        Korvel::Player::VideoPlaybackOpenglWindow::SetBackgroundColor(red, green, blue);
    }
    void SetAspectRatio(Korvel::Player::AspectRatioMode mode) override
    {
        Korvel::Player::VideoPlaybackOpenglWindow::SetAspectRatio(mode);
    }

protected:
    // The same placement as the software window.
    QRect PlacePicture(int resizeMode, int aspectRatio, const Korvel::Conf::FrameInfo& frame,
                       const QSize& view) const override
    {
        // Both enums have int as underlying type, so the casts are defined for any value; unknown
        // ones fall back to fitting and the frame's own proportions.
        const auto margins = Korvel::Player::ComputeImageRect(
            static_cast<Korvel::Player::ViewResizeMode>(resizeMode),
            static_cast<Korvel::Player::AspectRatioMode>(aspectRatio), frame,
            Korvel::Proc::Size{static_cast<std::uint32_t>(view.width()), static_cast<std::uint32_t>(view.height())});
        // Negative margins give a rectangle that starts outside the view and is larger than it:
        // -388 and -389 around a width of 1000 make 1777.
        return QRect(margins.left, margins.top, view.width() - margins.left - margins.right,
                     view.height() - margins.top - margins.bottom);
    }
};
}
