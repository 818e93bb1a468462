#pragma once

#include <Korvel/PhotoCore/ShapeInfo.h>

#include <QPointer>
#include <QWidget>

#include <string>

namespace Korvel::VovudEro::VovudEroShape
{
class ShapePresetListWidget;
class ShapePresetModel;

// The preset panel of the shape tools: the presets of one document and the one last applied.
class PresetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PresetWidget(QWidget* parent = nullptr);
    ~PresetWidget() override;

    // Loads the preset document and applies its first preset; called once, right after construction.
    void Initialize(const std::string& documentName);
    // A deep copy of the current preset's shape.
    PhotoCore::ShapeInfo GetCurrentPreset() const;
    // Applies the preset of this id without any signal of this panel reaching its receivers.
    void SetCurrentPreset(const std::string& presetId);
    ShapePresetListWidget& List() const { return *list; }

signals:
    void presetChanged();

public slots:
    void OnPresetChanged(PhotoCore::ShapeInfo shape);

private:
    ShapePresetListWidget* list;
    QPointer<ShapePresetModel> model;
    PhotoCore::ShapeInfo currentPreset;
};
}
