/*
 * Logs the failed cast here, so the template header needs no glog.
 */
#include <Korvel/VovudEro/VovudEroShape/RenderSettings.h>

#include <glog/logging.h>

namespace Korvel::VovudEro::VovudEroShape::Detail
{
void LogRenderSettingsMismatch(const std::string& message)
{
    LOG(ERROR) << message;
}
}
