/*
 * Exercises tool settings that are kept as a JSON document under one key of a settings store.
 * Constructing a ToolSettingsWrapper reads the store into a shared ToolSettings; Save() and the
 * wrapper's destruction write it back when the bytes would differ. The tests therefore control the
 * lifetime of the wrapper with inner scopes or reset() and count writes in an in-memory store.
 * Others seed that store with edited documents, or use ToolSettings alone to check observer calls
 * and the exchange of values with shapes.
 */
#include <ScreenPainting/ToolSettingsWrapper.h>

#include <Korvel/App/MemorySettingsManager.h>
#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/Testing/LogCapture.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

using namespace Korvel::Rv::Service::ScreenPainting;
using Korvel::Testing::LogCapture;
namespace PhotoCore = Korvel::PhotoCore;

namespace
{
const std::string KEY = "Rv/ScreenPainting/tool_settings";

// A memory store that counts the writes of the tool-settings key and can be told to fail them.
class CountingStore : public Korvel::App::MemorySettingsManager
{
public:
    // The failure is raised before the counter and the base call, so a failed write is neither
    // counted nor stored. Other keys pass straight through and do not disturb the count.
    void SetByteArray(const std::string& key, const std::vector<std::uint8_t>& value) override
    {
        if (key == KEY)
        {
            if (failWrites)
                throw std::runtime_error("disk full");
            ++writes;
        }
        MemorySettingsManager::SetByteArray(key, value);
    }

    // Gives an empty array when the key has no value yet, because the fallback passed to
    // GetByteArray is empty.
    QByteArray Stored() const
    {
        const auto bytes = GetByteArray(KEY, {});
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
    }
    // Calls the base class directly, so seeding a document leaves writes at 0 and works even while
    // failWrites is set.
    void Store(const QByteArray& bytes) { MemorySettingsManager::SetByteArray(KEY, {bytes.begin(), bytes.end()}); }

    int writes = 0;
    bool failWrites = false;
};

class CountingObserver : public IToolSettingsObserver
{
public:
    void OnToolSettingsChanged() override { ++calls; }
    int calls = 0;
};

// Members are destroyed in reverse order, so the wrapper, whose destruction may write the
// settings, goes before this struct releases them. Keep settings declared first.
struct Loaded
{
    std::shared_ptr<ToolSettings> settings = std::make_shared<ToolSettings>();
    std::unique_ptr<ToolSettingsWrapper> wrapper;
};

// The settings start at their defaults and are filled by the wrapper's constructor, so they can be
// checked as soon as this returns. The caller has to keep the result: dropping it ends the wrapper
// and may trigger a write.
Loaded Load(const std::shared_ptr<CountingStore>& store)
{
    Loaded loaded;
    loaded.wrapper = std::make_unique<ToolSettingsWrapper>(store, loaded.settings);
    return loaded;
}

// A stored document written by this code from the defaults, with one change to its properties.
QByteArray DefaultsDocumentWith(const std::function<void(QJsonObject&)>& edit, int schema = 1)
{
    auto store = std::make_shared<CountingStore>();
    // The returned temporary dies at the end of this statement, so the document is in the store
    // before the next line reads it.
    Load(store); // writes the defaults when it goes
    QJsonObject root = QJsonDocument::fromJson(store->Stored()).object();
    QJsonObject toolSettings = root["toolSettings"].toObject();
    QJsonObject properties = toolSettings["properties"].toObject();
    edit(properties);
    // toObject() returns copies, so an edit reaches the document only when both levels are put
    // back, the inner one first.
    toolSettings["properties"] = properties;
    toolSettings["schemaVersion"] = schema;
    root["toolSettings"] = toolSettings;
    return QJsonDocument(root).toJson();
}

void ExpectDefaults(const ToolSettings& s)
{
    EXPECT_EQ(s.GetColor(), QColor(Qt::red));
    EXPECT_EQ(s.GetOutlineColor(), QColor(Qt::black));
    EXPECT_EQ(s.GetOpacity(), 255);
    EXPECT_EQ(s.GetLineThickness(), 5u);
    EXPECT_DOUBLE_EQ(s.GetLineOutlineThickness(), 0.1);
    EXPECT_EQ(s.GetLineStyle(), 0);
    EXPECT_EQ(s.GetTextOutlineSize(), 0.0);
    EXPECT_EQ(s.GetTextBorderColor(), QColor(Qt::black));
    EXPECT_EQ(s.GetTextBorderOpacity(), 255);
    EXPECT_EQ(s.GetTextBorderSize(), 0.0);
    EXPECT_EQ(s.GetTextBackgroundOpacity(), 0);
    EXPECT_EQ(s.GetTextBackgroundColor(), QColor(Qt::black));
    EXPECT_EQ(s.GetTextAlignment(), 1);
    EXPECT_EQ(s.GetTextFontName(), "");
    EXPECT_EQ(s.GetTextFontSize(), 36);
    EXPECT_EQ(s.GetTextFontEffects(), 0);
}

// Gives all sixteen properties a value different from the one in ExpectDefaults, so a property
// lost on the way through the store shows up as its default.
void SetNonDefaults(ToolSettings& s)
{
    s.SetColor(QColor("#12ab34"));
    s.SetOutlineColor(QColor("#fedcba"));
    s.SetOpacity(77);
    s.SetLineThickness(12);
    // 0.375, like 1.25 and 2.5 below, has an exact binary form, so plain equality can be used
    // after the trip through JSON text.
    s.SetLineOutlineThickness(0.375);
    s.SetLineStyle(3);
    s.SetTextOutlineSize(1.25);
    s.SetTextBorderColor(QColor("#010203"));
    s.SetTextBorderOpacity(9);
    s.SetTextBorderSize(2.5);
    s.SetTextBackgroundOpacity(200);
    s.SetTextBackgroundColor(QColor("#a0b0c0"));
    s.SetTextAlignment(2);
    // The two escaped bytes are one non-ASCII letter in UTF-8; they check that the name survives
    // encoding and decoding.
    s.SetTextFontName("Noto Sans \xc3\xa9");
    s.SetTextFontSize(48);
    s.SetTextFontEffects(5);
}
} // namespace

