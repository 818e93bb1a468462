#pragma once

#include <QModelIndex>
#include <QPointer>
#include <QTabWidget>
#include <QVector>

#include <string>
#include <vector>

class QAbstractItemModel;

namespace Korvel::VovudEro::VovudEroShape
{
class ShapePresetItemWidget;

// The presets of one preset document as tabs of picture buttons, one tab per group, four buttons
// a row. Showing another tab applies its first preset.
class ShapePresetListWidget : public QTabWidget
{
    Q_OBJECT

public:
    struct PresetGroup
    {
        std::string name;
        std::vector<QPointer<ShapePresetItemWidget>> items;
    };

    explicit ShapePresetListWidget(QWidget* parent = nullptr);

    // Builds the tabs once; the widget does not own the model.
    void setModel(QAbstractItemModel* model);
    void InitGroups(QAbstractItemModel* model);
    void UpdateGroupNames();
    // Applies the first preset of this id; nothing when none has it.
    void SetPresetByID(const std::string& id);
    const std::vector<PresetGroup>& Groups() const { return groups; }

public slots:
    void OnModelDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void OnCurrentIndexChanged(int index);

protected:
    void changeEvent(QEvent* event) override;

private:
    std::vector<PresetGroup> groups;
};
}
