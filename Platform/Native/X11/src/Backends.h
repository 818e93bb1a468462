#pragma once

// The X11 implementations behind the service registry.

#include "Native/CaptureExclusion.h"
#include "Native/Cursor.h"
#include "Native/FrameGrabber.h"
#include "Native/Screens.h"
#include "Native/WindowComposer.h"
#include "Native/WindowList.h"

#include <memory>

namespace Native::X11
{
class X11Screens : public IScreens
{
public:
    std::vector<ScreenInfo> List() const override;
    QRect DisplayBounds(std::uint32_t displayId) const override;
    std::uint32_t MainDisplayId() const override;
};

class X11CursorSource : public ICursorSource
{
public:
    std::optional<CursorImage> Current() override;
};

class X11Pointer : public IPointer
{
public:
    std::optional<QPoint> Position() override;
};

class X11WindowList : public IWindowList
{
public:
    std::vector<CFDictionaryPtr> OnScreenFrontToBack() override;
    std::vector<CFDictionaryPtr> AboveWindow(std::uint32_t number) override;
    CFDictionaryPtr Describe(std::uint32_t number) override;
    bool Exists(std::uint32_t number) override;
};

class X11WindowComposer : public IWindowComposer
{
public:
    bool IsAvailable() override;
    boost::intrusive_ptr<CGImage> Compose(const QRect& rootRect, const OwnWindows& own) override;
};

// Repairs frames from the windows' Composite pixmaps, following the excluded windows' geometry
// through their structure events. The composer is the registry's unless one is given.
class X11CaptureExclusion : public ICaptureExclusion
{
public:
    explicit X11CaptureExclusion(std::shared_ptr<IWindowComposer> composer = nullptr);
    ~X11CaptureExclusion() override;
    bool IsAvailable() override;
    void Repair(FrameBuffer& frame, const QRect& rootRect) override;
    void End() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

std::unique_ptr<IFrameGrabber> CreateX11FrameGrabber();
}
