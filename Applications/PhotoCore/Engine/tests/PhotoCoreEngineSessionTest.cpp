// Sessions: a saved edit resumed by a later engine over the same folder and id with its brush and
// painter, documents that cannot be resumed, and session ids that would leave the folder.

#include "EngineTestSupport.h"

#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/SettingsBrush.h>
#include <Korvel/PhotoCore/SettingsPainterSelection.h>

#include <Korvel/Core/DataOutputFile.h>
#include <Korvel/Core/PropertySerializer.h>

#include <fstream>
#include <sstream>

using namespace EngineTest;

namespace
{
using AddSettings = TestEffectSettings<301, 0>;
using DoubleSettings = TestEffectSettings<302, 0>;

// Works in place on plane 0 and keeps only the low eight bits, so a byte of 100 becomes 200 and
// one of 200 becomes 144.
struct Double
{
    static void Run(FramePtr& frame)
    {
        auto plane = frame->GetPlane(0);
        for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
            for (std::uint32_t x = 0; x < plane.GetRowWidth(); ++x)
                plane.GetRow(y)[x] = static_cast<std::uint8_t>(plane.GetRow(y)[x] * 2);
    }
};

class PicCoreEngineSession : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // SetUp runs before each test, but the initializer of a function-local static runs once
        // per process, so the effects are registered a single time. The ids 301 and 302 have to
        // match those of the settings aliases above, because the class id is what ties a settings
        // object to its effect.
        static const bool registered = [] {
            Registry().RegisterOneInputVideoEffect(TestProcSettings<301>::CLASS_ID, "ADD",
                                                   &OneInputTestEffect<AddToBytes<1>>::Create, 0);
            Registry().RegisterOneInputVideoEffect(TestProcSettings<302>::CLASS_ID, "DOUBLE",
                                                   &OneInputTestEffect<Double>::Create, 0);
            return true;
        }();
        (void)registered;
    }

    // Creates an engine over the fixture's folder. Whether the session is new or resumed depends
    // on what that folder already holds for the id, so the same call serves both the first opening
    // and the later one. The given picture shows up only if nothing is resumed.
    void OpenSession(const std::string& id, const FramePtr& picture, const std::string& version = "1.0")
    {
        IPhotoCore::Initializer init;
        init.versionNumber = version;
        init.sessionId = id;
        init.temporaryDir = folder.Path();
        init.frame = picture;
        // The counter belongs to the fixture and not to the lambda, so a second engine over the
        // same folder goes on from the last number and is not given a swap name that the first one
        // already got.
        init.nameGenerator = [this] { return "swap" + std::to_string(++swapNames); };
        engine = IPhotoCore::Create(init);
        KeepCoreFormats(*engine);
    }

    // An edited session saved and closed: two steps and one user-interface setting.
    void SaveEditedSession(const FramePtr& picture)
    {
        OpenSession("s1", picture);
        // The first step mirrors left to right and the second top to bottom. Together they give a
        // half turn, which neither step gives alone, so a resumed picture shows whether both were
        // kept.
        engine->ApplyEffect(Step({FlipSettings::Create(Proc::SettingsEffectFlip(false, true))}), {});
        engine->ApplyEffect(Step({FlipSettings::Create(Proc::SettingsEffectFlip(true, false))}), {});
        engine->SaveSession();
        // A later save replaces the document.
        engine->GetSerializeEngine()->Set("zoom", std::string("150"));
        engine->SaveSession();
        // The engine has to be gone before a test rewrites the document or opens the same id
        // again, so that two engines do not work on one session.
        engine.reset();
    }

    // Returns the whole text of the saved session, or an empty string if the file cannot be
    // opened. The folder path is joined to the name without a separator, so it has to end in one.
    std::string Document() const
    {
        std::ifstream in(folder.Path() + "s1.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The temporary stream truncates the old file and is flushed and closed at the end of the
    // statement, so the new text is on disk before the next engine is created.
    void ReplaceDocument(const std::string& text) const { std::ofstream(folder.Path() + "s1.json") << text; }

    int swapNames = 0;
};
}

TEST_F(PicCoreEngineSession, ASavedSessionResumesWithItsStepsAndUndoesToTheOriginal)
{
    const FramePtr picture = Picture();
    SaveEditedSession(picture);

    // A picture of another size is offered on purpose: if the session were started anew, the step
    // index and the pixels below would give it away.
    OpenSession("s1", Picture(PIX_FMT_RGB24, 4, 4));

    EXPECT_EQ(engine->GetCurrentIndex(), 2u);
    const FramePtr current = engine->GetVideo();
    const auto info = picture->GetFrameInfo();
    // Checks the half turn on byte 1 of each pixel: the pixel at (0, 0) must equal the saved
    // picture's pixel at (width - 1, height - 1).
    for (std::uint32_t y = 0; y < info.height; ++y)
        for (std::uint32_t x = 0; x < info.width; ++x)
            ASSERT_EQ(ByteAt(current, x, y, 1), ByteAt(picture, info.width - 1 - x, info.height - 1 - y, 1));
    EXPECT_EQ(engine->GetSerializeEngine()->Get("zoom", std::string()), "150");
    // One undo for each stored flip. After the second, no undo may be left, which shows that the
    // resumed history begins at the original picture.
    engine->Undo();
    engine->Undo();
    EXPECT_EQ(Pixels(engine->GetVideo()), Pixels(picture));
    EXPECT_FALSE(engine->IsUndoEnabled());
}

