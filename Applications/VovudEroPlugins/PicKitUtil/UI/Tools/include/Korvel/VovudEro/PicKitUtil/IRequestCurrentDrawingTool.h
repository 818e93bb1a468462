#pragma once

namespace Korvel::VovudEro
{
class IDrawingTool;

// A request for the current drawing tool: whoever owns it answers by handing it over.
class IRequestCurrentDrawingTool
{
public:
    virtual ~IRequestCurrentDrawingTool() = default;
    virtual void SetDrawingTool(IDrawingTool& tool) = 0;
};
}
