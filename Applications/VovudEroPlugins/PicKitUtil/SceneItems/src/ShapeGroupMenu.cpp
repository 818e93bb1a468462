// The context menu of a scene group, its stacking-order commands and the Edit commands that reach
// the group through the event bus.

#include <Korvel/VovudEro/PicKitUtil/ShapeGroupBase.h>

#include <Korvel/VovudEro/PicKitUtil/QtUtils.h>

#include <Korvel/Exception.h>
#include <Korvel/PhotoCore/ShapeInfo.h>

#include <QAction>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QKeyEvent>

#include <glog/logging.h>

#include <array>
#include <cmath>
#include <map>

namespace Korvel::VovudEro
{
namespace
{
// Must equal the context in the QT_TRANSLATE_NOOP entries below, otherwise translate() finds no
// entry and returns the English source text.
const char* const TRANSLATION_CONTEXT = "Korvel::VovudEro::ShapeGroupBase";
const char* const ACTION_TITLE = "actionTitle";

// In the order of StackOrderAction.
const std::array<const char*, 4> STACK_TITLES = {
    QT_TRANSLATE_NOOP("Korvel::VovudEro::ShapeGroupBase", "Move Forward"),
    QT_TRANSLATE_NOOP("Korvel::VovudEro::ShapeGroupBase", "Move to Front"),
    QT_TRANSLATE_NOOP("Korvel::VovudEro::ShapeGroupBase", "Move Backward"),
    QT_TRANSLATE_NOOP("Korvel::VovudEro::ShapeGroupBase", "Move to Back"),
};

// The visible groups within the z-value bounds, one per z-value (the lowest in the scene's
// stacking order), by z-value ascending.
std::map<double, ShapeGroupBase*> StackOf(QGraphicsScene& scene)
{
    std::map<double, ShapeGroupBase*> stack;
    for (QGraphicsItem* item : scene.items(Qt::AscendingOrder))
    {
        auto* group = dynamic_cast<ShapeGroupBase*>(item);
        if (!group || !group->GetSettings().IsVisible())
            continue;
        const double z = group->zValue();
        // Both bounds are included. emplace leaves an existing key alone, so of several groups at
        // one z the first in ascending order stays.
        if (z >= PhotoCore::InfoTypeBase::ZValueMin && z <= PhotoCore::InfoTypeBase::ZValueMax)
            stack.emplace(z, group);
    }
    return stack;
}

// Drops the fraction towards zero: 2.7 becomes 2 and -2.7 becomes -2.
double Truncated(double value)
{
    return std::trunc(value);
}
}

void ShapeGroupBase::BuildContextMenu()
{
    contextMenu.setObjectName(QStringLiteral("workspaceContextMenu"));
    IAppMenuProvider* provider = nullptr;
    // The receiver has to fill the pointer before the emit returns, as it is read right after;
    // left null, no edit actions are added.
    emit requestMenuProvider(provider);
    if (provider)
        for (MenuActionType type : {Cut, Copy, Delete})
            if (QAction* action = provider->GetAction(type))
                contextMenu.addAction(action);
    if (!contextMenu.actions().isEmpty())
        contextMenu.addSeparator();
    // The index is both the title's position and the StackOrderAction value that HandleContextMenu
    // casts back from the action's data, so the two orders must change together.
    for (std::size_t index = 0; index < STACK_TITLES.size(); ++index)
    {
        QAction* action = contextMenu.addAction(QString());
        action->setProperty(ACTION_TITLE, QString::fromUtf8(STACK_TITLES[index]));
        action->setData(static_cast<int>(index));
        stackActions[static_cast<StackOrderAction>(index)] = action;
    }
    UpdateContextMenuTitles();
}

// Translates from the source text kept as a property, so it can run again after a language change.
// Actions without the property keep their text.
void ShapeGroupBase::UpdateContextMenuTitles()
{
    for (QAction* action : contextMenu.actions())
    {
        const QVariant title = action->property(ACTION_TITLE);
        if (!title.isNull())
            action->setText(QCoreApplication::translate(TRANSLATION_CONTEXT, title.toString().toUtf8().constData()));
    }
}

void ShapeGroupBase::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    RunStackingGesture(nullptr, event->screenPos());
}

// A null action opens the menu at screenPos; a given one is run directly and screenPos goes
// unused.
void ShapeGroupBase::RunStackingGesture(QAction* action, const QPoint& screenPos)
{
    // The store's failures must not cross Qt's event handling.
    QPointer<QObject> alive(this);
    try
    {
        HandleContextMenu(action, screenPos);
    }
    catch (const std::exception& error)
    {
        // The gesture may have destroyed the group, and reporting needs it.
        if (alive)
            ReportStoreFailure(error);
    }
}

void ShapeGroupBase::keyPressEvent(QKeyEvent* event)
{
    const int pressed = event->key();
    const bool modifierKey = pressed == Qt::Key_Control || pressed == Qt::Key_Shift || pressed == Qt::Key_Alt
                             || pressed == Qt::Key_Meta;
    // Ctrl must be the only modifier, so Ctrl+Shift with a bracket does nothing here.
    if (enabled && !modifierKey && event->modifiers() == Qt::ControlModifier)
    {
        const int key = QtKeyCode(event->key(), event->nativeScanCode());
        if (key == Qt::Key_BracketLeft)
            RunStackingGesture(stackActions[StackOrderAction::MoveBackward], QPoint());
        else if (key == Qt::Key_BracketRight)
            RunStackingGesture(stackActions[StackOrderAction::MoveForward], QPoint());
    }
    QGraphicsItemGroup::keyPressEvent(event);
}

