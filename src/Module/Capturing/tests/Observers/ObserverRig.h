/*
 * Shows a configuring panel in a graphics scene and gives the observer tests access to its buttons
 * and to settings they can change and read back. Members are built in the order of declaration, so
 * the stores precede the settings made from them and the scene precedes its view. The scene takes
 * over the panel in the constructor; a test that deletes the panel earlier has to clear the
 * pointer itself.
 */
#pragma once

#include "UI/ConfiguringPanel/ConfiguringHPanel.h"
#include "UI/ConfiguringPanel/ConfiguringPanelItem.h"

#include "GraphicsItems/GraphicsProxyWidget.h"
#include "Korvel/App/ILinksManager.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"
#include "Native/Privacy.h"
#include "ParentProvider/ParentProvider.h"
#include "RvUiWidgets/ButtonWithPopUpList.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QToolButton>

#include <memory>
#include <vector>

namespace Korvel::Testing
{
// Links that are only counted.
class CountingLinks : public App::ILinksManager
{
public:
    QString GetLink(URLKeys) const override { return {}; }
    bool OpenLink(URLKeys id) override
    {
        opened.push_back(id);
        return true;
    }
    bool OpenUrl(const QString&) override { return true; }
    std::vector<URLKeys> opened;
};

// The real configuring panel shown on a scene, with settings stores of the test's own and the
// stand-in permissions back at "everything granted" before and after.
class PanelRig
{
public:
    PanelRig()
    {
        Native::PrivacyStore::Instance().Reset();
        scene.addItem(panel);
        view.resize(900, 300);
        view.show();
        // Below and beside an area at (100, 20, 600 x 100), inside the view.
        panel->GetHorizontalProxy()->setPos(400 - panel->GetHorizontalProxy()->size().width() / 2, 123);
        // The area ends at x = 700 and y = 120, so both panels keep a gap of 3; the horizontal one
        // is centred on 100 + 600 / 2 = 400.
        panel->GetVerticalProxy()->setPos(703, 20);
    }
    virtual ~PanelRig() { Native::PrivacyStore::Instance().Reset(); }

    // Searches the horizontal panel only and returns null when no child has both this name and
    // this type.
    template <class Widget = QToolButton>
    Widget* Find(const char* name) const
    {
        return panel->GetHorizontalPanel()->findChild<Widget*>(name);
    }
    QToolButton* MicButton() const { return Find("micButton"); }
    QToolButton* SystemAudioButton() const { return Find("systemAudioButton"); }
    QToolButton* CameraButton() const { return Find("webcamButton"); }
    Rv::ButtonWithPopUpList* MicList() const { return Find<Rv::ButtonWithPopUpList>("micListButton"); }

    SettingsStores stores;
    SettingsBundle settings{stores};
    std::shared_ptr<Rv::UI::ParentProvider> parents = std::make_shared<Rv::UI::ParentProvider>();
    QGraphicsScene scene{0, 0, 900, 300};
    QGraphicsView view{&scene};
    Rv::Module::Capturing::UI::ConfiguringPanelItem* panel = new Rv::Module::Capturing::UI::ConfiguringPanelItem(nullptr);
};
}
