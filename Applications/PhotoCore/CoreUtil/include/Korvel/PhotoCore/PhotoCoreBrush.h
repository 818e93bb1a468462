#pragma once

// The engine's brush: a square stamp whose pixels are the mask index weighted by a soft circular
// profile, or a stamp picture given as it is.

#include <Korvel/PhotoCore/IPhotoCoreBrush.h>
#include <Korvel/PhotoCore/SettingsBrush.h>

#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Korvel::PhotoCore::CoreUtil
{
class PhotoCoreBrush final : public RefCounted<IPhotoCoreBrush>
{
public:
    // The widest brush: its weight table alone takes 256 MiB.
    static constexpr std::uint32_t MAX_SIZE = 8192;

    // A soft round brush; a size above MAX_SIZE throws PhotoCoreException.
    static boost::intrusive_ptr<IPhotoCoreBrush> Create(const SettingsBrush& settings);
    // A brush whose stamp is the frame (GRAY8); it keeps that stamp whatever index it gets.
    static boost::intrusive_ptr<IPhotoCoreBrush> Create(const FramePtr& frame);

    // Null for a brush of size 0 (a frame has at least one pixel).
    const FramePtr& GetBrush() override;
    int GetIndex() const override { return m_settings.index; }
    void SetIndex(int index) override;
    Proc::Color GetColor() const override;

    // The profile weight of row i, column j (0 beyond the table).
    float GetWeight(std::uint32_t i, std::uint32_t j) const;

private:
    explicit PhotoCoreBrush(const SettingsBrush& settings);
    explicit PhotoCoreBrush(const FramePtr& frame);

    void CreateCircle();

    SettingsBrush m_settings;
    std::vector<float> m_weights;
    FramePtr m_brush;
    bool m_fromFrame = false;
};
}
