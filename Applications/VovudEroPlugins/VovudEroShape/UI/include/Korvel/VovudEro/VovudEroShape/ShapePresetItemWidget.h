#pragma once

#include <QPersistentModelIndex>
#include <QWidget>

#include <string>

namespace Korvel::VovudEro
{
class ToolButtonWithImage;
}

namespace Korvel::VovudEro::VovudEroShape
{
// One checkable picture button bound to one preset of the preset model; it shows what the model
// reports and asks the model to apply its preset when clicked.
class ShapePresetItemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ShapePresetItemWidget(QWidget* parent = nullptr);
    ~ShapePresetItemWidget() override;

    void SetPersistentIndex(const QPersistentModelIndex& index);
    // Picture and toggled state from the model.
    void UpdateState();
    bool IsApplied() const;
    std::string GetPresetID() const;
    ToolButtonWithImage& Button() const { return *button; }

public slots:
    void Apply();

private:
    ToolButtonWithImage* button;
    QPersistentModelIndex index;
    std::string presetId;
};
}
