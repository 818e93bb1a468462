/*
 * Loads a preset document into a model, mirrors its two levels as groups of presets and keeps
 * track of the current one. A choice travels in a circle: Apply writes to the model, the model
 * reports the change, and the handler here stores the new position and emits PresetChanged. The
 * position therefore changes in response to the model, not in Apply itself.
 */
#include <ScreenPainting/ShapePresetStorage.h>

#include <Korvel/PhotoUtil/Config/BaseConfig.h>
#include <Korvel/VovudEro/VovudEroShape/ShapePresetModel.h>

#include <QPointer>

namespace Korvel::Rv::Service::ScreenPainting
{
using VovudEro::VovudEroShape::ShapePresetModel;

class ShapePresetStorage::Impl
{
public:
    // The model is a QObject child of the owner, which deletes it after this Impl is gone.
    explicit Impl(ShapePresetStorage& owner)
        : m_owner(owner)
        , m_model(new ShapePresetModel(&owner))
    {
    }

    void Load(const std::string& subfolder, const std::string& fileName, Source source)
    {
        const PhotoUtil::Config::FilterConfig reader;
        if (source == Source::EmbeddedOnly)
            reader.ParseEmbedded(*m_model, subfolder, fileName, true);
        else
            reader.Parse(*m_model, subfolder, fileName, true);
    }

    // Top-level rows are groups and their child rows are presets. Groups are appended, so this
    // must run once, after Load has filled the model.
    void InitGroups()
    {
        for (int groupRow = 0; groupRow < m_model->rowCount(); ++groupRow)
        {
            const QModelIndex groupIndex = m_model->index(groupRow, 0);
            ShapePresetGroup group;
            group.SetOriginalName(groupIndex.data(ShapePresetModel::GroupNameRole).toString().toStdString());
            for (int presetRow = 0; presetRow < m_model->rowCount(groupIndex); ++presetRow)
                group.AddPreset(ShapePreset(m_model, QPersistentModelIndex(m_model->index(presetRow, 0, groupIndex))));
            m_groups.push_back(group);
        }
    }

    // The current position is kept as int; a negative value would become a huge std::size_t here
    // and fail the comparison.
    bool HasPreset(std::size_t groupIndex, std::size_t presetIndex) const
    {
        return groupIndex < m_groups.size() && presetIndex < m_groups[groupIndex].GetPresets().size();
    }

    // The model applied a preset (role "applied" on a preset row): it is the current one now.
    void OnModelDataChanged(const QModelIndex& topLeft, const QVector<int>& roles)
    {
        // Changes to other roles must not move the current position. An empty role list, Qt's way
        // to say that anything may have changed, is passed over as well.
        if (!roles.contains(ShapePresetModel::AppliedRole))
            return;
        if (!topLeft.isValid())
            return;
        const QModelIndex group = topLeft.parent();
        // Accepts rows exactly one level below the top. Row 2 under group row 1 gives group 1,
        // preset 2, while a group row has no valid parent and is ignored.
        if (!group.isValid() || group.parent().isValid())
            return;
        m_currentGroup = group.row();
        m_currentPreset = topLeft.row();
        emit m_owner.PresetChanged(m_currentGroup, m_currentPreset);
    }

    ShapePresetStorage& m_owner;
    QPointer<ShapePresetModel> m_model;
    std::vector<ShapePresetGroup> m_groups;
    int m_currentGroup = 0;
    int m_currentPreset = 0;
};

ShapePresetStorage::ShapePresetStorage(const std::string& subfolder, const std::string& fileName, QObject* parent)
    : ShapePresetStorage(subfolder, fileName, Source::ResourcesFolderFirst, parent)
{
}

ShapePresetStorage::ShapePresetStorage(const std::string& subfolder, const std::string& fileName, Source source,
                                       QObject* parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>(*this))
{
    // Connected before the first Apply below, so that choice passes through the same handler as
    // later ones.
    connect(m_impl->m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex&, const QVector<int>& roles) {
                m_impl->OnModelDataChanged(topLeft, roles);
            });
    m_impl->Load(subfolder, fileName, source);
    m_impl->InitGroups();
    // A document from the resources folder may hold no group, or an empty first one.
    if (m_impl->HasPreset(m_impl->m_currentGroup, m_impl->m_currentPreset))
        m_impl->m_groups[m_impl->m_currentGroup][m_impl->m_currentPreset].Apply();
}

ShapePresetStorage::~ShapePresetStorage() = default;

const std::vector<ShapePresetGroup>& ShapePresetStorage::GetGroups() const
{
    return m_impl->m_groups;
}

const ShapePresetGroup& ShapePresetStorage::operator[](std::size_t position) const
{
    return m_impl->m_groups[position];
}

ShapePresetGroup& ShapePresetStorage::operator[](std::size_t position)
{
    return m_impl->m_groups[position];
}

// Returns a copy, which still acts on the same model row, or a default preset when the current
// position has none.
ShapePreset ShapePresetStorage::GetCurrentPreset() const
{
    if (!m_impl->HasPreset(m_impl->m_currentGroup, m_impl->m_currentPreset))
        return ShapePreset();
    return m_impl->m_groups[m_impl->m_currentGroup][m_impl->m_currentPreset];
}
}