TEST_F(PicCoreEngineSession, AResumedSessionPaintsWithItsBrushAndPainter)
{
    OpenSession("s1", Picture(PIX_FMT_RGB24, 16, 12));
    SettingsBrush brush;
    brush.index = BrushIndex::INDEX_SELECT_FOREGROUND;
    brush.size = 5;
    brush.smooth = 30;
    engine->SetBrush(brush);
    engine->PaintInit(new SettingsPainterSelBrush, nullptr);
    engine->SaveSession();
    engine.reset();
    EXPECT_NE(Document().find("\"BrushSettings\""), std::string::npos);
    EXPECT_NE(Document().find("\"PainterSettings\""), std::string::npos);

    // The stroke below starts at (8, 6), which lies outside this 4 by 4 picture but inside the
    // saved one of 16 by 12, so painting also depends on the saved picture being back.
    OpenSession("s1", Picture(PIX_FMT_RGB24, 4, 4));
    const auto resumed = engine->GetBrushSettings();
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->index, BrushIndex::INDEX_SELECT_FOREGROUND);
    EXPECT_EQ(resumed->size, 5u);
    EXPECT_EQ(resumed->smooth, 30u);
    ASSERT_TRUE(engine->GetBrush());
    // The next stroke starts without a new PaintInit, with the selection brush it was left with.
    engine->PaintStart(8, 6);
    ASSERT_TRUE(engine->PaintStop(IPhotoCoreDrawerPainter::MAX_POS, IPhotoCoreDrawerPainter::MAX_POS, false));
    const FramePtr mask = engine->GetMask();
    ASSERT_TRUE(mask);
    // The mask holds the brush index where the stroke went and 0 elsewhere. The corner (0, 0) is
    // 10 pixels away from (8, 6), out of reach of a brush of size 5.
    EXPECT_EQ(ByteAt(mask, 8, 6), BrushIndex::INDEX_SELECT_FOREGROUND);
    EXPECT_EQ(ByteAt(mask, 0, 0), 0);
}

TEST_F(PicCoreEngineSession, AnEmptyPainterAndNoBrushAreLeftOutAndAnUnknownPainterStartsAfresh)
{
    OpenSession("s1", Picture(PIX_FMT_RGB24, 16, 12));
    engine->PaintInit(new SettingsPainter, nullptr);
    engine->SaveSession();
    // Neither key may appear in the document at all; an entry with empty contents would fail here
    // too.
    EXPECT_EQ(Document().find("\"BrushSettings\""), std::string::npos);
    EXPECT_EQ(Document().find("\"PainterSettings\""), std::string::npos) << "an empty painter is not kept";

    engine->PaintInit(new SettingsPainterSelBrush, nullptr);
    engine->SaveSession();
    engine.reset();
    std::string text = Document();
    const std::string painter = "\"" + SettingsPainterSelBrush::CLASS_ID + "\"";
    // The search begins at the painter section so that the same class id elsewhere in the text is
    // not hit. If the section is missing, the inner search gives npos, the outer one then finds
    // nothing, and the assertion below stops the test.
    const auto at = text.find(painter, text.find("\"PainterSettings\""));
    ASSERT_NE(at, std::string::npos);
    ReplaceDocument(text.replace(at, painter.size(), "\"typePaintNoSuchPainter\""));

    const FramePtr fresh = Picture(PIX_FMT_RGB24, 4, 4);
    OpenSession("s1", fresh);
    EXPECT_EQ(Pixels(engine->GetVideo()), Pixels(fresh)) << "a painter class nobody knows starts a new session";
    const auto resumed = engine->GetPaintSettings();
    // Either outcome is accepted, no painter settings or those of another class, as long as the
    // saved selection brush did not come through.
    EXPECT_TRUE(!resumed || resumed->GetClassId() != SettingsPainterSelBrush::CLASS_ID);
}

