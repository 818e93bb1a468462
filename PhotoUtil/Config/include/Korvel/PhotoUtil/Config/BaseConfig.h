#pragma once

// Readers of configuration documents. A document is looked for first in the application's
// resources folder on disk, then among the Qt resources as ":/<folder>/configs/<file>"; its one
// top-level member holds "schemaVersion" 0 and either the consumer's own nodes or "groups".

#include <Korvel/PhotoUtil/Config/IParserConfig.h>
#include <Korvel/PhotoUtil/ISerializer.h>

#include <QString>

#include <string>

namespace Korvel::PhotoUtil::Config
{

class BaseConfig
{
public:
    virtual ~BaseConfig() = default;

    // Delivers the document to the consumer. Without a readable, non-empty file: nothing when
    // required is false, ConfigLoaderException when it is true.
    void Parse(IParserConfigBase& consumer, const std::string& folder, const std::string& fileName, bool required) const;
    // The same, from the plug-in's own copy only: a file of that name in the resources folder is
    // passed over (the way back to the shipped document when the one there cannot be used).
    void ParseEmbedded(IParserConfigBase& consumer, const std::string& folder, const std::string& fileName,
                       bool required) const;
    // Writes a new document holding "schemaVersion" 0 and what the consumer fills in.
    void Fill(IParserConfigBase& consumer, const std::string& path) const;

    QString LocalPath(const std::string& fileName) const;
    QString ResourcePath(const std::string& folder, const std::string& fileName) const;

protected:
    virtual void LoadVersion(IParserConfigBase& consumer, const SP<ISerializer>& root, int version) const;
    virtual void ParseGroupImpl(IParserConfigGroup& consumer, const std::string& name,
                                const SP<const ISerializer>& group) const;

private:
    void ParseText(IParserConfigBase& consumer, const std::string& text) const;
};

// Groups reach the consumer with their "items" and their "intensity" node (null when absent).
class FilterConfig : public BaseConfig
{
protected:
    void ParseGroupImpl(IParserConfigGroup& consumer, const std::string& name,
                        const SP<const ISerializer>& group) const override;
};

// Preset documents: "settingsEditors" first, then the groups (each with its own node), then the
// user's custom presets kept under the configuration's name in the application settings store.
class PresetConfig : public FilterConfig
{
public:
    explicit PresetConfig(std::string name);

    static void SavePresetsInfo(const std::string& name, const ISerializableBase& object);

protected:
    void LoadVersion(IParserConfigBase& consumer, const SP<ISerializer>& root, int version) const override;
    void ParseGroupImpl(IParserConfigGroup& consumer, const std::string& name,
                        const SP<const ISerializer>& group) const override;

private:
    std::string m_name;
};

} // namespace Korvel::PhotoUtil::Config
