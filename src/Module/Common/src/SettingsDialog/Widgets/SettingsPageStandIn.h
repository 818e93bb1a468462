#pragma once

#include "Korvel/Rv/UI/ISettingsTab.h"

#include "KorvelWidget/KFrame.h"

namespace Korvel::Rv::UI
{
// An empty page that holds a page's place in the dialog until the page itself is built: it
// accepts every input and has nothing to load.
class SettingsPageStandIn : public MFrame, public ISettingsTab
{
    Q_OBJECT
public:
    explicit SettingsPageStandIn(QWidget* parent);
    ~SettingsPageStandIn() override;

    bool ValidateSettings() override;
    void RestoreSettings() override;
};
}
