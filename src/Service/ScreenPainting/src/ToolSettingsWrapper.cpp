#include <ScreenPainting/ToolSettingsWrapper.h>

#include <Korvel/App/SettingsWrapper.h>
#include <Korvel/NotNull.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <glog/logging.h>

#include <exception>

namespace Korvel::Rv::Service::ScreenPainting
{
namespace
{
const char* const SETTINGS_KEY = "Rv/ScreenPainting/tool_settings";
const int SCHEMA_VERSION = 1;

QColor ReadColor(const QJsonObject& properties, const char* key)
{
    QColor color;
    const QJsonValue value = properties.value(key);
    if (value.isString())
        color.setNamedColor(value.toString());
    return color;
}

int ReadInt(const QJsonObject& properties, const char* key)
{
    return properties.value(key).toInt(0);
}

double ReadDouble(const QJsonObject& properties, const char* key)
{
    return properties.value(key).toDouble(0.0);
}
}

struct ToolSettingsWrapper::Impl
{
    Impl(const std::shared_ptr<App::ISettingsManager>& store, const std::shared_ptr<ToolSettings>& settings)
        : store(store)
        , stored(store, SETTINGS_KEY, QByteArray())
        , settings(settings)
    {
    }

    void ReadToolSettings()
    {
        const QByteArray data = stored.get();
        if (data.isEmpty())
        {
            LOG(INFO) << "Data is empty for ToolSettings";
            settings->ResetToDefaults();
            return;
        }
        const QJsonObject root = QJsonDocument::fromJson(data).object();
        const QJsonObject toolSettings = root.value("toolSettings").toObject();
        if (toolSettings.value("schemaVersion").toInt(0) != SCHEMA_VERSION)
        {
            LOG(INFO) << "Wrong schema for ToolSettings";
            settings->ResetToDefaults();
            return;
        }
        const QJsonObject p = toolSettings.value("properties").toObject();
        ToolSettings& s = *settings.get();
        s.SetColor(ReadColor(p, "color"));
        s.SetOutlineColor(ReadColor(p, "outlineColor"));
        s.SetOpacity(static_cast<std::uint8_t>(ReadInt(p, "opacity")));
        s.SetLineThickness(static_cast<std::uint32_t>(ReadInt(p, "lineThickness")));
        s.SetLineOutlineThickness(ReadDouble(p, "lineOutlineThickness"));
        s.SetLineStyle(ReadInt(p, "lineStyle"));
        s.SetTextOutlineSize(ReadDouble(p, "textOutlineSize"));
        s.SetTextBorderColor(ReadColor(p, "textBorderColor"));
        s.SetTextBorderOpacity(static_cast<std::uint8_t>(ReadInt(p, "textBorderOpacity")));
        s.SetTextBorderSize(ReadDouble(p, "textBorderSize"));
        s.SetTextBackgroundOpacity(static_cast<std::uint8_t>(ReadInt(p, "textBackgroundOpacity")));
        s.SetTextBackgroundColor(ReadColor(p, "textBackgroundColor"));
        s.SetTextAlignment(ReadInt(p, "textAlignment"));
        s.SetTextFontName(p.value("textFontName").toString().toStdString());
        s.SetTextFontSize(ReadInt(p, "textFontSize"));
        s.SetTextFontEffects(ReadInt(p, "textFontEffects"));
    }

    QByteArray StoredForm() const
    {
        const ToolSettings& s = *settings.get();
        QJsonObject p;
        p.insert("color", s.GetColor().name());
        p.insert("outlineColor", s.GetOutlineColor().name());
        p.insert("opacity", int(s.GetOpacity()));
        p.insert("lineThickness", qint64(s.GetLineThickness()));
        p.insert("lineOutlineThickness", s.GetLineOutlineThickness());
        p.insert("lineStyle", s.GetLineStyle());
        p.insert("textOutlineSize", s.GetTextOutlineSize());
        p.insert("textBorderColor", s.GetTextBorderColor().name());
        p.insert("textBorderOpacity", int(s.GetTextBorderOpacity()));
        p.insert("textBorderSize", s.GetTextBorderSize());
        p.insert("textBackgroundOpacity", int(s.GetTextBackgroundOpacity()));
        p.insert("textBackgroundColor", s.GetTextBackgroundColor().name());
        p.insert("textAlignment", s.GetTextAlignment());
        p.insert("textFontName", QString::fromStdString(s.GetTextFontName()));
        p.insert("textFontSize", s.GetTextFontSize());
        p.insert("textFontEffects", s.GetTextFontEffects());
        QJsonObject toolSettings;
        toolSettings.insert("schemaVersion", SCHEMA_VERSION);
        toolSettings.insert("properties", p);
        QJsonObject root;
        root.insert("toolSettings", toolSettings);
        return QJsonDocument(root).toJson();
    }

    void WriteToolSettings() noexcept
    {
        try
        {
            stored.set(StoredForm());
        }
        catch (const std::exception& error)
        {
            LOG(ERROR) << "The tool settings could not be stored: " << error.what();
        }
        catch (...)
        {
            LOG(ERROR) << "The tool settings could not be stored";
        }
    }

    std::shared_ptr<App::ISettingsManager> store;
    App::SettingsWrapper<QByteArray> stored;
    NotNull<std::shared_ptr<ToolSettings>> settings;
};

ToolSettingsWrapper::ToolSettingsWrapper(const std::shared_ptr<App::ISettingsManager>& store,
                                         const std::shared_ptr<ToolSettings>& settings)
    : m_impl(std::make_unique<Impl>(store, settings))
{
    m_impl->ReadToolSettings();
}

ToolSettingsWrapper::~ToolSettingsWrapper()
{
    m_impl->WriteToolSettings();
}

std::shared_ptr<ToolSettings> ToolSettingsWrapper::GetToolSettings() const
{
    return m_impl->settings.get();
}

void ToolSettingsWrapper::Save() noexcept
{
    m_impl->WriteToolSettings();
}
}
