#pragma once

// The side panel of the photo editor's text tool: "Add Text", the font family, size, style and
// alignment, the rotation, the text and background tabs and "Remove All". The controls edit the
// current text settings, which the next added text box takes; while a text box is selected on the
// canvas every change also goes to it over the photo kit's event bus, as a preview while a value
// is dragged and as a committed change otherwise. The four colours are kept in the application
// settings store.

#include <Korvel/VovudEro/PicKitUtil/DrawerEventHandlerUI.h>
#include <Korvel/VovudEro/PicKitUtil/IRequestCurrentDrawingTool.h>
#include <Korvel/VovudEro/PicKitUtil/IWorkspaceUser.h>
#include <Korvel/VovudEro/PicKitUtil/IntToIntMapping.h>
#include <Korvel/VovudEro/PicKitUtil/Restorable.h>
#include <Korvel/VovudEro/PicKitUtil/ToolWidget.h>
#include <Korvel/VovudEro/VovudEroText/ResetMode.h>

#include <Korvel/PhotoCore/ShapeInfo.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Korvel::PhotoCore
{
// The parameters of a usage event (key to value).
using ParamListString = std::map<std::string, std::string>;
}

class QButtonGroup;
class QComboBox;
class QSpacerItem;
class QTabWidget;
class QToolButton;

namespace Korvel::VovudEro
{
class AbstractSliderWidget;
class ColorPickerWidget;
class IPaintTool;
class LinearConversionSlider;
class ToolActivator;
}

namespace Korvel::VovudEro::VovudEroText
{
class DrawingToolText;
class FontFamilyCombobox;

class TextToolsWidget : public QWidget,
                        public DrawerEventHandlerUI,
                        public ToolWidget,
                        public Restorable,
                        public virtual IWorkspaceUser,
                        protected virtual IRequestCurrentDrawingTool
{
    Q_OBJECT

public:
    using TextShape = PhotoCore::TextInfo;
    using BalloonShape = PhotoCore::BalloonInfo;

    // Throws std::logic_error when the paint tool is gone.
    explicit TextToolsWidget(std::weak_ptr<IPaintTool> paintTool, QWidget* parent = nullptr,
                             Qt::WindowFlags flags = Qt::WindowFlags());
    ~TextToolsWidget() override;

    // Shows the text's settings in the controls; they become the current settings. Emits nothing.
    void Setup(const TextShape& shape);
    // A selected balloon: only ends a pending balloon placement.
    void Setup(const BalloonShape& shape);

    void SetWorkspaceController(const std::weak_ptr<IWorkspaceController>& controller) override;
    void SetDrawingTool(IDrawingTool& tool) override;
    void LoadSettings() override;
    void SaveSettings() const override;

    // The settings the next "Add Text" uses.
    const TextShape& CurrentSettings() const;
    // The kind of the shape selected on the canvas: 0 none, 1 text, 512 balloon.
    int SelectedKind() const { return selectedKind; }

signals:
    void trackEventString(const std::string& name, const PhotoCore::ParamListString& parameters);
    void itemPreview(PhotoCore::ShapeInfo shape);
    void itemStateChanged(PhotoCore::ShapeInfo shape);
    void itemPreviewStart();
    void currentStateChanged();
    void setWorkspaceFocus(bool focus);
    void disableRedo(bool disable);
    void requestDrawingTool(IRequestCurrentDrawingTool& request);
    void setCoreDrawerLock(bool lock);
    void resetModeActivated(ResetMode mode, bool on);

public slots:
    void OnRequestToolChange();
    void OnCurrentToolsChanged(int index);
    void OnShapeItemChanged(int index);
    void OnFontSizePreview(int size);
    void OnRotationPreview(double angle);
    void OnStatisticError(const std::string& text, const std::string& description);
    void OnItemStateChanged();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void HandleUndoInternal(const DrawerEventUndo& event) override;
    void HandleChangeShapeItemInternal(const DrawerEventShapeItem& event) override;

private:
    void BuildForm();
    void SetTexts();
    void ConnectControls();
    void RegisterOnBus();
    void SizeTabs(int index);

    TextShape& Current();
    PhotoCore::TextInfoDetails::RenderingType& Settings();

    void OnAddText();
    void OnRemoveAllClicked();
    void UpdateFontSizeCombobox();
    void OnFontFamilyChanged(const QString& family);
    void OnFontSizeEditFinished();
    void OnFontSizeTextChanged(const QString& text);
    void OnFontStyleChanged();
    void OnAlignmentChanged(int id);
    void OnSliderRotationChanged(int value);
    void OnOutlineWidthChanged();
    void OnBorderWidthChanged();
    void TrackPipetteClicked();
    void SetNeighbourFontSize(bool up);
    void UpdateRemoveAllState();
    void EmitTextItemPreview();

    // The form.
    QToolButton* toolButtonAddText = nullptr;
    QToolButton* toolButtonTextSearch = nullptr;
    FontFamilyCombobox* comboBoxFontFamily = nullptr;
    QComboBox* comboBoxFontSize = nullptr;
    QSpacerItem* styleSpacer = nullptr;
    QToolButton* toolButtonFontStyleBold = nullptr;
    QToolButton* toolButtonFontStyleItalic = nullptr;
    QToolButton* toolButtonFontStyleUnderline = nullptr;
    QToolButton* toolButtonAlignmentLeft = nullptr;
    QToolButton* toolButtonAlignmentCenter = nullptr;
    QToolButton* toolButtonAlignmentRight = nullptr;
    AbstractSliderWidget* sliderRotation = nullptr;
    QTabWidget* textSettingsTabWidget = nullptr;
    AbstractSliderWidget* sliderTextOpacity = nullptr;
    ColorPickerWidget* textColorPicker = nullptr;
    LinearConversionSlider* outlineThicknessSlider = nullptr;
    ColorPickerWidget* outlineColorPicker = nullptr;
    AbstractSliderWidget* sliderBgOpacity = nullptr;
    ColorPickerWidget* bgColorPicker = nullptr;
    LinearConversionSlider* borderThicknessSlider = nullptr;
    AbstractSliderWidget* borderOpacitySlider = nullptr;
    ColorPickerWidget* borderColorPicker = nullptr;
    QToolButton* toolButtonRemoveAll = nullptr;

    QPointer<ToolActivator> activator;
    int selectedKind = 0;
    bool balloonPlacement = false;
    bool textChangePending = false;
    PhotoCore::ShapeInfo current;
    int selectedIndex = -1;
    QButtonGroup* alignmentGroup = nullptr;
    std::int64_t lastFontSize = 10;
    IntToIntMapping opacityMapping;
    IntToIntMapping backgroundOpacityMapping;
    QPointer<DrawingToolText> drawingTool;
};
}
