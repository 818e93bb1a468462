/*
 * Tests which product of a family may hold the login entry when several are installed. Each test
 * that builds the logic over a launcher uses an in-memory one instead of the desktop's, seeds or
 * inspects its map directly, and calls the logic with a context made for one product. The priority
 * table is keyed by product name while the launcher is keyed by full id, so the cases also check
 * that the logic matches the two.
 */
#include "Korvel/App/PriorityAutoLauncherLogic.h"
#include "Korvel/App/ProductAppID.h"
#include "Korvel/Util/IAutoLauncher.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using Korvel::App::PriorityAutoLauncherLogic;
using Korvel::App::ProductAppID;

namespace
{
class MemoryLauncher : public Korvel::Util::IAutoLauncher
{
public:
    // Public so that a test can seed rival entries before the call and compare the ids left after
    // it.
    std::map<QString, QStringList> entries; // id -> executable and arguments

    bool Add(const QString& appId, const QString& executable, const QStringList& arguments) override
    {
        // Adding the same id again replaces its entry. The executable is element 0 and the
        // arguments follow in their order.
        entries[appId] = QStringList{executable} + arguments;
        return true;
    }
    bool Remove(const QString& appId) override
    {
        // Erasing an absent id does nothing and still counts as success, as the desktop launcher's
        // own test expects of a second removal.
        entries.erase(appId);
        return true;
    }
    bool IsRegistered(const QString& appId) const override { return entries.count(appId) != 0; }
};

// The greater number wins: pellora (2) keeps lumetra (0) out, while vistrel (1) displaces lumetra.
const std::map<QString, int> PRIORITY = {{"pellora", 2}, {"vistrel", 1}, {"lumetra", 0}};

PriorityAutoLauncherLogic::Context ContextOf(const QString& product)
{
    return {ProductAppID("korvel", product, Korvel::Core::Version(1, 0, 0), "com.korvel." + product),
            "/usr/bin/" + product,
            {"--hideAppToTrayOnStart=true"}};
}

std::set<QString> Ids(const MemoryLauncher& launcher)
{
    std::set<QString> ids;
    for (const auto& entry : launcher.entries)
        ids.insert(entry.first);
    return ids;
}

struct PriorityCase
{
    // Becomes part of the generated test name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    QString product;
    std::set<QString> before;
    bool added;
    std::set<QString> after;
};

class PriorityTest : public ::testing::TestWithParam<PriorityCase>
{
};
}

TEST(ProductAppIDTest, IdIsTheAutoLaunchIdOrMadeOfOrganisationAndProduct)
{
    const ProductAppID given("korvel", "lumetra", Korvel::Core::Version(1, 2), "com.korvel.lumetra");
    EXPECT_EQ(given.GetId(), "com.korvel.lumetra");
    // The family id comes out in lower case: "Pellora" gives "com.korvel.pellora".
    EXPECT_EQ(given.GetFamilyId("Pellora"), "com.korvel.pellora");

    // With an empty auto-launch id, the id is built from the lower-cased organisation and product.
    const ProductAppID made("Korvel", "Lumetra", Korvel::Core::Version(1, 2), "");
    EXPECT_EQ(made.GetId(), "com.korvel.lumetra");
    EXPECT_EQ(made.GetFamilyId("vistrel"), "com.korvel.vistrel");
}

TEST_P(PriorityTest, GreaterPriorityKeepsTheLoginEntry)
{
    const PriorityCase& c = GetParam();
    auto launcher = std::make_shared<MemoryLauncher>();
    // The executable is a placeholder, since only the ids are compared afterwards.
    for (const QString& id : c.before)
        launcher->entries[id] = QStringList{"/usr/bin/other"};
    PriorityAutoLauncherLogic logic(launcher, ContextOf(c.product), PRIORITY);

    EXPECT_EQ(logic.AddToStartup(), c.added);
    EXPECT_EQ(Ids(*launcher), c.after);
    // The product's own entry is expected if it was just added or had been seeded under its own
    // id.
    EXPECT_EQ(logic.IsInStartup(), c.added || c.before.count("com.korvel." + c.product));
}

// StrangerKept shows that an id outside the family neither blocks the product nor gets removed.
INSTANTIATE_TEST_SUITE_P(
    Family, PriorityTest,
    ::testing::Values(PriorityCase{"Alone", "lumetra", {}, true, {"com.korvel.lumetra"}},
                      PriorityCase{"BelowPellora", "lumetra", {"com.korvel.pellora"}, false, {"com.korvel.pellora"}},
                      PriorityCase{"AboveLumetra", "vistrel", {"com.korvel.lumetra"}, true, {"com.korvel.vistrel"}},
                      PriorityCase{"StrangerKept", "lumetra", {"org.other.app"}, true,
                                   {"com.korvel.lumetra", "org.other.app"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PriorityAutoLauncherLogicTest, WritesTheContextAndRemovesOwnEntry)
{
    auto launcher = std::make_shared<MemoryLauncher>();
    PriorityAutoLauncherLogic logic(launcher, ContextOf("lumetra"), PRIORITY);
    ASSERT_TRUE(logic.AddToStartup());
    EXPECT_EQ(launcher->entries["com.korvel.lumetra"],
              (QStringList{"/usr/bin/lumetra", "--hideAppToTrayOnStart=true"}));
    EXPECT_TRUE(logic.RemoveFromStartup());
    EXPECT_FALSE(logic.IsInStartup());
}

TEST(PriorityAutoLauncherLogicTest, NullLauncherThrows)
{
    try
    {
        PriorityAutoLauncherLogic logic(nullptr, ContextOf("lumetra"), PRIORITY);
        // Reached only if the constructor accepts null; the exception must come from construction,
        // before any other call.
        FAIL() << "no exception";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ(error.what(), "NotNull can not initialized by null");
    }
}
