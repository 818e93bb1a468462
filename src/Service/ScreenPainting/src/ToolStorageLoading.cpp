#include "ToolStorageLoading.h"

#include <Korvel/Exception.h>
#include <Korvel/PhotoUtil/Config/BaseConfig.h>

#include <QFileInfo>

#include <glog/logging.h>

#include <exception>

namespace Korvel::Rv::Service::ScreenPainting
{
namespace
{
std::string Describe(const std::exception& error)
{
    if (const auto* info = dynamic_cast<const boost::exception*>(&error))
    {
        const std::string description = GetDescription(*info);
        if (!description.empty())
            return description;
    }
    return error.what();
}

// The storage of the tool's document when that document gives the tool's group at least one
// preset with a shape; otherwise null, and the reason in `problem`.
std::unique_ptr<ShapePresetStorage> TryLoad(const PresetGroupLocation& location, ShapePresetStorage::Source source,
                                            QObject* parent, std::string& problem)
{
    std::unique_ptr<ShapePresetStorage> storage;
    try
    {
        storage = std::make_unique<ShapePresetStorage>(location.subfolder, location.fileName, source, parent);
    }
    catch (const std::exception& error)
    {
        problem = Describe(error);
        return nullptr;
    }
    const std::vector<ShapePresetGroup>& groups = storage->GetGroups();
    if (location.groupIndex >= static_cast<int>(groups.size()))
    {
        problem = "it holds " + std::to_string(groups.size()) + " preset group(s), the tool reads group "
                  + std::to_string(location.groupIndex);
        return nullptr;
    }
    const ShapePresetGroup& group = groups[location.groupIndex];
    if (group.GetPresets().empty())
    {
        problem = "preset group " + std::to_string(location.groupIndex) + " is empty";
        return nullptr;
    }
    for (const ShapePreset& preset : group.GetPresets())
    {
        if (!preset.GetSettings())
        {
            problem = "a preset of group " + std::to_string(location.groupIndex) + " has no shape";
            return nullptr;
        }
    }
    return storage;
}

} // namespace

std::unique_ptr<ShapePresetStorage> LoadToolStorage(const PresetGroupLocation& location, QObject* parent)
{
    std::string problem;
    if (auto storage = TryLoad(location, ShapePresetStorage::Source::ResourcesFolderFirst, parent, problem))
        return storage;
    const PhotoUtil::Config::BaseConfig reader;
    const QString localPath = reader.LocalPath(location.fileName);
    if (QFileInfo(localPath).isFile())
    {
        LOG(ERROR) << "Shape presets: the document " << localPath.toStdString() << " cannot be used (" << problem
                   << "); reading the embedded one instead";
        if (auto storage = TryLoad(location, ShapePresetStorage::Source::EmbeddedOnly, parent, problem))
            return storage;
    }
    LOG(ERROR) << "Shape presets: the document "
               << reader.ResourcePath(location.subfolder, location.fileName).toStdString() << " cannot be used ("
               << problem << "); the tool has no presets";
    return nullptr;
}
}
