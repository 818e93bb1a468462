// Selection masks read back from image files (a PGM the engine wrote, or any picture).

#include "PhotoCoreImpl.h"

#include <Korvel/PhotoCore/EffectApplier.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/SettingsPainter.h>

#include <Korvel/Proc/SettingsColorspaceConverter.h>

namespace Korvel::PhotoCore
{
IPhotoCoreDrawer::FramePtr PhotoCoreImpl::ReadMask(const ioPath& path)
{
    FramePtr mask;
    m_reporter.RunReadMask([&] {
        PhotoUtil::ImageLoader::FormatCodec codec;
        FramePtr frame = m_imageLoader.LoadFrame(nullptr, path, codec, nullptr);
        Proc::SettingsColorspaceConverter converter({PIX_FMT_GRAY8}, true);
        converter.SetPadColor(0, 0, 0);
        CoreUtil::ApplyEffect(converter, frame, &m_timer);
        mask = frame;
    });
    return mask;
}

void PhotoCoreImpl::LoadMask(const ioPath& path)
{
    const FramePtr mask = ReadMask(path);
    if (!mask)
        return;
    const Conf::FrameInfo size = m_undo->GetVideo(NO_INDEX)->GetFrameInfo();
    const Conf::FrameInfo maskSize = mask->GetFrameInfo();
    if (maskSize.width != size.width || maskSize.height != size.height)
        boost::throw_exception(AddStack(PhotoCoreException("The mask is " + std::to_string(maskSize.width) + "x" +
                                                           std::to_string(maskSize.height) + ", the picture " +
                                                           std::to_string(size.width) + "x" +
                                                           std::to_string(size.height))
                                        << TagPhotoCoreErrorCode(PhotoCoreError::MaskSizeMismatch)
                                        << TagLevelID(MessageLevelID::Default)),
                               BOOST_CURRENT_LOCATION);

    // The box of the selected pixels; a mask of zeros keeps the start values.
    Proc::CropInfo bounds{size.width, 0, size.height, 0};
    const MaskInfo& current = m_undo->GetMaskInfo(NO_INDEX);
    const auto plane = static_cast<const Proc::IDataVideo&>(*mask).GetPlane(0);
    for (std::uint32_t y = 0; y < maskSize.height; ++y)
    {
        const std::uint8_t* row = plane.GetRow(y);
        for (std::uint32_t x = 0; x < maskSize.width; ++x)
            if (row[x] != 0)
                bounds.Apart(x, y);
    }

    // The storage records the area a new mask changes, and an undo restores only that area: where
    // the current selection was is part of it, so that undoing a loaded mask that selects less,
    // elsewhere or nothing brings back what it dropped. A mask of zeros with nothing selected
    // before has an empty area, which the storage keeps no step for: nothing changed.
    if (m_undo->GetMask(NO_INDEX))
        bounds.Align(current.bounds);

    const boost::intrusive_ptr<SettingsPainter> painter = SettingsPainter::Create();
    painter->SetCurrentTool(GetCurrentTool());
    MaskInfo::MaskInfoEx extension(painter, current.extension.initializer);
    m_undo->AddMask(mask, MaskInfo(bounds, extension));
}
}
