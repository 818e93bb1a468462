/*
 * Turns a configuration document into calls on a consumer. File lookup yields text, ParseText
 * builds a property tree from it and checks that the version fits an int, and LoadVersion hands
 * the tree over whole or group by group. Derived readers change only the delivery, through
 * LoadVersion and ParseGroupImpl. Fill runs the other way, from the consumer's nodes to a file.
 * Failures leave as exceptions, and groups delivered before one stay with the consumer.
 */
#include <Korvel/PhotoUtil/Config/BaseConfig.h>

#include <Korvel/PhotoUtil/Config/ConfigLoaderException.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>
#include <Korvel/PhotoUtil/Settings.h>

#include "ConfigText.h"

#include <Korvel/App/ResourcesPath.h>
#include <Korvel/Core/DataOutputFile.h>
#include <Korvel/Core/Exceptions.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Core/PropertySerializer.h>
#include <Korvel/ioPath.h>

#include <QFile>
#include <QFileInfo>

#include <initializer_list>

#include <limits>

#include <glog/logging.h>

namespace Korvel::PhotoUtil::Config
{
namespace
{
// Becomes the single top-level member in what Fill writes, as in {"config":{"schemaVersion":0}}.
// ParseText starts from an unnamed root and does not compare the name it reads with this one.
const std::string CONFIG_ROOT = "config";

namespace Keys = Settings::ConfigData;

// Only the last path component enters the message, so ":/TestPlugin/configs/Missing.json" is
// reported as "Missing.json".
[[noreturn]] void Throw(const QString& fileName, const QString& reason)
{
    const QString message =
        QStringLiteral("Can not read configuration: file \"%1\" %2").arg(QFileInfo(fileName).fileName(), reason);
    boost::throw_exception(AddStack(ConfigLoaderException() << TagDescription(message.toStdString())),
                           BOOST_CURRENT_LOCATION);
}

// The text of the first of the files that opens and holds something. An empty file on disk
// does not hide the resource copy: it is reported and the copy is read.
std::string ReadOptionalFile(std::initializer_list<QString> paths, bool required)
{
    // Kept across all paths: an empty file on disk with no resource copy is reported as "is
    // empty", although the last path tried did not open.
    bool anyOpened = false;
    QString lastTried;
    for (const QString& path : paths)
    {
        VLOG(30) << __PRETTY_FUNCTION__ << ": Reading config from " << path.toStdString() << "...";
        lastTried = path;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        anyOpened = true;
        const QByteArray text = file.readAll();
        if (!text.isEmpty())
            return text.toStdString();
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": configuration file " << path.toStdString() << " is empty";
    }
    if (required)
        Throw(lastTried, anyOpened ? QStringLiteral("is empty") : QStringLiteral("not found"));
    // An empty string can only mean that no document was found, since empty files are never
    // returned above. ParseText relies on this to do nothing.
    return std::string();
}

[[noreturn]] void ThrowJson(const std::string& text)
{
    boost::throw_exception(AddStack(Core::JsonException() << Core::JsonException::TagParseError(text)),
                           BOOST_CURRENT_LOCATION);
}
} // namespace

void BaseConfig::Parse(IParserConfigBase& consumer, const std::string& folder, const std::string& fileName,
                       bool required) const
{
    ParseText(consumer, ReadOptionalFile({LocalPath(fileName), ResourcePath(folder, fileName)}, required));
}

void BaseConfig::ParseEmbedded(IParserConfigBase& consumer, const std::string& folder, const std::string& fileName,
                               bool required) const
{
    ParseText(consumer, ReadOptionalFile({ResourcePath(folder, fileName)}, required));
}

void BaseConfig::ParseText(IParserConfigBase& consumer, const std::string& text) const
{
    if (text.empty())
        return;
    // The braces matter: with parentheses around std::string() this line would declare a function.
    Core::Property root{std::string()};
    ReadDocument(root, text, true);
    const SP<ISerializer> serializer = SerializerProperty::Create(root);
    // A missing version reads as -1, which passes the range check and is then refused by
    // LoadVersion, so such a document is not mistaken for version 0.
    const long long version = serializer->Get(Keys::SCHEMA_VERSION_KEY, -1LL);
    // Readers take the version as an int; one beyond its range is no version any reader knows,
    // and must not wrap onto one (4294967296 onto 0).
    if (version < std::numeric_limits<int>::min() || version > std::numeric_limits<int>::max())
        ThrowJson("Unknown schema version of config");
    LoadVersion(consumer, serializer, static_cast<int>(version));
}

void BaseConfig::Fill(IParserConfigBase& consumer, const std::string& path) const
{
    Core::Property root(CONFIG_ROOT);
    // The serializer works on root itself: what the consumer sets through it is what gets written
    // from root below.
    const SP<ISerializer> serializer = SerializerProperty::Create(root);
    serializer->Set(Keys::SCHEMA_VERSION_KEY, 0LL);
    consumer.FillSerializer(serializer);
    // The file is created only after the consumer has finished, so a consumer that throws leaves
    // an existing file at this path untouched.
    const auto output = Core::DataOutputFile::Create(ioPath(path));
    Core::PropertySerializer::Serialize(root, output, true);
    output->Close();
}

QString BaseConfig::LocalPath(const std::string& fileName) const
{
    ioPath path(fileName);
    if (!path.is_absolute())
        path = App::GetPathToResources() / path;
    path.make_preferred();
    // QString::fromStdString expects UTF-8, hence utf8string rather than the platform's narrow
    // encoding.
    return QString::fromStdString(path.utf8string());
}

QString BaseConfig::ResourcePath(const std::string& folder, const std::string& fileName) const
{
    return QStringLiteral(":/") + QString::fromStdString(folder) + QStringLiteral("/configs/")
           + QString::fromStdString(fileName);
}

void BaseConfig::LoadVersion(IParserConfigBase& consumer, const SP<ISerializer>& root, int version) const
{
    if (version != 0)
        ThrowJson("Unknown schema version of config");
    // The consumer's dynamic type decides the delivery: one that is not grouped gets the whole
    // root and needs no "groups" node.
    auto* grouped = dynamic_cast<IParserConfigGroup*>(&consumer);
    if (!grouped)
    {
        consumer.ParseSerializer(root);
        return;
    }
    if (!root->Exists(Keys::GROUPS))
        ThrowJson("Not all required nodes are found in config");
    const SP<const ISerializerCollection> groups = root->GetCollection(Keys::GROUPS);
    for (std::uint64_t index = 0; index < groups->Count(); ++index)
    {
        const SP<const ISerializer> group = (*groups)[index];
        // Tested before the required nodes, so a disabled group may lack its name or items. A
        // group without the key counts as enabled.
        if (!group->Get(Settings::EffectInfo::KEY_ENABLED, true))
            continue;
        // Checked as each group is reached, not up front: if the third of five groups lacks its
        // items, two have already been delivered.
        if (!group->Exists(Keys::GROUP_ITEM_NAME) || !group->Exists(Keys::ITEMS))
            ThrowJson("Not all required nodes are found in current group");
        ParseGroupImpl(*grouped, group->Get(Keys::GROUP_ITEM_NAME, std::string()), group);
    }
}

void BaseConfig::ParseGroupImpl(IParserConfigGroup&, const std::string&, const SP<const ISerializer>&) const
{
}

void FilterConfig::ParseGroupImpl(IParserConfigGroup& consumer, const std::string& name,
                                  const SP<const ISerializer>& group) const
{
    consumer.ParseGroup(name, group->GetCollection(Keys::ITEMS), group->GetItem(Keys::INTENSITY));
}

} // namespace Korvel::PhotoUtil::Config
