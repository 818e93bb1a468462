/*
 * Holds groups of presets as a two-level tree and moves a single applied mark across all groups.
 * ParseGroup fills the groups from a document; data serves group names at the top level, and
 * state, image and shape below it. setData shifts the mark, reports it through dataChanged and
 * then sends the shape with presetChanged.
 */
#include <Korvel/VovudEro/VovudEroShape/ShapePresetModel.h>

#include <QImage>
#include <QString>

namespace Korvel::VovudEro::VovudEroShape
{
namespace
{
const QString ICONS_RESOURCE = QStringLiteral(":/VovudEroShape/PresetIcons/");
const QString PRESSED = QStringLiteral("/pressed.png");
const QString NORMAL = QStringLiteral("/normal.png");
const std::string TAG_IMAGE = "image";
const std::string TAG_INFO = "info";

QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}
}

ShapePresetModel::ShapePresetModel(QObject* parent)
    : ShapePresetModelBase(parent)
{
    RegisterShapeInfoMetaType();
}

QVariant ShapePresetModel::data(const QModelIndex& index, int role) const
{
    // A valid index without a parent is a group, and it answers to GroupNameRole alone.
    if (index.isValid() && !index.parent().isValid())
    {
        if (role == GroupNameRole && index.row() < GroupCount())
            return Utf8(m_groups[index.row()].meta.name);
        return QVariant();
    }
    if (!IsSingleElement(index))
        return QVariant();
    const GroupMetaInfo::ElementInfo& preset = ElementAt(index);
    switch (role)
    {
    case AppliedRole:
        return preset.applied;
    case ImageRole:
        // The image name acts as a folder: a preset with the image "a" uses a/normal.png, or
        // a/pressed.png while it is applied.
        return QImage(ICONS_RESOURCE + Utf8(preset.image) + (preset.applied ? PRESSED : NORMAL));
    case ShapeRole:
        RegisterShapeInfoMetaType();
        return QVariant::fromValue(preset.shape);
    default:
        return QVariant();
    }
}

// The passed value is ignored: even false applies the preset, and a mark is taken away by applying
// another one.
bool ShapePresetModel::setData(const QModelIndex& index, const QVariant&, int role)
{
    if (role != AppliedRole || !IsSingleElement(index))
        return false;
    GroupMetaInfo::ElementInfo& target = ElementAt(index);
    for (int groupRow = 0; groupRow < GroupCount(); ++groupRow)
    {
        auto& presets = m_groups[groupRow].elements;
        for (std::size_t presetRow = 0; presetRow < presets.size(); ++presetRow)
        {
            GroupMetaInfo::ElementInfo& other = presets[presetRow];
            if (&other == &target || !other.applied)
                continue;
            // The old mark goes first, so listeners do not see two applied presets at the same
            // time.
            other.applied = false;
            const QModelIndex cleared = this->index(static_cast<int>(presetRow), 0, this->index(groupRow, 0));
            emit dataChanged(cleared, cleared, {AppliedRole});
        }
    }
    const bool wasApplied = target.applied;
    target.applied = true;
    // Applying the applied preset again still returns true, but sends no signal.
    if (!wasApplied)
    {
        emit dataChanged(index, index, {AppliedRole, ImageRole});
        emit presetChanged(target.shape);
    }
    return true;
}

void ShapePresetModel::ParseGroup(const std::string& name,
                                  const PhotoUtil::Config::SP<const PhotoUtil::ISerializerCollection>& items,
                                  const PhotoUtil::Config::SP<const PhotoUtil::ISerializer>&)
{
    GroupInfo group;
    group.meta.name = name;
    for (std::uint64_t position = 0; position < items->Count(); ++position)
    {
        const PhotoUtil::Config::SP<const PhotoUtil::ISerializer> item = (*items)[position];
        GroupMetaInfo::ElementInfo preset;
        // An entry without an image falls back to an empty name.
        preset.image = item->Get(TAG_IMAGE, std::string());
        item->Get(TAG_INFO, preset.shape);
        group.elements.push_back(preset);
    }
    AddGroup(std::move(group));
}
}
