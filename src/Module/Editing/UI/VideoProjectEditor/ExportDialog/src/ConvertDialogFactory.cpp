/*
 * Passes the shared services it keeps to each new GuiConvertDialog, which in turn creates the
 * actual dialog under the same parent.
 */
#include "Korvel/Rv/Module/Editing/UI/ConvertDialogFactory.h"

#include "Korvel/Rv/Module/Editing/UI/GuiConvertDialog.h"

namespace Korvel::Rv::Module::Editing::UI
{
ConvertDialogFactory::ConvertDialogFactory(std::shared_ptr<IConvertationSettingsController> controller,
                                           std::shared_ptr<ConvertationSettings> settings,
                                           std::shared_ptr<Korvel::App::ICustomizationManager> customization)
    : m_controller(std::move(controller))
    , m_settings(std::move(settings))
    , m_customization(std::move(customization))
{
}

// With a null parent no Qt object owns the result, and the caller has to delete it.
AbstractConvertDialog* ConvertDialogFactory::CreateConvertDialog(QWidget* parent) const
{
    return new GuiConvertDialog(m_controller, m_settings, m_customization, parent);
}
}
