/*
 * Sets up the view the lasso tests draw in and drives it with real pointer input. SetUp fixes the
 * frame, scroll bars and alignment so that scene positions map plainly to the screen; ShowView
 * must then run before Global or Drag are of use.
 */
#include "LassoSupport.h"

#include <Korvel/Util/ObjectsConnector.h>
#include <Korvel/VovudEro/IObjectsConnectorID.h>

#include <QApplication>
#include <QScrollBar>

namespace PicKitUtilTesting
{
HostBus::HostBus()
{
    using ID = Korvel::VovudEro::VovudEroInt::IObjectsConnectorID;
    // The leading 2 is what Qt's SIGNAL() macro puts before a signature; the rest must match the
    // signals declared in HostBus.
    Korvel::Util::ObjectsConnector::registerEmitter(ID::DRAG_MODE_ACTIVATED, this, "2dragModeActivated(bool)");
    Korvel::Util::ObjectsConnector::registerEmitter(ID::RENDERING_STARTED, this, "2renderingStarted(bool)");
}

void LassoViewTest::SetUp()
{
    if (!m_input.Available())
        GTEST_SKIP() << "no XTEST on this display";
    UseProgramStyleSheet();
    m_scene.setBackgroundBrush(Qt::white);
    m_view.setWindowFlags(Qt::FramelessWindowHint);
    m_view.setFrameShape(QFrame::NoFrame);
    m_view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scene smaller than the view would otherwise be centred, and scene (0, 0) would not be at
    // the viewport's corner.
    m_view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_input.MovePointer(1000, 700);
}

void LassoViewTest::TearDown()
{
    qApp->setStyleSheet(QString());
}

void LassoViewTest::ShowView(double zoom, QSize size)
{
    // scale() multiplies the present transform, so a second call would otherwise add to the first
    // zoom.
    m_view.resetTransform();
    m_view.scale(zoom, zoom);
    m_view.setGeometry(0, 0, size.width(), size.height());
    m_view.show();
    m_view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    m_view.horizontalScrollBar()->setValue(0);
    m_view.verticalScrollBar()->setValue(0);
    RunEvents(100);
}

QPoint LassoViewTest::Global(QPointF scenePoint) const
{
    return m_view.viewport()->mapToGlobal(m_view.mapFromScene(scenePoint));
}

void LassoViewTest::Drag(QPoint from, QPoint to, int steps)
{
    m_input.MovePointer(from.x(), from.y());
    RunEvents(60);
    m_input.PressButton(1);
    RunEvents(60);
    for (int i = 1; i <= steps; ++i)
    {
        const QPoint at = from + (to - from) * i / steps;
        m_input.MovePointer(at.x(), at.y());
        RunEvents(40);
    }
    m_input.ReleaseButton(1);
    RunEvents(80);
}
}
