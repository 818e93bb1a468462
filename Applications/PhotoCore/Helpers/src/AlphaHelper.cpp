#include <Korvel/PhotoCore/AlphaHelper.h>
#include <Korvel/PhotoCore/EffectApplier.h>

#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/Proc/SettingsEffectAlphaExtractor.h>
#include <Korvel/Proc/SettingsEffectAlphaInserter.h>

#include <glog/logging.h>

namespace Korvel::PhotoCore::Helpers
{
AlphaHelper::AlphaHelper(Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo)
    : ApplyEffectHelperBase(timer, undo)
{
}

boost::intrusive_ptr<Proc::IDataVideo> AlphaHelper::ExtractAlpha(
    const boost::intrusive_ptr<Proc::IDataVideo>& frame) const
{
    boost::intrusive_ptr<Proc::IDataVideo> alpha = frame;
    CoreUtil::ApplyEffect(Proc::SettingsEffectAlphaExtractor(), alpha, nullptr);
    if (!alpha)
        VLOG(30) << "Alphachannel not found";
    return alpha;
}

void AlphaHelper::InsertAlpha(boost::intrusive_ptr<Proc::IDataVideo>& frame,
                              const boost::intrusive_ptr<const Proc::IDataVideo>& alpha) const
{
    if (!frame || !alpha || frame->GetFrameInfo() != alpha->GetFrameInfo())
        return;
    CoreUtil::ApplyEffect(Proc::SettingsEffectAlphaInserter(), frame, alpha, nullptr);
}

void AlphaHelper::SaveAlpha(const boost::intrusive_ptr<Proc::IDataVideo>& frame)
{
    if (!frame)
        return;
    m_savedAlpha = ExtractAlpha(frame);
    m_savedPixelFormat = static_cast<std::int32_t>(frame->GetPixelFormat());
}

void AlphaHelper::RestoreAlpha(boost::intrusive_ptr<Proc::IDataVideo>& frame) const
{
    if (!m_savedAlpha || !frame || frame->GetFrameInfo() != m_savedAlpha->GetFrameInfo())
        return;
    Proc::SettingsColorspaceConverter converter({static_cast<PixFmt>(m_savedPixelFormat)}, true);
    converter.SetPadColor(0, 0, 0);
    CoreUtil::ApplyEffect(converter, frame, nullptr);
    InsertAlpha(frame, m_savedAlpha);
}
}
