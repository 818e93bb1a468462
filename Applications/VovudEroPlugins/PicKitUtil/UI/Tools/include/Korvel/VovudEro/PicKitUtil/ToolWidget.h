#pragma once

#include <Korvel/PhotoCore/IToolsId.h>

#include <memory>

namespace Korvel::VovudEro
{
class IPaintTool;

// The part of a tool's settings panel that knows which tool the panel belongs to.
class IToolWidget
{
public:
    virtual PhotoCore::IToolsId::Value GetId() const = 0;
    virtual std::shared_ptr<IPaintTool> GetPaintTool() const = 0;
    virtual ~IToolWidget() = default;
};

// Remembers the panel's tool and hands out the host's paint-tool controller, which it does not own.
class ToolWidget : public IToolWidget
{
public:
    ToolWidget(PhotoCore::IToolsId::Value id, std::weak_ptr<IPaintTool> tool);
    ~ToolWidget() override;

    PhotoCore::IToolsId::Value GetId() const override;
    // Throws std::logic_error once the host has dropped the tool; never returns null.
    std::shared_ptr<IPaintTool> GetPaintTool() const override;

private:
    PhotoCore::IToolsId::Value m_id;
    std::weak_ptr<IPaintTool> m_paintTool;
};
}
