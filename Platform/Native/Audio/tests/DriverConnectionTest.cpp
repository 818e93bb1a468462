// The production driver connection finds no driver, and the process-wide slot can be swapped.

#include "Native/DriverConnection.h"

#include <gtest/gtest.h>

using namespace Native;

TEST(DriverConnectionTest, ProductionConnectionFindsNoServiceAndRefusesEverything)
{
    SetDriverConnection(nullptr);
    const std::shared_ptr<IDriverConnection> connection = DriverConnection();
    ASSERT_TRUE(std::dynamic_pointer_cast<NullDriverConnection>(connection));

    io_iterator_t iterator = 77;
    EXPECT_EQ(connection->MatchService("com.lumetra.driver", &iterator), kIOReturnSuccess);
    EXPECT_EQ(connection->IteratorNext(iterator), 0u);

    io_connect_t handle = 5;
    EXPECT_NE(connection->Open(1, connection->CurrentTask(), 0, &handle), kIOReturnSuccess);
    EXPECT_EQ(handle, 0u);
    EXPECT_EQ(connection->AllocateNotificationPort(), 0u);
    std::uint64_t address = 1;
    std::uint64_t size = 1;
    std::shared_ptr<IDataQueue> queue;
    EXPECT_NE(connection->MapMemory(0, 0, 1, &address, &size, &queue, kIOMapAnywhere), kIOReturnSuccess);
    EXPECT_FALSE(queue);
}

TEST(DriverConnectionTest, InstalledConnectionIsSharedUntilReset)
{
    auto installed = std::make_shared<NullDriverConnection>();
    SetDriverConnection(installed);
    EXPECT_EQ(DriverConnection(), installed);
    SetDriverConnection(nullptr);
    EXPECT_NE(DriverConnection(), installed);
    EXPECT_EQ(DriverConnection(), DriverConnection());
}

TEST(DriverConnectionTest, ResultCodesKeepTheDriverValues)
{
    EXPECT_EQ(static_cast<std::uint32_t>(kIOReturnError), 0xE00002BCu);
    EXPECT_EQ(static_cast<std::uint32_t>(kIOReturnTimeout), 0xE00002D6u);
    EXPECT_EQ(static_cast<std::uint32_t>(kIOReturnPortExists), 0xE00002DDu);
    EXPECT_EQ(static_cast<std::uint32_t>(kIOReturnNotFound), 0xE00002F0u);
    EXPECT_EQ(static_cast<std::uint32_t>(kIOReturnInvalid), 0xE0000001u);
}
