#pragma once

#include <Korvel/PhotoCore/ApplyEffectHelperBase.h>

#include <Korvel/PixFmt.h>
#include <Korvel/Proc/CropInfo.h>

#include <cstdint>

namespace Korvel::PhotoCore::Helpers
{
// Keeps the alpha plane of a frame aside while an effect that drops or mangles it runs, and puts
// it back afterwards; also lays one frame over another and measures how transparent the current
// image is. Its interface callbacks stay empty: a bare alpha helper changes nothing around a run.
class AlphaHelper : public ApplyEffectHelperBase
{
public:
    AlphaHelper(Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo);

    // The frame's alpha plane as a GRAY8 frame of its own; null when the frame has none.
    boost::intrusive_ptr<Proc::IDataVideo> ExtractAlpha(const boost::intrusive_ptr<Proc::IDataVideo>& frame) const;
    // Writes the alpha into the frame when both have the same frame information; else nothing.
    void InsertAlpha(boost::intrusive_ptr<Proc::IDataVideo>& frame,
                     const boost::intrusive_ptr<const Proc::IDataVideo>& alpha) const;
    // Lays `other` over the frame with its top-left corner at (x, y) and the opacity (0..255). The
    // frame object passed in is left as it was when both have one pixel format; otherwise the frame
    // is first converted to the other's format.
    void Blend(boost::intrusive_ptr<Proc::IDataVideo>& frame, const boost::intrusive_ptr<const Proc::IDataVideo>& other,
               int x, int y, int opacity) const;
    // Keeps the frame's alpha (null when it has none) and its pixel format; a null frame changes nothing.
    void SaveAlpha(const boost::intrusive_ptr<Proc::IDataVideo>& frame);
    // Brings the frame back to the saved pixel format and puts the saved alpha into it, when an
    // alpha was saved and the frame has its size; else nothing.
    void RestoreAlpha(boost::intrusive_ptr<Proc::IDataVideo>& frame) const;
    // Narrows the saved alpha to the rectangle; nothing without a saved alpha.
    void CropAlpha(const Proc::CropInfo& crop);

    // How transparent the current image of the undo storage is: bits 0-7 1 when it has an alpha
    // plane, bits 8-15 its smallest alpha value, bits 16-23 its largest (255 and 0 without alpha).
    std::uint32_t GetAlphaInfo() const;

private:
    boost::intrusive_ptr<Proc::IDataVideo> m_savedAlpha;
    std::int32_t m_savedPixelFormat = -1;
};
}
