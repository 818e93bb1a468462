#include "Korvel/Rv/UserSettings/UiSettings.h"

#include "Korvel/App/ResourcesPath.h"
#include "Korvel/App/SettingsClassCore.h"
#include "Korvel/App/SettingsProblemLog.h"
#include "Korvel/Rv/IApplicationSettingsManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace Korvel::Rv
{
namespace
{
const std::string ShowCountdownWindowKey = "Settings/Ui/ShowCountdownWindow";
const std::string CountdownDurationKey = "Settings/Ui/CountdownDuration";
const std::string CaptureFrameBlinkingDisabledKey = "Settings/Ui/CaptureFrameBlinkingDisabled";
const std::string ShowCapturePanelKey = "Settings/Ui/ShowCapturePanel";
const std::string SoundNotificationEnabledKey = "Settings/Ui/SoundNotificationEnabled";
const std::string SelectingWindowPanesEnabledKey = "Settings/Ui/SelectingWindowPanesEnabled";
const std::string OpenActionOnVideoKey = "Settings/Ui/OpenActionOnVideoFastCaptureFinish";
const std::string OpenActionOnPhotoKey = "Settings/Ui/OpenActionOnPhotoFastCaptureFinish";
const std::string FitVideoToPlayerEnabledKey = "Settings/Ui/FitVideoToPlayerEnabled";
const std::string ExcludedProjectsKey = "Settings/Ui/ExcludedProjects";

constexpr std::chrono::microseconds DefaultCountdownDuration{3000000};

using ExcludedProjects = QList<IUiSettings::ExcludedProjectInfo>;

// [{"path":…, "modified":ISO 8601 UTC}, …]
std::string ExcludedProjectsToJson(const ExcludedProjects& projects)
{
    QJsonArray array;
    for (const IUiSettings::ExcludedProjectInfo& project : projects)
    {
        QJsonObject object;
        object.insert(QStringLiteral("path"), project.path);
        object.insert(QStringLiteral("modified"),
                      project.modified.isValid() ? project.modified.toUTC().toString(Qt::ISODateWithMs) : QString());
        array.push_back(object);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString();
}

bool ExcludedProjectsFromJson(const std::string& text, ExcludedProjects& projects)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    ExcludedProjects parsed;
    for (const QJsonValue& item : document.array())
    {
        const QJsonObject object = item.toObject();
        if (!item.isObject() || !object.value(QStringLiteral("path")).isString() ||
            !object.value(QStringLiteral("modified")).isString())
            return false;
        IUiSettings::ExcludedProjectInfo project;
        project.path = object.value(QStringLiteral("path")).toString();
        const QString modified = object.value(QStringLiteral("modified")).toString();
        if (!modified.isEmpty())
        {
            project.modified = QDateTime::fromString(modified, Qt::ISODateWithMs).toUTC();
            if (!project.modified.isValid())
                return false;
        }
        parsed.push_back(project);
    }
    projects = parsed;
    return true;
}
}

struct UiSettings::Impl : App::SettingsClassCore<IUiSettingsObserver>
{
    using SettingsClassCore::SettingsClassCore;
};

UiSettings::UiSettings(const std::shared_ptr<IApplicationSettingsManager>& store) : m_impl(new Impl(store)) {}

UiSettings::~UiSettings() = default;

void UiSettings::RegisterEventHandler(IUiSettingsObserver* observer)
{
    m_impl->Observers().RegisterEventHandler(observer);
}

void UiSettings::UnregisterEventHandler(IUiSettingsObserver* observer)
{
    m_impl->Observers().UnregisterEventHandler(observer);
}

bool UiSettings::IsShowCountdownWindow() const
{
    return m_impl->Read(ShowCountdownWindowKey, true);
}

void UiSettings::SetShowCountdownWindow(bool show)
{
    m_impl->Write(ShowCountdownWindowKey, show, true, &IUiSettingsObserver::OnShowCountdownChanged);
}

std::chrono::microseconds UiSettings::GetCountdownDuration() const
{
    return m_impl->Read(CountdownDurationKey, DefaultCountdownDuration);
}

void UiSettings::SetCountdownDuration(std::chrono::microseconds duration)
{
    m_impl->WriteSilently(CountdownDurationKey, duration, DefaultCountdownDuration);
}

bool UiSettings::IsCaptureFrameBlinkingDisabled() const
{
    return m_impl->Read(CaptureFrameBlinkingDisabledKey, false);
}

void UiSettings::SetCaptureFrameBlinkingDisabled(bool disabled)
{
    m_impl->Write(CaptureFrameBlinkingDisabledKey, disabled, false,
                  &IUiSettingsObserver::OnCaptureFrameBlinkingDisabledChanged);
}

bool UiSettings::IsShowCapturePanel() const
{
    return m_impl->Read(ShowCapturePanelKey, true);
}

void UiSettings::SetShowCapturePanel(bool show)
{
    m_impl->Write(ShowCapturePanelKey, show, true, &IUiSettingsObserver::OnShowCapturePanelChanged);
}

bool UiSettings::IsSoundNotificationEnabled() const
{
    return m_impl->Read(SoundNotificationEnabledKey, true);
}

void UiSettings::SetSoundNotificationEnabled(bool enabled)
{
    m_impl->Write(SoundNotificationEnabledKey, enabled, true, &IUiSettingsObserver::OnSoundNotificationEnabledChanged);
}

bool UiSettings::IsSoundNotificationEnabled(SoundNotificationType) const
{
    return IsSoundNotificationEnabled();
}

Korvel::ioPath UiSettings::GetSoundNotificationPath(SoundNotificationType type) const
{
    const char* file = "success.wav";
    if (type == SoundNotificationType::Error)
        file = "error.wav";
    else if (type == SoundNotificationType::FrameSaved)
        file = "frame_saved.wav";
    return App::GetPathToResources() / "Sounds" / file;
}

bool UiSettings::IsSelectingWindowPanesEnabled() const
{
    return m_impl->Read(SelectingWindowPanesEnabledKey, false);
}

void UiSettings::SetSelectingWindowPanesEnabled(bool enabled)
{
    m_impl->Write(SelectingWindowPanesEnabledKey, enabled, false,
                  &IUiSettingsObserver::OnSelectingWindowPanesEnabledChanged);
}

OpenActionForFastCapture UiSettings::GetOpenActionOnVideoFastCaptureFinish() const
{
    return m_impl->Read(OpenActionOnVideoKey, OpenEditor);
}

void UiSettings::SetOpenActionOnVideoFastCaptureFinish(OpenActionForFastCapture action)
{
    m_impl->Write(OpenActionOnVideoKey, action, OpenEditor,
                  &IUiSettingsObserver::OnOpenActionOnVideoFastCaptureFinishChanged);
}

OpenActionForFastCapture UiSettings::GetOpenActionOnPhotoFastCaptureFinish() const
{
    return m_impl->Read(OpenActionOnPhotoKey, OpenEditor);
}

void UiSettings::SetOpenActionOnPhotoFastCaptureFinish(OpenActionForFastCapture action)
{
    m_impl->Write(OpenActionOnPhotoKey, action, OpenEditor,
                  &IUiSettingsObserver::OnOpenActionOnPhotoFastCaptureFinishChanged);
}

bool UiSettings::IsFitVideoToPlayerEnabled() const
{
    return m_impl->Read(FitVideoToPlayerEnabledKey, true);
}

void UiSettings::SetFitVideoToPlayerEnabled(bool enabled)
{
    m_impl->WriteSilently(FitVideoToPlayerEnabledKey, enabled, true);
}

QList<UiSettings::ExcludedProjectInfo> UiSettings::GetExcludedProjects() const
{
    App::ISettingsManager& store = m_impl->Store();
    try
    {
        if (!store.Contains(ExcludedProjectsKey))
            return {};
        ExcludedProjects projects;
        if (ExcludedProjectsFromJson(store.GetString(ExcludedProjectsKey, std::string()), projects))
            return projects;
        App::ReportSettingProblemOnce(__PRETTY_FUNCTION__, ExcludedProjectsKey,
                                      "the stored list cannot be read; an empty list is used");
    }
    catch (const std::exception& error)
    {
        App::ReportSettingProblemOnce(__PRETTY_FUNCTION__, ExcludedProjectsKey,
                                      std::string("the store failed: ") + error.what());
    }
    return {};
}

void UiSettings::SetExcludedProjects(const QList<ExcludedProjectInfo>& projects)
{
    m_impl->Store().SetString(ExcludedProjectsKey, ExcludedProjectsToJson(projects));
}
}
