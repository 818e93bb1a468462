/*
 * A handle to one row of the preset model. Shape, image and applied state are read from the model
 * at each call, while the id is read once, at construction.
 */
#include <ScreenPainting/ShapePreset.h>

#include <Korvel/VovudEro/VovudEroShape/ShapePresetModel.h>

namespace Korvel::Rv::Service::ScreenPainting
{
namespace
{
using Model = VovudEro::VovudEroShape::ShapePresetModel;
}

ShapePreset::ShapePreset(QAbstractItemModel* model, const QPersistentModelIndex& row)
    : m_model(model)
    , m_row(row)
{
    // A preset read without a shape has no id either.
    if (const PhotoCore::ShapeInfo shape = GetSettings())
        m_presetId = shape->GetPresetId();
}

// The persistent index follows its row when others move, and turns invalid once that row is
// removed.
bool ShapePreset::IsValid() const
{
    return m_model && m_row.isValid();
}

const std::string& ShapePreset::GetPresetId() const
{
    return m_presetId;
}

PhotoCore::ShapeInfo ShapePreset::GetSettings() const
{
    if (!IsValid())
        return PhotoCore::ShapeInfo();
    return m_row.data(Model::ShapeRole).value<PhotoCore::ShapeInfo>();
}

QImage ShapePreset::GetImage() const
{
    if (!IsValid())
        return QImage();
    return m_row.data(Model::ImageRole).value<QImage>();
}

bool ShapePreset::IsApplied() const
{
    return IsValid() && m_row.data(Model::AppliedRole).toBool();
}

// Asks the model to make the change; ShapePresetStorage learns of it through the model's
// dataChanged signal.
void ShapePreset::Apply()
{
    if (IsValid())
        m_model->setData(m_row, QVariant(true), Model::AppliedRole);
}
}