TEST(ScreenPaintingToolSettings, AFreshStoreGivesTheDefaultsAndSaysTheDataIsEmpty)
{
    LogCapture log;
    auto store = std::make_shared<CountingStore>();
    const Loaded loaded = Load(store);
    ExpectDefaults(*loaded.settings);
    EXPECT_EQ(log.Count("Data is empty for ToolSettings"), 1);
}

TEST(ScreenPaintingToolSettings, ValuesComeBackExactlyAndAnUnchangedRunWritesNothing)
{
    auto store = std::make_shared<CountingStore>();
    {
        Loaded first = Load(store);
        SetNonDefaults(*first.settings);
        first.settings->SetColor(QColor(0x12, 0xab, 0x34, 100)); // alpha is not kept
    }
    // The write comes from the destruction of the wrapper at the end of the scope above; Save() is
    // not called here.
    ASSERT_EQ(store->writes, 1);
    const QByteArray written = store->Stored();
    {
        Loaded second = Load(store);
        ToolSettings expected;
        SetNonDefaults(expected);
        const ToolSettings& s = *second.settings;
        EXPECT_EQ(s.GetColor(), expected.GetColor());
        // The colour was saved with alpha 100 but stored as #12ab34, which has no alpha part, so
        // it returns fully opaque.
        EXPECT_EQ(s.GetColor().alpha(), 255);
        EXPECT_EQ(s.GetOutlineColor(), expected.GetOutlineColor());
        EXPECT_EQ(s.GetOpacity(), expected.GetOpacity());
        EXPECT_EQ(s.GetLineThickness(), expected.GetLineThickness());
        EXPECT_EQ(s.GetLineOutlineThickness(), expected.GetLineOutlineThickness());
        EXPECT_EQ(s.GetLineStyle(), expected.GetLineStyle());
        EXPECT_EQ(s.GetTextOutlineSize(), expected.GetTextOutlineSize());
        EXPECT_EQ(s.GetTextBorderColor(), expected.GetTextBorderColor());
        EXPECT_EQ(s.GetTextBorderOpacity(), expected.GetTextBorderOpacity());
        EXPECT_EQ(s.GetTextBorderSize(), expected.GetTextBorderSize());
        EXPECT_EQ(s.GetTextBackgroundOpacity(), expected.GetTextBackgroundOpacity());
        EXPECT_EQ(s.GetTextBackgroundColor(), expected.GetTextBackgroundColor());
        EXPECT_EQ(s.GetTextAlignment(), expected.GetTextAlignment());
        EXPECT_EQ(s.GetTextFontName(), expected.GetTextFontName());
        EXPECT_EQ(s.GetTextFontSize(), expected.GetTextFontSize());
        EXPECT_EQ(s.GetTextFontEffects(), expected.GetTextFontEffects());
    }
    // Checked after the scope has closed, since the second wrapper would do its writing on
    // destruction.
    EXPECT_EQ(store->writes, 1) << "the same bytes were written again";
    EXPECT_EQ(store->Stored(), written);

    const QJsonObject toolSettings = QJsonDocument::fromJson(written).object()["toolSettings"].toObject();
    EXPECT_EQ(toolSettings["schemaVersion"].toInt(), 1);
    EXPECT_EQ(toolSettings["properties"].toObject()["color"].toString(), "#12ab34");
    // One entry for each getter compared above; a property added to the document has to be added
    // to the helpers and to this number.
    EXPECT_EQ(toolSettings["properties"].toObject().size(), 16);
}

