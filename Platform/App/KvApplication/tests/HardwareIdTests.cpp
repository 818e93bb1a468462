#include "Korvel/App/HardwareIdSource.h"
#include "Korvel/App/MemorySettingsManager.h"
#include "Lumetra/Testing/TestEnvironment.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;

const char MACHINE_ID[] = "0123456789abcdef0123456789abcdef";

QString WriteFile(const QString& name, const QByteArray& text)
{
    const QString path = QString::fromStdString(Lumetra::Testing::TemporaryHome()) + "/" + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    return path;
}

bool IsHexDigest(const std::string& id)
{
    return QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(QString::fromStdString(id)).hasMatch();
}

TEST(HardwareId, DerivedFromTheMachineIdWithoutRevealingIt)
{
    auto store = std::make_shared<App::MemorySettingsManager>();
    const QString machineId = WriteFile("machine-id", QByteArray(MACHINE_ID) + "\n");
    const QString otherId = WriteFile("other-machine-id", "fedcba9876543210fedcba9876543210\n");

    const std::string id = App::HardwareIdSource(store, {machineId}).GetHardwareID();
    EXPECT_TRUE(IsHexDigest(id)) << id;
    EXPECT_EQ(id.find(MACHINE_ID), std::string::npos);
    EXPECT_EQ(App::HardwareIdSource(store, {machineId}).GetHardwareID(), id) << "stable across runs";
    EXPECT_NE(App::HardwareIdSource(store, {otherId}).GetHardwareID(), id);
    EXPECT_FALSE(store->Contains(App::HardwareIdSource::STORE_KEY)) << "nothing stored while a machine id exists";
}

// Missing, empty or malformed machine-id files: the next file is tried, then a random key kept in
// the product store, so the identifier still survives a restart of the same profile.
TEST(HardwareId, WithoutAUsableMachineIdARandomKeyOfTheProfileIsKept)
{
    const QString missing = QString::fromStdString(Lumetra::Testing::TemporaryHome()) + "/no-such-file";
    const QString empty = WriteFile("empty-machine-id", "");
    const QString malformed = WriteFile("bad-machine-id", "uninitialized\n");
    const QString good = WriteFile("good-machine-id", QByteArray(MACHINE_ID) + "\n");

    auto store = std::make_shared<App::MemorySettingsManager>();
    EXPECT_EQ(App::HardwareIdSource(store, {missing, empty, good}).GetHardwareID(),
              App::HardwareIdSource(store, {good}).GetHardwareID());

    const std::string fallback = App::HardwareIdSource(store, {missing, empty, malformed}).GetHardwareID();
    EXPECT_TRUE(IsHexDigest(fallback)) << fallback;
    EXPECT_TRUE(store->Contains(App::HardwareIdSource::STORE_KEY));
    EXPECT_EQ(App::HardwareIdSource(store, {missing}).GetHardwareID(), fallback);
    EXPECT_NE(App::HardwareIdSource(std::make_shared<App::MemorySettingsManager>(), {missing}).GetHardwareID(),
              fallback);
}
}