void ShapeGroupBase::HandleContextMenu(QAction* action, const QPoint& screenPos)
{
    if (!enabled)
        return;

    // Finds this group's place in the stack and enables the stacking actions that can move it;
    // false when the group has no place.
    std::map<double, ShapeGroupBase*> stack;
    std::map<double, ShapeGroupBase*>::iterator place;
    const auto locate = [&] {
        // Replacing the map invalidates place, so both are renewed together.
        stack = StackOf(scene);
        place = stack.lower_bound(zValue());
        // lower_bound gives the first key not below the group's z; a greater key means no exact
        // match. At z 2 with a stack of 1 and 3 it lands on 3 and is refused.
        if (place == stack.end() || place->first > zValue())
        {
            LOG(ERROR) << "Unreal logic - there are no visible scene items but context menu function is called!";
            return false;
        }
        const double own = place->first;
        // In a stack of 1, 2 and 5, a group at 5 gets only the two backward moves, one at 2 gets
        // all four, and a lone group none.
        stackActions[StackOrderAction::MoveToFront]->setEnabled(stack.rbegin()->first > own);
        stackActions[StackOrderAction::MoveForward]->setEnabled(std::next(place) != stack.end());
        stackActions[StackOrderAction::MoveToBack]->setEnabled(stack.begin()->first < own);
        stackActions[StackOrderAction::MoveBackward]->setEnabled(place != stack.begin());
        return true;
    };
    // The shortcut path needs this too: the isEnabled() check below relies on the states set here.
    if (!locate())
        return;

    if (!action)
    {
        // The menu runs its own event loop: the group, its neighbours and the actions may all be
        // gone or changed when it returns.
        QPointer<QObject> alive(this);
        QPointer<QAction> chosen(contextMenu.exec(screenPos));
        if (!alive || !chosen)
            return;
        // The stack taken before the menu opened may point to deleted groups, so it is rebuilt
        // before place is used again.
        if (!enabled || !locate())
            return;
        action = chosen;
    }

    // An enabled single step guarantees the neighbour that std::next or std::prev reads below.
    // Actions without data are no stacking commands.
    if (!action->isEnabled() || !action->data().isValid())
        return;

    PhotoCore::ShapeInfoBase& own = GetSettings();
    switch (static_cast<StackOrderAction>(action->data().toInt()))
    {
    case StackOrderAction::MoveForward:
    case StackOrderAction::MoveBackward:
    {
        const bool forward = action->data().toInt() == static_cast<int>(StackOrderAction::MoveForward);
        ShapeGroupBase* neighbour = forward ? std::next(place)->second : std::prev(place)->second;
        const double ownZ = Truncated(own.GetZValue());
        const double neighbourZ = neighbour->zValue();
        // The neighbour's new value goes into a copy: its live shape changes only when the store
        // reports the swap.
        PhotoCore::ShapeInfo other(neighbour->GetSettings());
        other->SetZValue(ownZ);
        // Forward keeps the neighbour's fraction so that the group ends above it: from 2.3 and 2.7
        // the neighbour gets 2 and the group 2.7, where truncating would leave both at 2.
        own.SetZValue(forward ? neighbourZ : Truncated(neighbourZ));
        ChangeZValueWithShapeInfo(other.GetImpl());
        break;
    }
    case StackOrderAction::MoveToFront:
    {
        // A top of 4.5 gives 5. The result is held at ZValueMax because StackOf skips groups
        // beyond the bounds, which would leave this one without a place.
        double z = Truncated(stack.rbegin()->first) + 1;
        if (z > PhotoCore::InfoTypeBase::ZValueMax)
        {
            z = PhotoCore::InfoTypeBase::ZValueMax;
            LOG(ERROR) << "ZValue for new ShapeInfo item is greater than maximum allowed! Cannot move to Front!";
        }
        own.SetZValue(z);
        Apply();
        break;
    }
    case StackOrderAction::MoveToBack:
    {
        // A bottom of 3.5 gives 2 and one of -1.5 gives -2, both below the old lowest value.
        double z = Truncated(stack.begin()->first) - 1;
        if (z < PhotoCore::InfoTypeBase::ZValueMin)
        {
            z = PhotoCore::InfoTypeBase::ZValueMin;
            LOG(ERROR) << "ZValue for new ShapeInfo item is less than minimum allowed! Cannot move to Back!";
        }
        own.SetZValue(z);
        Apply();
        break;
    }
    }
}

// The caller must have written the group's new z into its settings, since `mine` is built from
// them. Both shapes go to the store in one call. An Exception is reported here and does not reach
// RunStackingGesture.
void ShapeGroupBase::ChangeZValueWithShapeInfo(const PhotoCore::ShapeInfoBase& other)
{
    PhotoCore::ShapeInfo mine(GetSettings());
    mine->SetChangeType(1);
    PhotoCore::ShapeInfo theirs(other);
    theirs->SetChangeType(2);
    try
    {
        shapeStore.SetShapes({mine, theirs});
    }
    catch (const Exception& error)
    {
        ReportStoreFailure(error);
    }
}

void ShapeGroupBase::OnMenuActionTriggered(MenuActionType actionType)
{
    if (!enabled)
        return;
    switch (actionType)
    {
    case Copy:
        emit shapeCopied();
        break;
    case Cut:
    {
        // The copy is announced while the shape still exists; a receiver may destroy the group, so
        // Close() runs only if it is alive.
        QPointer<QObject> alive(this);
        emit shapeCopied();
        if (alive)
            Close();
        break;
    }
    case Delete:
        Close();
        break;
    }
}
}