TEST(ScreenPaintingToolSettings, StoredFormIsReadAsWritten)
{
    // One case: edit changes the properties of a default document, schema is the version stored
    // with it, and check looks at the settings loaded from the result.
    struct Row
    {
        const char* name;
        std::function<void(QJsonObject&)> edit;
        int schema;
        std::function<void(const ToolSettings&)> check;
    };
    const auto none = [](QJsonObject&) {};
    // The rows pin down how odd input is read. A missing or mistyped property does not fall back
    // to its default: the font size becomes 0, not 36. Opacity is cut to one byte, so 300 - 256 =
    // 44, while the font size is limited to 9999. An unusual style or alignment is kept as stored
    // and is replaced only when applied to a shape.
    const Row rows[] = {
        {"schema 2 is ignored", [](QJsonObject& p) { p["opacity"] = 3; }, 2,
         [](const ToolSettings& s) { ExpectDefaults(s); }},
        {"missing font size is 0", [](QJsonObject& p) { p.remove("textFontSize"); }, 1,
         [](const ToolSettings& s) { EXPECT_EQ(s.GetTextFontSize(), 0); }},
        {"missing colour is invalid", [](QJsonObject& p) { p.remove("color"); }, 1,
         [](const ToolSettings& s) { EXPECT_FALSE(s.GetColor().isValid()); }},
        {"mistyped thickness is 0", [](QJsonObject& p) { p["lineThickness"] = "7"; }, 1,
         [](const ToolSettings& s) { EXPECT_EQ(s.GetLineThickness(), 0u); }},
        {"opacity 300 keeps its low byte", [](QJsonObject& p) { p["opacity"] = 300; }, 1,
         [](const ToolSettings& s) { EXPECT_EQ(s.GetOpacity(), 44); }},
        {"style 7 stays 7", [](QJsonObject& p) { p["lineStyle"] = 7; }, 1,
         [](const ToolSettings& s) { EXPECT_EQ(s.GetLineStyle(), 7); }},
        {"alignment 5 stays 5", [](QJsonObject& p) { p["textAlignment"] = 5; }, 1,
         [](const ToolSettings& s) { EXPECT_EQ(s.GetTextAlignment(), 5); }},
        {"font size 10000 is 9999", [](QJsonObject& p) { p["textFontSize"] = 10000; }, 1,
         [](const ToolSettings& s) { EXPECT_EQ(s.GetTextFontSize(), 9999); }},
        {"an SVG colour name", [](QJsonObject& p) { p["outlineColor"] = "blue"; }, 1,
         [](const ToolSettings& s) { EXPECT_EQ(s.GetOutlineColor(), QColor(Qt::blue)); }},
        {"the document unchanged", none, 1, [](const ToolSettings& s) { ExpectDefaults(s); }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto store = std::make_shared<CountingStore>();
        store->Store(DefaultsDocumentWith(row.edit, row.schema));
        LogCapture log;
        const Loaded loaded = Load(store);
        row.check(*loaded.settings);
        // The message is expected once for the row with schema 2 and not at all for the rows with
        // schema 1.
        EXPECT_EQ(log.Count("Wrong schema for ToolSettings"), row.schema == 1 ? 0 : 1);
    }

    LogCapture log;
    auto store = std::make_shared<CountingStore>();
    // Text that cannot be parsed ends like a foreign schema: the same message and untouched
    // defaults. It is not reported as empty data.
    store->Store("{not json");
    const Loaded unreadable = Load(store);
    ExpectDefaults(*unreadable.settings);
    EXPECT_EQ(log.Count("Wrong schema for ToolSettings"), 1);
}

TEST(ScreenPaintingToolSettings, SaveWritesOnlyChangesAndAFailedWriteIsLoggedNotThrown)
{
    auto store = std::make_shared<CountingStore>();
    Loaded loaded = Load(store);
    // The store is still empty, so even unchanged defaults count as a difference and are written
    // once.
    loaded.wrapper->Save();
    EXPECT_EQ(store->writes, 1);
    loaded.wrapper->Save();
    EXPECT_EQ(store->writes, 1) << "unchanged settings written again";
    loaded.settings->SetOpacity(10);
    loaded.wrapper->Save();
    EXPECT_EQ(store->writes, 2);

    loaded.settings->SetOpacity(11);
    store->failWrites = true;
    LogCapture log;
    EXPECT_NO_THROW(loaded.wrapper->Save());
    // Destroying the wrapper tries the write again, because the failed Save() left the change
    // unsaved. That gives the second "disk full" message, and the exception must not leave the
    // destructor either.
    EXPECT_NO_THROW(loaded.wrapper.reset());
    EXPECT_EQ(log.Count("disk full"), 2);
}

TEST(ScreenPaintingToolSettings, SettersTellOnlyRealChanges)
{
    ToolSettings s;
    CountingObserver observer;
    s.RegisterEventHandler(&observer);
    // Registering the same observer again must not double its calls: the three font size changes
    // below add up to 3, not 6, and one unregistration at the end is enough.
    s.RegisterEventHandler(&observer);
    s.SetColor(QColor(Qt::red));
    // A difference of 1e-15 is treated as equal, so doubles are compared with a tolerance here.
    s.SetLineOutlineThickness(0.1 + 1e-15);
    s.SetTextFontName("");
    EXPECT_EQ(observer.calls, 0);

    s.SetTextFontSize(10000);
    EXPECT_EQ(s.GetTextFontSize(), 9999);
    s.SetTextFontSize(12000); // compared before it is limited
    EXPECT_EQ(s.GetTextFontSize(), 9999);
    // Only the upper end is limited, so -5 is kept. This is the third call: 12000 was also
    // reported, as it differs from the held 9999 although the result stayed the same.
    s.SetTextFontSize(-5);
    EXPECT_EQ(s.GetTextFontSize(), -5);
    EXPECT_EQ(observer.calls, 3);

    // The first reset changes the font size back and reports once; the second finds nothing to
    // change, so the total goes from 3 to 4.
    s.ResetToDefaults();
    s.ResetToDefaults();
    EXPECT_EQ(observer.calls, 4);

    s.UnregisterEventHandler(&observer);
    s.SetOpacity(1);
    EXPECT_EQ(observer.calls, 4);
}

TEST(ScreenPaintingToolSettings, ShapesGetOnlyTheViewsTheirKindHas)
{
    ToolSettings s;
    SetNonDefaults(s);
    // Style 7 and alignment 5 are held as they are but reach the shapes as 0 and 1. Font effects
    // 0x35 arrive as 5, without the bits of 0x30.
    s.SetLineStyle(7);
    s.SetTextAlignment(5);
    s.SetTextFontEffects(0x35);

    PhotoCore::ShapeInfo line(PhotoCore::LineInfo::Create(PhotoCore::IToolsId::NONE));
    s.ApplyToShapeInfo(line);
    const auto& lineView = dynamic_cast<const PhotoCore::LineInfoDetails::RenderingType&>(line->RenderingSettings());
    EXPECT_EQ(lineView.thickness, 12);
    EXPECT_EQ(lineView.style, 0);
    EXPECT_EQ(lineView.opacity, 77);
    EXPECT_EQ(lineView.color.red(), 0x12);

    PhotoCore::ShapeInfo text(PhotoCore::TextInfo::Create(PhotoCore::IToolsId::NONE));
    // The reference is taken before the settings are applied and read afterwards, so applying them
    // has to change the existing view and not replace it.
    auto& textView = dynamic_cast<PhotoCore::TextInfoDetails::RenderingType&>(text->RenderingSettings());
    // Text and width belong to the shape and have no counterpart in the tool settings, so they
    // must come through unchanged.
    textView.text = "kept";
    textView.width = 0.25;
    s.ApplyToShapeInfo(text);
    EXPECT_EQ(textView.alignment, 1);
    EXPECT_EQ(textView.fontEffects, 5);
    EXPECT_EQ(textView.fontSize, 48);
    EXPECT_EQ(textView.font, "Noto Sans \xc3\xa9");
    EXPECT_EQ(textView.text, "kept");
    EXPECT_EQ(textView.width, 0.25);
    EXPECT_EQ(textView.opacity, 77);

    // A marker has no stroke: taking its settings puts the stroke and the text back to defaults.
    PhotoCore::ShapeInfo marker(PhotoCore::MarkerInfo::Create(PhotoCore::IToolsId::NONE));
    s.ApplyToShapeInfo(marker);
    CountingObserver observer;
    s.RegisterEventHandler(&observer);
    // Several values change in this one step, yet the observer hears of it once. Repeating the
    // restore below changes nothing and stays silent.
    s.RestoreFromShapeInfo(marker);
    EXPECT_EQ(observer.calls, 1);
    EXPECT_EQ(s.GetColor(), QColor("#12ab34"));
    EXPECT_EQ(s.GetOpacity(), 77);
    EXPECT_EQ(s.GetLineThickness(), 5u);
    EXPECT_DOUBLE_EQ(s.GetLineOutlineThickness(), 0.1);
    EXPECT_EQ(s.GetTextFontSize(), 36);
    s.RestoreFromShapeInfo(marker);
    EXPECT_EQ(observer.calls, 1);
}
