#pragma once

#include <ScreenPainting/ToolSettings.h>

#include <Korvel/App/ISettingsManager.h>

#include <memory>

namespace Korvel::Rv::Service::ScreenPainting
{
// Keeps the tool settings between runs in "Rv/ScreenPainting/tool_settings" of the store: reads
// them when built, writes them when destroyed and whenever Save() is called. A write happens
// only when the stored bytes differ; a failed write is logged, never thrown.
class ToolSettingsWrapper
{
public:
    // Throws std::logic_error when settings is null.
    ToolSettingsWrapper(const std::shared_ptr<App::ISettingsManager>& store,
                        const std::shared_ptr<ToolSettings>& settings);
    ~ToolSettingsWrapper();

    ToolSettingsWrapper(const ToolSettingsWrapper&) = delete;
    ToolSettingsWrapper& operator=(const ToolSettingsWrapper&) = delete;

    std::shared_ptr<ToolSettings> GetToolSettings() const;
    // Writes the current values now (when they differ from the stored ones).
    void Save() noexcept;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
