#pragma once

#include <memory>

class QWidget;

namespace Korvel::App
{
class ICustomizationManager;
}

namespace Korvel::Rv
{
class ConvertationSettings;
class IConvertationSettingsController;
}

namespace Korvel::Rv::Module::Editing::UI
{
class AbstractConvertDialog;

// Makes the export dialog of a video editor page with the services it was given.
class ConvertDialogFactory
{
public:
    ConvertDialogFactory(std::shared_ptr<IConvertationSettingsController> controller,
                         std::shared_ptr<ConvertationSettings> settings,
                         std::shared_ptr<Korvel::App::ICustomizationManager> customization);

    // A new dialog owned by `parent` (Qt child); the factory keeps no reference to it.
    AbstractConvertDialog* CreateConvertDialog(QWidget* parent) const;

private:
    std::shared_ptr<IConvertationSettingsController> m_controller;
    std::shared_ptr<ConvertationSettings> m_settings;
    std::shared_ptr<Korvel::App::ICustomizationManager> m_customization;
};
}
