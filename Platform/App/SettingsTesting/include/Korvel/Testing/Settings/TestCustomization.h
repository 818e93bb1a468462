/*
 * Lets a test choose the two settings ids and the root folder name, while the rest of the
 * customization comes from the base class.
 */
#pragma once

#include "Korvel/App/CustomizationManager.h"

#include <string>

namespace Korvel::Testing
{
// The compiled customization with chosen store names and product folder name.
class TestCustomization : public App::CustomizationManager
{
public:
    // The base constructor runs before the three members are filled, so a virtual call made during
    // it would reach the base getters, not the ones below.
    TestCustomization(std::string applicationSettingsId, std::string productSettingsId,
                      std::string folderName = "Lumetra")
        : App::CustomizationManager("NoCustomizationInTests.ini")
        , m_applicationSettingsId(std::move(applicationSettingsId))
        , m_productSettingsId(std::move(productSettingsId))
        , m_folderName(std::move(folderName))
    {
    }

    std::string GetApplicationSettingsId() const override { return m_applicationSettingsId; }
    std::string GetProductSettingsId() const override { return m_productSettingsId; }
    std::string GetProjectDefaultRootFolderName() const override { return m_folderName; }

private:
    std::string m_applicationSettingsId;
    std::string m_productSettingsId;
    std::string m_folderName;
};
}
