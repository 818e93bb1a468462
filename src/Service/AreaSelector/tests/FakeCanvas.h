/*
 * Keeps the canvas state in plain public fields, so a test can set a value before the code under
 * test asks for it and read back what that code set. The screens field feeds the rectangle, region
 * and bounding queries, which work out their answer on each call, so a change to it shows at the
 * next query. Mapping between scene and global coordinates returns its argument unchanged. Order
 * matters for SetUser, which overwrites two of the mode fields.
 */
#pragma once

// A canvas without windows: screens are rectangles the test chooses (scene = global
// coordinates), and every call that would touch windows is recorded.

#include "DesktopCanvas/IDesktopView.h"
#include "DesktopCanvas/IUser.h"

#include <QGraphicsScene>

#include <vector>

class FakeCanvas : public Korvel::Rv::Service::DesktopCanvas::IDesktopView
{
public:
    // The parameter hides the field of the same name, so the move reads the parameter.
    explicit FakeCanvas(std::vector<QRect> screens = {QRect(0, 0, 1280, 800)})
        : screens(std::move(screens))
    {
    }

    std::list<QRect> GetSubViewSceneRects() const override { return {screens.begin(), screens.end()}; }
    std::list<QRect> GetSubViewGlobalRects() const override { return GetSubViewSceneRects(); }
    QCursor GetDefaultCursor() const override { return cursor; }
    void SetDefaultCursor(const QCursor& c) override { cursor = c; }
    void SetTransparentForMouseEvents(bool transparent) override { passThrough = transparent; }
    void SetStaysAboveOnTop(bool value) override { staysAbove = value; }
    std::shared_ptr<Korvel::Rv::Service::DesktopCanvas::IUser> GetUser() const override { return user; }
    void SetUser(const std::shared_ptr<Korvel::Rv::Service::DesktopCanvas::IUser>& u) override
    {
        // Modes set before this call are lost, even when the same user is passed again; a mode
        // that should last has to be set after it.
        user = u;
        // The real canvas resets its modes for a new user.
        passThrough = true;
        staysAbove = false;
    }
    void Show() override { visible = true; }
    // Leaves active as it was, so a hidden canvas can still report itself active.
    void Hide() override { visible = false; }
    void SetVisible(bool v) override { visible = v; }
    bool IsVisible() const override { return visible; }
    void Raise() override { ++raises; }
    void Activate() override { active = true; }
    bool IsActive() const override { return active; }
    void ShowActivated() override { visible = active = true; }

    QRegion GetSceneBoundingRegion() const override
    {
        // Without screens the region stays empty, and so does the bounding rectangle. Screens of
        // 1280x800 and 1024x768 side by side give a bounding rectangle of 2304x800, while the
        // region leaves out the 32 rows under the shorter one.
        QRegion region;
        for (const QRect& screen : screens)
            region += screen;
        return region;
    }
    QRegion GetGlobalBoundingRegion() const override { return GetSceneBoundingRegion(); }
    QRect GetSceneBoundingRect() const override { return GetSceneBoundingRegion().boundingRect(); }
    QRect GetGlobalBoundingRect() const override { return GetSceneBoundingRect(); }
    QPoint MapGlobalToScene(const QPoint& p) const override { return p; }
    QRect MapGlobalToScene(const QRect& r) const override { return r; }
    QRegion MapGlobalToScene(const QRegion& r) const override { return r; }
    QPoint MapSceneToGlobal(const QPoint& p) const override { return p; }
    QRect MapSceneToGlobal(const QRect& r) const override { return r; }
    QRegion MapSceneToGlobal(const QRegion& r) const override { return r; }
    void Update() override {}
    void UpdateScene(const QRegion&) override {}
    void UpdateGlobal(const QRegion&) override {}
    double GetScaleFactor(const QPoint&) const override { return scale; }
    double GetMaxScaleFactor(const QRect&) const override { return scale; }
    double GetMinScaleFactor(const QRect&) const override { return scale; }
    double GetMaxScaleFactor() const override { return scale; }
    double GetMinScaleFactor() const override { return scale; }

    std::vector<QRect> screens;
    QCursor cursor;
    bool passThrough = true;
    bool staysAbove = false;
    std::shared_ptr<Korvel::Rv::Service::DesktopCanvas::IUser> user;
    bool visible = false;
    bool active = false;
    int raises = 0;
    double scale = 1.0;
};
