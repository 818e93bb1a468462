#include <Korvel/PhotoCore/DrawableItemHandler.h>

#include <Korvel/Exception.h>

#include <stdexcept>

namespace Korvel::PhotoCore
{
void DrawableItemHandler::SetDrawableFrameInfo(const Conf::FrameInfo&)
{
    boost::throw_exception(AddStack(std::logic_error("Undefined operation")), BOOST_CURRENT_LOCATION);
}

Conf::FrameInfo DrawableItemHandler::GetDrawableFrameInfo() const
{
    boost::throw_exception(AddStack(std::logic_error("Undefined operation")), BOOST_CURRENT_LOCATION);
}
}
