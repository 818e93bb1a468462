#pragma once

#include <Korvel/PhotoCore/ShapeInfo.h>

#include <QAbstractItemModel>
#include <QImage>
#include <QPersistentModelIndex>
#include <QPointer>

#include <string>

namespace Korvel::Rv::Service::ScreenPainting
{
// A light handle to one row of a shape preset model. It reads the row at each call and stays
// usable as long as the model lives; afterwards it is invalid but keeps the preset id it was
// made with.
class ShapePreset
{
public:
    ShapePreset() = default;
    ShapePreset(QAbstractItemModel* model, const QPersistentModelIndex& row);

    bool IsValid() const;
    const std::string& GetPresetId() const;
    // The preset's shape (shared with the model); empty when the row is invalid.
    PhotoCore::ShapeInfo GetSettings() const;
    // Null when the row is invalid or the preset has no picture.
    QImage GetImage() const;
    bool IsApplied() const;
    // Makes this the one applied preset of its model. Does nothing on an invalid handle.
    void Apply();

private:
    QPointer<QAbstractItemModel> m_model;
    QPersistentModelIndex m_row;
    std::string m_presetId;
};
}
