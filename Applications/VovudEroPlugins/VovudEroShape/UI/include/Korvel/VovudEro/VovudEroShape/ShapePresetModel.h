#pragma once

#include <Korvel/PhotoCore/ShapeInfo.h>
#include <Korvel/PhotoUtil/Config/IParserConfig.h>
#include <Korvel/VovudEro/GroupedSequentalModel.h>
#include <Korvel/VovudEro/VovudEroShape/ShapeInfoMetaType.h>

#include <string>

namespace Korvel::VovudEro::VovudEroShape
{
struct GroupMetaInfo
{
    // One preset: its shape (copies share it), whether it is the applied one, and the name of its
    // icon folder ("Arrows/1").
    struct ElementInfo
    {
        PhotoCore::ShapeInfo shape;
        bool applied = false;
        std::string image;
    };

    // As written in the document (UTF-8, untranslated).
    std::string name;
};

using ShapePresetModelBase = GroupedSequentalModel<GroupMetaInfo, GroupMetaInfo::ElementInfo>;

// The shape presets of one preset document, grouped as the document groups them. At most one
// preset of the whole model is applied; applying one announces its shape. The configuration
// reader fills the model group by group; afterwards only the applied flags change.
class ShapePresetModel : public ShapePresetModelBase, public PhotoUtil::Config::IParserConfigGroup
{
    Q_OBJECT
public:
    enum Role
    {
        GroupNameRole = Qt::UserRole, // group index: QString
        AppliedRole,                  // preset index: bool
        ImageRole,                    // preset index: QImage of its icon (null without a picture)
        ShapeRole,                    // preset index: ShapeInfo sharing the model's shape
    };

    explicit ShapePresetModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    // Applies the preset at a preset index when the role is AppliedRole, whatever the value: every
    // other applied preset is cleared first (dataChanged with AppliedRole each), then, unless it
    // was applied already, the preset is marked (dataChanged with AppliedRole and ImageRole) and
    // presetChanged carries its shape.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // One call per enabled group of the document. A preset whose shape class is unknown throws,
    // and the group is not added.
    void ParseGroup(const std::string& name, const PhotoUtil::Config::SP<const PhotoUtil::ISerializerCollection>& items,
                    const PhotoUtil::Config::SP<const PhotoUtil::ISerializer>& intensity) override;

signals:
    void presetChanged(PhotoCore::ShapeInfo shape);
};
}
