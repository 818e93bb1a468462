/*
 * Pairs a tool id with a weak reference to its paint tool, so the widget never keeps the tool
 * alive.
 */
#include <Korvel/VovudEro/PicKitUtil/ToolWidget.h>

#include <Korvel/Exception.h>
#include <Korvel/VovudEro/IPhotoPlugin.h>

#include <boost/throw_exception.hpp>

#include <stdexcept>

namespace Korvel::VovudEro
{
ToolWidget::ToolWidget(PhotoCore::IToolsId::Value id, std::weak_ptr<IPaintTool> tool)
    : m_id(id), m_paintTool(std::move(tool))
{
}

ToolWidget::~ToolWidget() = default;

PhotoCore::IToolsId::Value ToolWidget::GetId() const
{
    return m_id;
}

std::shared_ptr<IPaintTool> ToolWidget::GetPaintTool() const
{
    std::shared_ptr<IPaintTool> tool = m_paintTool.lock();
    // Covers an expired tool and one never set; callers get a non-null pointer or an exception.
    if (!tool)
        boost::throw_exception(AddStack(std::logic_error("The PaintTool is not defined.")), BOOST_CURRENT_LOCATION);
    return tool;
}
}
