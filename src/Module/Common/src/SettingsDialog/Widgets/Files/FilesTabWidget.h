#pragma once

#include "Korvel/NotNull.h"
#include "Korvel/Rv/UI/ISettingsTab.h"

#include "KorvelWidget/KFrame.h"

#include <functional>
#include <memory>

class QComboBox;

namespace Korvel::App
{
class ISettingsManager;
}

namespace Korvel::Rv
{
class ConvertationSettings;
class ISettingsWatcher;
class PathsSettings;
}

namespace Korvel::Rv::UI
{
// The Files page: the output folder, deleting the capture project after saving, and the
// screenshot format with its JPG quality. Refuses OK while the output folder is unusable.
class FilesTabWidget : public MFrame, public ISettingsTab
{
    Q_OBJECT
public:
    class UI;

    explicit FilesTabWidget(QWidget* parent);
    ~FilesTabWidget() override;

    void SetPathSettings(const NotNull<std::shared_ptr<PathsSettings>>& settings);
    void SetConvertationSettings(const NotNull<std::shared_ptr<ConvertationSettings>>& settings);
    void SetSettingsManager(const NotNull<std::shared_ptr<App::ISettingsManager>>& settingsManager);
    void SetSettingsWatcher(const std::shared_ptr<ISettingsWatcher>& watcher);

    // The Browse action: lets the user choose a folder and selects it in `list`.
    void SelectDirectoryFromOpenDialog(QComboBox* list);

    bool ValidateSettings() override;
    void RestoreSettings() override;

protected:
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void OnFormatChanged(const QString& text);
    void OnQualityChanged(int value);
    void OnFolderChanged(const QString& path);
    void UpdateWarning(const QString& path);
    void AddFolderItem(const QString& path);

    std::unique_ptr<UI> m_ui;
    std::shared_ptr<PathsSettings> m_paths;
    std::shared_ptr<ConvertationSettings> m_convertation;
    std::shared_ptr<App::ISettingsManager> m_settingsManager;
    std::shared_ptr<ISettingsWatcher> m_watcher;
    std::function<bool()> m_closeCallback;
};
}
