#pragma once

// The side panel of one shape paint tool (arrow, line, marker or frame): the tool's presets over an
// add button and the settings panel. A chosen preset takes the current settings over; the drawing
// tool asks the panel for the settings of each new shape; a shape selected on the canvas is shown
// in both panels. The last fill and outline colours are kept per tool in the application settings
// store and shared by every shape tool of the process.

#include <Korvel/VovudEro/PicKitUtil/DrawerEventHandlerUI.h>
#include <Korvel/VovudEro/PicKitUtil/IWorkspaceUser.h>
#include <Korvel/VovudEro/PicKitUtil/Restorable.h>
#include <Korvel/VovudEro/PicKitUtil/ToolWidget.h>

#include <Korvel/Core/EventHandlerList.h>
#include <Korvel/Core/SyncExecutePolicy.h>
#include <Korvel/PhotoCore/IStatisticsEventHandler.h>
#include <Korvel/PhotoCore/IToolsId.h>
#include <Korvel/PhotoCore/ShapeInfo.h>
#include <Korvel/PhotoUtil/ISerializer.h>

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

class QToolButton;

namespace Korvel::VovudEro
{
class IPaintTool;
class ToolActivator;
}

namespace Korvel::VovudEro::VovudEroShape
{
class PresetWidget;
class ShapeSettings;

class ShapeToolsWidget : public QWidget,
                         public DrawerEventHandlerUI,
                         public ToolWidget,
                         public virtual IWorkspaceUser,
                         private Core::EventHandlerList<PhotoCore::IStatisticsEventHandler, Core::SyncExecutePolicy>,
                         private virtual PhotoUtil::ISerializable,
                         public Restorable
{
    Q_OBJECT

public:
    // Throws std::logic_error for a tool id without a shape tool (11 to 14) and when the paint tool
    // is gone; passes the preset reader's errors on.
    ShapeToolsWidget(PhotoCore::IToolsId::Value toolId, std::weak_ptr<IPaintTool> paintTool,
                     QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ShapeToolsWidget() override;

    void SetWorkspaceController(const std::weak_ptr<IWorkspaceController>& controller) override;
    void LoadSettings() override;
    void SaveSettings() const override;
    // The panel keeps nothing in the workspace document: it writes and reads nothing.
    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;
    // The colours and values a first preset starts with.
    void FillWithDefaultSettings(PhotoCore::ShapeInfo& shape) const;
    void UpdateTitles();

    PresetWidget& Presets() const { return *presetsWidget; }
    ShapeSettings& Settings() const { return *settingsWidget; }

signals:
    void setWorkspaceFocus(bool focus);

public slots:
    void OnRequestToolChange();
    void OnCurrentToolsChanged(int toolId);
    void OnSaveSession();
    void OnShapeItemSelected(int index);
    void OnRequestSettings(PhotoCore::ShapeInfo& shape);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void OnAddShape();
    void OnPresetChanged();
    void TrackPipetteClicked();

private:
    void BuildForm();
    void SetTexts();
    std::string ColourKey(const std::string& suffix) const;
    const std::string& PaintToolName() const;

    PresetWidget* presetsWidget = nullptr;
    QToolButton* addButton = nullptr;
    ShapeSettings* settingsWidget = nullptr;
    QPointer<ToolActivator> activator;
};
}
