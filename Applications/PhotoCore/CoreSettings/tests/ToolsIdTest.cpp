/*
 * Checks the tool identifier type against a table of expected names and flags, then checks the
 * error code carried by a photo-core exception. Each table row goes through the static name
 * lookups and through a write to a property tree followed by a read into a second object. The
 * other tool tests cover what the table cannot: unknown names, numbers outside the enumeration,
 * and a preserve flag that differs from the tool's default.
 */
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ToolsId.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <Korvel/Core/Property.h>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;
using namespace Korvel::PhotoCore;

struct ToolRow
{
    int value;
    const char* name;
    bool preserved;
};

// Every tool of the enumeration with its stored name and default preserve flag.
const ToolRow kTools[] = {
    {-1, "NONE", true},
    {0, "ADJUST", true},
    {1, "EFFECTS", true},
    {2, "ROTATE", true},
    {3, "CROP", true},
    {4, "COPYPASTE", true},
    {5, "RESIZE", true},
    {6, "OBJECT_ERASE", true},
    {7, "BACKGROUND_ERASE", true},
    {8, "TEXT", true},
    {9, "DENOISE", true},
    {10, "NOIR", true},
    {11, "SHAPE_ARROW", true},
    {12, "SHAPE_LINE", true},
    {13, "SHAPE_MARKER", true},
    {14, "SHAPE_FRAME", true},
    {15, "TILTSHIFT_BIGAIM", false},
    {16, "TILTSHIFT_SMALLAIM", false},
    {17, "TILTSHIFT_HORIZONTAL", false},
    {18, "TILTSHIFT_VERTICAL", false},
    {19, "TILTSHIFT_CUSTOM", false},
    {20, "TEST_EFFECT", true},
    {21, "RETOUCH", true},
    {22, "BRUSH", true},
    {23, "STUB", true},
};

TEST(ToolsId, EveryToolHasItsNameAndFlagAndReadsBack)
{
    for (const ToolRow& row : kTools)
    {
        // All rows share the same assertion lines, so the trace puts the row's name into a failure
        // message.
        SCOPED_TRACE(row.name);
        const auto value = static_cast<IToolsId::Value>(row.value);
        EXPECT_EQ(IToolsId::GetToolName(value), row.name);
        EXPECT_EQ(IToolsId::GetToolID(row.name), value);
        EXPECT_EQ(ToolsId(value).GetPreserveToolIdOnUndo(), row.preserved);

        Core::Property root("root");
        ToolsId(value).Serialize(PhotoUtil::SerializerProperty::Create(root));
        EXPECT_EQ(root["ToolName"].GetString(), row.name);
        // Starting from STUB means a read that changed nothing would fail for every row but STUB's
        // own. For TILTSHIFT_CUSTOM the flag must also turn from true to false.
        ToolsId read(IToolsId::STUB);
        read.Deserialize(PhotoUtil::SerializerProperty::Create(root));
        EXPECT_EQ(read.GetCurrentToolID(), value);
        EXPECT_EQ(read.GetPreserveToolIdOnUndo(), row.preserved);
    }
    EXPECT_EQ(SerializeNames::ToolsName::SHAPE_ARROW, "SHAPE_ARROW");
}

TEST(ToolsId, UnknownNamesReadAsNoneAndValuesOutsideTheTableAreStoredAsNone)
{
    // The lookup is exact: lower case, an empty name and a trailing space each give NONE instead
    // of an error.
    EXPECT_EQ(IToolsId::GetToolID("shape_arrow"), IToolsId::NONE);
    EXPECT_EQ(IToolsId::GetToolID(""), IToolsId::NONE);
    EXPECT_EQ(IToolsId::GetToolID("SHAPE_ARROW "), IToolsId::NONE);

    // 24 is the first number past STUB (23) and -2 the first below NONE (-1), so both ends of the
    // range are tested.
    for (int outside : {24, 1000, -2})
    {
        const auto value = static_cast<IToolsId::Value>(outside);
        EXPECT_EQ(IToolsId::GetToolName(value), "NONE");
        Core::Property root("root");
        ToolsId(value).Serialize(PhotoUtil::SerializerProperty::Create(root));
        // TEXT is a valid tool other than NONE, so the NONE expected below has to come from the
        // stored data.
        ToolsId read(IToolsId::TEXT);
        read.Deserialize(PhotoUtil::SerializerProperty::Create(root));
        EXPECT_EQ(read.GetCurrentToolID(), IToolsId::NONE);
    }
}

TEST(ToolsId, FlagFollowsTheToolWhenSetAndIsTakenAsStoredWhenRead)
{
    ToolsId tools(IToolsId::TEXT);
    tools.SetPreserveToolIdOnUndo(false);
    // Choosing a tool replaces the flag set by hand: false becomes true, the default of
    // SHAPE_LINE.
    tools.SetCurrentTool(IToolsId::SHAPE_LINE);
    EXPECT_TRUE(tools.GetPreserveToolIdOnUndo());
    tools.SetCurrentTool(ToolsId(IToolsId::TILTSHIFT_CUSTOM));
    EXPECT_EQ(tools.GetCurrentToolID(), IToolsId::TILTSHIFT_CUSTOM);
    EXPECT_FALSE(tools.GetPreserveToolIdOnUndo());

    Core::Property stored("root");
    stored.SetChildT("ToolName", std::string("SHAPE_FRAME"));
    // The table gives SHAPE_FRAME the flag true, so storing false shows that reading does not
    // derive the flag from the tool.
    stored.SetChildT("PreserveToolId", false);
    tools.Deserialize(PhotoUtil::SerializerProperty::Create(stored));
    EXPECT_EQ(tools.GetCurrentToolID(), IToolsId::SHAPE_FRAME);
    EXPECT_FALSE(tools.GetPreserveToolIdOnUndo());

    // With nothing stored the tool becomes NONE, yet the flag is false although NONE's default is
    // true.
    Core::Property empty("root");
    tools.Deserialize(PhotoUtil::SerializerProperty::Create(empty));
    EXPECT_EQ(tools.GetCurrentToolID(), IToolsId::NONE);
    EXPECT_FALSE(tools.GetPreserveToolIdOnUndo());
}

TEST(PhotoCoreException, CarriesDescriptionAndOptionalCode)
{
    try
    {
        boost::throw_exception(AddStack(PhotoCoreException("broken")
                                        << TagPhotoCoreErrorCode(static_cast<PhotoCoreError>(4))),
                               BOOST_CURRENT_LOCATION);
    }
    catch (const Korvel::Exception& e)
    {
        EXPECT_STREQ(e.what(), "broken");
        const auto* code = boost::get_error_info<TagPhotoCoreErrorCode>(e);
        // A missing tag gives a null pointer, so the test must stop here before the next line
        // dereferences it.
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(static_cast<int>(*code), 4);
    }
}
}
