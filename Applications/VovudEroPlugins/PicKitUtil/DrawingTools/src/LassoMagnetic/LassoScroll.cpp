/*
 * Finds which edges of a graphics view the cursor is close to and scrolls the view that way.
 * EdgesToScroll reads the cursor and both scroll bars and returns a set of Position bits;
 * ScrollTowards takes such a set and moves each bar at most once. No state is kept between calls,
 * so continued scrolling needs repeated calls.
 */
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoScroll.h>

#include <QGraphicsView>
#include <QScrollBar>

namespace Korvel::VovudEro::LassoScroll
{
namespace
{
bool Has(Position edges, Position edge)
{
    return (static_cast<int>(edges) & static_cast<int>(edge)) != 0;
}

// Steps the scroll bar once by `step` pixels, its own single step put back afterwards.
void StepOnce(QScrollBar& bar, QAbstractSlider::SliderAction action, int step)
{
    // The bar's single step also drives its arrow buttons, so it has to be saved before the change
    // and restored after the action.
    const int ownStep = bar.singleStep();
    bar.setSingleStep(step);
    bar.triggerAction(action);
    bar.setSingleStep(ownStep);
}
}

Position EdgesToScroll(const QGraphicsView& view, const QPoint& cursor, int edge)
{
    int flags = static_cast<int>(Position::None);
    const QScrollBar* vertical = view.verticalScrollBar();
    const QScrollBar* horizontal = view.horizontalScrollBar();
    const QSize size = view.viewport()->size();
    // A hidden bar adds no bit, however close the cursor is to that edge.
    if (vertical->isVisible())
    {
        // With a height of 400 and an edge of 20, y = 10 gives Top and y = 385 gives Bottom, since
        // 400 - 385 = 15. A cursor outside the viewport counts too, as its distance is then
        // negative. A bar already at its limit gives no bit for that side.
        if (cursor.y() <= edge && vertical->value() > vertical->minimum())
            flags |= static_cast<int>(Position::Top);
        else if (size.height() - cursor.y() <= edge && vertical->value() < vertical->maximum())
            flags |= static_cast<int>(Position::Bottom);
    }
    if (horizontal->isVisible())
    {
        if (size.width() - cursor.x() <= edge && horizontal->value() < horizontal->maximum())
            flags |= static_cast<int>(Position::Right);
        else if (cursor.x() <= edge && horizontal->value() > horizontal->minimum())
            flags |= static_cast<int>(Position::Left);
    }
    return static_cast<Position>(flags);
}

void ScrollTowards(QGraphicsView& view, Position edges, int step)
{
    QScrollBar& vertical = *view.verticalScrollBar();
    QScrollBar& horizontal = *view.horizontalScrollBar();
    // One bar moves one way per call: if a caller sets both bits, Bottom wins over Top, and
    // likewise Right over Left.
    if (Has(edges, Position::Bottom))
        StepOnce(vertical, QAbstractSlider::SliderSingleStepAdd, step);
    else if (Has(edges, Position::Top))
        StepOnce(vertical, QAbstractSlider::SliderSingleStepSub, step);
    if (Has(edges, Position::Right))
        StepOnce(horizontal, QAbstractSlider::SliderSingleStepAdd, step);
    else if (Has(edges, Position::Left))
        StepOnce(horizontal, QAbstractSlider::SliderSingleStepSub, step);
}
}
