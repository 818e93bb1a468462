#pragma once

// What the photo core changed, told to the views: the undo state, a picture or shape to draw
// again, the saved state, the current tool, temporary and foreground pictures. Events are plain
// values raised and handled on the thread that made the change.

#include <Korvel/PhotoCore/IToolsId.h>
#include <Korvel/PhotoCore/ShapeInfo.h>

#include <Korvel/Core/EventHandlerList.h>
#include <Korvel/Core/SyncExecutePolicy.h>
#include <Korvel/Proc/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>

namespace Korvel::PhotoCore
{
// Where an event was raised: the source file and line of the raising statement.
struct DrawerEventOrigin
{
    std::string file;
    std::string text;
    std::int32_t line = -1;
};

// The origin of the statement it stands in.
#define KORVEL_DRAWER_EVENT_ORIGIN (::Korvel::PhotoCore::DrawerEventOrigin{__FILE__, std::string(), __LINE__})

class IDrawerEventHandler
{
public:
    enum EventFrameReason : std::int32_t
    {
        FRAME_REASON_SHAPE_STORED = 0,
        FRAME_REASON_UNDO = 1,
        FRAME_REASON_REDO = 2,
        FRAME_REASON_STEP_CHANGED = 3,
        FRAME_REASON_RESET_TO_STEP = 4,
        FRAME_REASON_RESET_TO_NONE = 5,
    };

    // The undo history changed: ask IsUndoEnabled / IsRedoEnabled again.
    struct DrawerEventUndo : DrawerEventOrigin
    {
    };
    // The picture must be drawn again.
    struct DrawerEventFrame : DrawerEventOrigin
    {
        EventFrameReason reason = FRAME_REASON_SHAPE_STORED;
    };
    // The saved state may have changed: ask IsSaved again.
    struct DrawerEventChangeToSave : DrawerEventOrigin
    {
    };
    // A temporary picture (a preview while processing or painting); may be null.
    struct DrawerEventFrameTemporary : DrawerEventOrigin
    {
        boost::intrusive_ptr<Proc::IDataVideo> frame;
    };
    // A foreground picture is available; may be null.
    struct DrawerEventForeground : DrawerEventOrigin
    {
        boost::intrusive_ptr<Proc::IDataVideo> frame;
    };
    // The tool the view switches to after an undo or a redo; NONE for no tool.
    struct DrawerEventToolIdChange : DrawerEventOrigin
    {
        IToolsId::Value toolId = IToolsId::NONE;
    };
    // One stored shape has a new current state; the handle shares or copies the shape.
    struct DrawerEventShapeItem : DrawerEventOrigin
    {
        ShapeInfo shape;
        EventFrameReason reason = FRAME_REASON_SHAPE_STORED;
    };

    virtual void HandleUndo(const DrawerEventUndo& event) = 0;
    virtual void HandleFrame(const DrawerEventFrame& event) = 0;
    virtual void HandleChangeToSave(const DrawerEventChangeToSave& event) = 0;
    virtual void HandleFrameTemporary(const DrawerEventFrameTemporary& event) = 0;
    virtual void HandleForeground(const DrawerEventForeground& event) = 0;
    virtual void HandleToolIdChange(const DrawerEventToolIdChange& event) = 0;
    virtual void HandleChangeShapeItem(const DrawerEventShapeItem& event) = 0;
    virtual ~IDrawerEventHandler() = default;
};

using DrawerEventHandlerList = Core::EventHandlerList<IDrawerEventHandler, Core::SyncExecutePolicy>;
}
