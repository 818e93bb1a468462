#pragma once

namespace Korvel::Rv::Service::ScreenPainting
{
// The painting tools. DragArea is no painting tool; ClassicArrows to Frames are the shape tools,
// Text the text tool.
enum class ToolType : int
{
    DragArea = 0,
    ClassicArrows = 1,
    ShapedArrows = 2,
    Lines = 3,
    Markers = 4,
    Frames = 5,
    Text = 6,
};
}