TEST_F(PicCoreEngineSession, DocumentsThatCannotBeResumedAndOnesThatCan)
{
    // Each case rewrites a freshly saved document and says what the next engine makes of it: index
    // 0 stands for a new session, index 2 for a resumed one with both flips.
    struct Case
    {
        const char* name;
        std::function<std::string(std::string)> change;
        std::string version;
        Index expectedIndex;
        std::string expectedZoom;
    };
    // Replaces the first occurrence only. If the text to replace is missing, the document stays as
    // saved and resumes in full, so the case fails on its expected index or zoom instead of
    // passing unnoticed.
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // A different version number alone does not prevent resuming, and a document without its
    // user-interface part still gives back its steps, only without the zoom.
    const std::vector<Case> cases{
        {"another root", [&](std::string t) { return replaced(t, "PhotoCoreDump", "SomethingElse"); }, "1.0", 0, ""},
        {"not a document", [](std::string) { return std::string("{ not json"); }, "1.0", 0, ""},
        {"another version", [](std::string t) { return t; }, "2.0", 2, "150"},
        {"no user-interface settings", [&](std::string t) { return replaced(t, "UISettings", "Ignored"); }, "1.0", 2, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this, saving would first resume the previous case's document and add two more
        // flips to it, giving an index of 4 instead of 2.
        std::filesystem::remove(folder.Path() + "s1.json");
        SaveEditedSession(Picture());
        ReplaceDocument(c.change(Document()));

        const FramePtr fresh = Picture(PIX_FMT_RGB24, 4, 4);
        OpenSession("s1", fresh, c.version);

        EXPECT_EQ(engine->GetCurrentIndex(), c.expectedIndex);
        if (c.expectedIndex == 0)
        {
            EXPECT_EQ(Pixels(engine->GetVideo()), Pixels(fresh)) << "a new session from the given picture";
        }
        // The empty default is what comes back when the setting is absent, so an expected empty
        // string means that no zoom was restored.
        EXPECT_EQ(engine->GetSerializeEngine()->Get("zoom", std::string()), c.expectedZoom);
        engine.reset();
    }
}

TEST_F(PicCoreEngineSession, ASessionIdThatWouldLeaveTheFolderIsRefused)
{
    // The path ends in a separator, so parent_path only strips that: "/tmp/x/" gives "/tmp/x", the
    // session folder itself. The folder above it is base.parent_path().
    const std::filesystem::path base = std::filesystem::path(folder.Path()).parent_path();
    // Built from the test folder's own name, so that a file found in the directory above can be
    // told from files of other runs.
    const std::string unique = "escaped-" + base.filename().string();
    // The subfolder has to exist; otherwise writing to "sub/..." would fail for want of a
    // directory and the test would prove nothing about the id.
    std::filesystem::create_directory(base / "sub");
    for (const std::string& id : {"../" + unique, "sub/" + unique, std::string("..")})
    {
        SCOPED_TRACE(id);
        OpenSession(id, Picture());
        engine->ApplyEffect(Step({new AddSettings}), {});
        engine->SaveSession();
        engine.reset();
        EXPECT_FALSE(std::filesystem::exists(base.parent_path() / (unique + ".json")));
        EXPECT_FALSE(std::filesystem::exists(base / "sub" / (unique + ".json")));
        // This is the name that the id ".." would give once ".json" is appended.
        EXPECT_FALSE(std::filesystem::exists(base / "...json"));
        // The file would lie outside the test folder, so it is removed here in case the check
        // above failed.
        std::filesystem::remove(base.parent_path() / (unique + ".json"));
    }
}

TEST_F(PicCoreEngineSession, ADocumentThatFailsHalfWayLeavesNothingOfItInTheNewSession)
{
    // Both engines are created from this one initializer. Only the file path is changed in
    // between, so it tells whose data the second engine holds.
    IPhotoCore::Initializer init;
    init.versionNumber = "1.0";
    init.sessionId = "s1";
    init.temporaryDir = folder.Path();
    init.frame = Picture();
    init.filePath = "/pictures/old.jpg";
    init.nameGenerator = [this] { return "swap" + std::to_string(++swapNames); };
    engine = IPhotoCore::Create(init);
    engine->ApplyEffect(Step({FlipSettings::Create(Proc::SettingsEffectFlip(false, true))}), {});
    engine->SaveSession();
    engine.reset();
    // The save settings are read as far as their thumbnail flag, which is no flag.
    std::string text = Document();
    const auto key = text.find("\"FormatSaveSaveThumbnail\"");
    ASSERT_NE(key, std::string::npos);
    // The value runs from just after the colon to the next comma or closing brace. That whole
    // range is replaced by a string, which leaves the document well formed but with the wrong type
    // of value in this one place.
    const auto value = text.find(':', key) + 1;
    const auto end = text.find_first_of(",}", value);
    ReplaceDocument(text.replace(value, end - value, "\"maybe\""));

    init.filePath = "/pictures/new.jpg";
    engine = IPhotoCore::Create(init);

    EXPECT_EQ(engine->GetCurrentIndex(), 0u) << "a new session";
    // The old path here would mean that parts read before the failure had stayed in the new
    // session. A missing key also fails the test, because at() throws.
    EXPECT_EQ(engine->GetTrackerEngine().GetProgramErrorParams().at("FILE_NAME"), "/pictures/new.jpg");
}
