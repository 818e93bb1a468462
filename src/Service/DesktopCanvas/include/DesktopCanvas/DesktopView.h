/*
 * Declares the concrete canvas, a QObject so that screen and focus signals can be tied to its
 * lifetime. The state lives in Impl: the setters store a value there as well as passing it to the
 * present views, so that a rebuild can give it to the new ones. SetUser() has to come before
 * settings such as SetTransparentForMouseEvents(), because a change of user resets them.
 */
#pragma once

#include "DesktopCanvas/IDesktopView.h"

#include "Korvel/PropagateConstPtr.h"

#include <QObject>

namespace Korvel::Rv::Service::DesktopCanvas
{
class ScreenView;

// The canvas: one ScreenView per screen (the primary screen's first, named "ScreenView_1"),
// rebuilt on every screen change, all showing the current user's scene. Scene coordinates are
// Qt's global desktop coordinates. GUI thread only.
class DesktopView : public QObject, public IDesktopView
{
    Q_OBJECT
public:
    DesktopView();
    // Defined in the source file, where Impl is complete, as its owning pointer needs for deleting
    // it.
    ~DesktopView() override;

    std::list<QRect> GetSubViewSceneRects() const override;
    std::list<QRect> GetSubViewGlobalRects() const override;
    QCursor GetDefaultCursor() const override;
    void SetDefaultCursor(const QCursor& cursor) override;
    void SetTransparentForMouseEvents(bool transparent) override;
    void SetStaysAboveOnTop(bool staysAbove) override;
    // Null also once the user has been destroyed: the canvas holds it weakly.
    std::shared_ptr<IUser> GetUser() const override;
    void SetUser(const std::shared_ptr<IUser>& user) override;
    void Show() override;
    void Hide() override;
    void SetVisible(bool visible) override;
    bool IsVisible() const override;
    void Raise() override;
    void Activate() override;
    bool IsActive() const override;
    void ShowActivated() override;

    QRegion GetSceneBoundingRegion() const override;
    QRegion GetGlobalBoundingRegion() const override;
    QRect GetSceneBoundingRect() const override;
    QRect GetGlobalBoundingRect() const override;
    QPoint MapGlobalToScene(const QPoint& point) const override;
    QRect MapGlobalToScene(const QRect& rect) const override;
    QRegion MapGlobalToScene(const QRegion& region) const override;
    QPoint MapSceneToGlobal(const QPoint& point) const override;
    QRect MapSceneToGlobal(const QRect& rect) const override;
    QRegion MapSceneToGlobal(const QRegion& region) const override;
    void Update() override;
    void UpdateScene(const QRegion& region) override;
    void UpdateGlobal(const QRegion& region) override;
    double GetScaleFactor(const QPoint& point) const override;
    // 0.0 when rect touches no view; GetMinScaleFactor() then returns 1000000.
    double GetMaxScaleFactor(const QRect& rect) const override;
    double GetMinScaleFactor(const QRect& rect) const override;
    double GetMaxScaleFactor() const override;
    double GetMinScaleFactor() const override;

    // The views, the primary screen's first (for tests and diagnostics).
    QList<ScreenView*> GetSubViews() const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
