#pragma once

#include <Korvel/PhotoCore/ApplyEffectHelperBase.h>

#include <Korvel/PixFmt.h>

namespace Korvel::PhotoCore::Helpers
{
// Keeps the alpha plane of a frame aside while an effect that drops or mangles it runs, and puts
// it back afterwards. Its interface callbacks stay empty: a bare alpha helper changes nothing
// around a run.
class AlphaHelper : public ApplyEffectHelperBase
{
public:
    AlphaHelper(Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo);

    // The frame's alpha plane as a GRAY8 frame of its own; null when the frame has none.
    boost::intrusive_ptr<Proc::IDataVideo> ExtractAlpha(const boost::intrusive_ptr<Proc::IDataVideo>& frame) const;
    // Writes the alpha into the frame when both have the same frame information; else nothing.
    void InsertAlpha(boost::intrusive_ptr<Proc::IDataVideo>& frame,
                     const boost::intrusive_ptr<const Proc::IDataVideo>& alpha) const;
    // Keeps the frame's alpha (null when it has none) and its pixel format; a null frame changes nothing.
    void SaveAlpha(const boost::intrusive_ptr<Proc::IDataVideo>& frame);
    // Brings the frame back to the saved pixel format and puts the saved alpha into it, when an
    // alpha was saved and the frame has its size; else nothing.
    void RestoreAlpha(boost::intrusive_ptr<Proc::IDataVideo>& frame) const;

private:
    boost::intrusive_ptr<Proc::IDataVideo> m_savedAlpha;
    std::int32_t m_savedPixelFormat = -1;
};
}
