#pragma once

#include <cstdint>
#include <string>

namespace Korvel::PhotoCore
{
// The tool an object belongs to, and whether that tool is kept when an action is undone.
class IToolsId
{
public:
    enum Value : std::int32_t
    {
        NONE = -1,
        ADJUST = 0,
        EFFECTS = 1,
        ROTATE = 2,
        CROP = 3,
        COPYPASTE = 4,
        RESIZE = 5,
        OBJECT_ERASE = 6,
        BACKGROUND_ERASE = 7,
        TEXT = 8,
        DENOISE = 9,
        NOIR = 10,
        SHAPE_ARROW = 11,
        SHAPE_LINE = 12,
        SHAPE_MARKER = 13,
        SHAPE_FRAME = 14,
        TILTSHIFT_BIGAIM = 15,
        TILTSHIFT_SMALLAIM = 16,
        TILTSHIFT_HORIZONTAL = 17,
        TILTSHIFT_VERTICAL = 18,
        TILTSHIFT_CUSTOM = 19,
        TEST_EFFECT = 20,
        RETOUCH = 21,
        BRUSH = 22,
        STUB = 23,
    };

    virtual ~IToolsId() = default;
    virtual const IToolsId& GetCurrentTool() const = 0;
    virtual Value GetCurrentToolID() const = 0;
    virtual void SetCurrentTool(const IToolsId& other) = 0;
    virtual void SetCurrentTool(Value value) = 0;
    virtual bool GetPreserveToolIdOnUndo() const = 0;
    virtual void SetPreserveToolIdOnUndo(bool preserve) = 0;

    // The stored name of a tool; "NONE" for a value that no tool has.
    static const std::string& GetToolName(Value value);
    // The tool of a stored name (exact, case-sensitive); NONE for a name that no tool has.
    static Value GetToolID(const std::string& name);
};
}
