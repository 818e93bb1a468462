#include "EffectTestSupport.h"

#include <Korvel/PhotoCore/CutSettings.h>
#include <Korvel/PhotoCore/IPhotoCore.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/SettingsCore.h>

#include <gtest/gtest.h>

#include <map>

namespace
{
using namespace EffectTest;

// Only x varies, so a single number tells one crop from another after copying, merging or reading.
IEffectSettings::Ptr CropAt(std::uint32_t x)
{
    return CropSettings::Create(Proc::SettingsEffectCrop(x, 0, 10, 10));
}

std::uint32_t CropX(const IEffectSettings::Ptr& effect)
{
    return As<CropSettings>(effect).GetSettings().GetX();
}

TEST(EditingStep, CopiesOwnTheirEffectsAndBackground)
{
    SettingsCore step{CropAt(1)};
    step.background = new BackgroundSettings();
    step.background->fileName = "back.png";
    step.passThrough.resolution = 72.0;

    SettingsCore copy(step);
    // Built empty and assigned afterwards, so that the assignment operator runs; initialising it
    // from step would call the copy constructor a second time.
    SettingsCore assigned;
    assigned = step;
    for (SettingsCore* other : {&copy, &assigned})
    {
        ASSERT_EQ(other->effects.effects.size(), 1u);
        EXPECT_NE(other->effects.effects[0], step.effects.effects[0]);
        EXPECT_NE(other->background, step.background);
        EXPECT_TRUE(*other->background == *step.background);
        EXPECT_EQ(other->passThrough.resolution, 72.0);
        // Writes through each copy's handle. The step's own crop must still have x = 1 after the
        // loop, which fails if either way of copying shares the effect.
        As<CropSettings>(other->effects.effects[0]).GetSettingsRef().SetX(50);
    }
    EXPECT_EQ(CropX(step.effects.effects[0]), 1u);

    const auto shared = CropAt(2);
    // The constness of the handle decides: a mutable one is stored as it is, so later changes
    // through it show in the step, while a const one is copied, since the step gives out mutable
    // handles.
    EXPECT_EQ(SettingsCore{shared}.effects.effects[0], shared) << "a mutable handle is shared";
    EXPECT_NE(SettingsCore{IEffectSettings::ConstPtr(shared)}.effects.effects[0], shared);
}

TEST(EditingStep, EffectsEqualityLeavesOutToolStatisticsAndWait)
{
    EffectsSettings a{IEffectSettings::ConstPtr(CropAt(1))};
    EffectsSettings b(a);
    // All these fields now differ from a, and equality must still hold. A new field that should
    // take part in the comparison belongs in the list of changes below.
    b.package.drawingToolName = "brush";
    b.package.effectIndex = 4;
    b.package.blendSource = -1;
    b.package.SetCurrentTool(IToolsId::CROP);
    b.statisticSettings = StatisticSettings("stat", {{"a", "b"}});
    b.wait = false;
    EXPECT_TRUE(a == b);

    // Each entry changes one thing that equality must notice: the package's name, preset name or
    // index, the number of effects, or a value inside an effect.
    for (const auto& change : std::vector<std::function<void(EffectsSettings&)>>{
             [](EffectsSettings& e) { e.package.name = "other"; },
             [](EffectsSettings& e) { e.package.presetName = "other"; },
             [](EffectsSettings& e) { e.package.packageIndex = 1; },
             [](EffectsSettings& e) { e.effects.push_back(CropAt(1)); },
             [](EffectsSettings& e) { As<CropSettings>(e.effects[0]).GetSettingsRef().SetX(9); },
         })
    {
        // A fresh copy for each change keeps the changes from adding up. The copy must be deep, or
        // SetX(9) in the last entry would reach a as well and the two would stay equal.
        EffectsSettings c(a);
        change(c);
        EXPECT_FALSE(a == c);
    }
}

TEST(EditingStep, PrepareFrameInfoKeepsTheBaseResolutionOnlyForMinusOne)
{
    SettingsCore base{CropAt(1)};
    base.passThrough.resolution = 300.0;
    base.background = new BackgroundSettings();
    base.background->fileName = "base.png";

    // A step resolution of about -1 means that the base's 300 is kept. Values up to 0.00001 away,
    // such as -0.99999, still count as -1, but -1.0001 is taken over as it is, although negative.
    const std::pair<double, double> cases[] = {{-1.0, 300.0}, {-1.000005, 300.0}, {-0.99999, 300.0},
                                               {-1.0001, -1.0001}, {96.0, 96.0}};
    for (const auto& [stepResolution, expected] : cases)
    {
        SCOPED_TRACE(stepResolution);
        SettingsCore step{CropAt(7)};
        step.passThrough.resolution = stepResolution;
        const SettingsCore result = IPhotoCore::PrepareFrameInfo(base, step);
        EXPECT_DOUBLE_EQ(result.passThrough.resolution, expected);
        // The effects come from the step alone; the base's crop with x = 1 is not joined to them.
        // They are copies, so the result can be edited without touching the step.
        ASSERT_EQ(result.effects.effects.size(), 1u);
        EXPECT_EQ(CropX(result.effects.effects[0]), 7u);
        EXPECT_NE(result.effects.effects[0], step.effects.effects[0]);
        // The step has no background, so the base's is used, again as a copy.
        EXPECT_EQ(result.background->fileName, "base.png");
        EXPECT_NE(result.background, base.background);
    }
    // A background in the step wins over the one in the base.
    SettingsCore step;
    step.background = new BackgroundSettings();
    step.background->fileName = "step.png";
    EXPECT_EQ(IPhotoCore::PrepareFrameInfo(base, step).background->fileName, "step.png");
    // The overload that takes only effects replaces the list too: an empty one clears the base's
    // crop.
    EXPECT_TRUE(IPhotoCore::PrepareFrameInfo(base, step.effects).effects.effects.empty());
}

// Records the tags set on it.
class RecordingMetadata : public RefCounted<Proc::IImageMetadata>
{
public:
    // Keyed by GetKey, so writing the same tag twice leaves one entry, and the map's size counts
    // distinct tags.
    std::map<std::string, std::string> tags;

    void SetTagValue(const std::string& group, const std::string& block, const std::string& tag,
                     const std::string& value) override
    {
        tags[GetKey(group, block, tag)] = value;
    }
    // The remaining overrides only make the class concrete: they drop their input and return null
    // or an empty property.
    void Serialize(boost::intrusive_ptr<Core::IDataOutput>) const override {}
    void Deserialize(boost::intrusive_ptr<Core::IDataInput>) override {}
    boost::intrusive_ptr<IImageMetadata> Clone() const override { return nullptr; }
    const Core::Property& GetProperty() const override { return m_property; }
    const Core::Property& GetTagValue(const std::string&, const std::string&, const std::string&) const override
    {
        return m_property;
    }
    void RemoveTag(const std::string&, const std::string&, const std::string&, const std::vector<std::string>&) override
    {
    }
    void Save(const ioPath&, boost::intrusive_ptr<const IBlob>) override {}
    boost::intrusive_ptr<IBlob> Save(boost::intrusive_ptr<const IBlob>, boost::intrusive_ptr<const IBlob>) override
    {
        return nullptr;
    }
    boost::intrusive_ptr<IBlob> GetPreview() const override { return nullptr; }
    boost::intrusive_ptr<IBlob> GetThumbnail() const override { return nullptr; }

private:
    // Lives in the object because two getters return a reference to it, which must stay valid
    // after the call.
    Core::Property m_property;
};

TEST(EditingStep, FillMetadataSettingsWritesAResolutionAboveTheThreshold)
{
    using Metadata = Proc::IImageMetadata;
    // Builds the key in the same way as the recorder, so lookups and recorded tags agree.
    const auto key = [](const std::string& tag) { return Metadata::GetKey(Metadata::EXIF, Metadata::BLOCK_IMAGE, tag); };
    // The resolution is written as a fraction in lowest terms: 72.5 becomes 145/2. A null text
    // marks a case where nothing may be written; 0.00001 is still one of them.
    const std::pair<double, const char*> cases[] = {{300.0, "300/1"}, {72.5, "145/2"}, {-1.0, nullptr},
                                                    {0.00001, nullptr}, {0.0, nullptr}};
    for (const auto& [resolution, text] : cases)
    {
        SCOPED_TRACE(resolution);
        boost::intrusive_ptr<RecordingMetadata> metadata(new RecordingMetadata());
        PassThroughSettings settings;
        settings.resolution = resolution;
        settings.FillMetadataSettings(metadata);
        if (!text)
        {
            EXPECT_TRUE(metadata->tags.empty());
            continue;
        }
        // The size is checked before the lookups because operator[] on a map inserts a missing key
        // and would change the count.
        EXPECT_EQ(metadata->tags.size(), 3u);
        EXPECT_EQ(metadata->tags[key(Metadata::TAG_XRESOLUTION)], text);
        EXPECT_EQ(metadata->tags[key(Metadata::TAG_YRESOLUTION)], text);
        EXPECT_EQ(metadata->tags[key(Metadata::TAG_RESOLUTION_UOM)], "2");
    }
}

TEST(EditingStep, ResetNeedsTheResetPackageAndNoTool)
{
    EffectsSettings effects;
    EXPECT_FALSE(effects.IsReset());
    // The reset is recognised by this package name alone, so the literal has to match the one
    // IsReset compares with.
    effects.package.name = "valEffectSettingsPackageNameReset";
    EXPECT_TRUE(effects.IsReset());
    EXPECT_TRUE(effects.IsResetAll());
    // Selecting a tool leaves IsReset true but turns IsResetAll false, as the latter also needs
    // that no tool is set.
    effects.package.SetCurrentTool(IToolsId::ROTATE);
    EXPECT_TRUE(effects.IsReset());
    EXPECT_FALSE(effects.IsResetAll());
}

TEST(EditingStep, SerialisedFormKeepsABackgroundTheDocumentLacks)
{
    SettingsCore plain;
    const std::string json = ToJson(plain);
    EXPECT_NE(json.find("tagPassThroughSettings"), std::string::npos);
    EXPECT_NE(json.find("tagEffectSettings"), std::string::npos);
    EXPECT_EQ(json.find("tagBackgroundSettings"), std::string::npos);
    // An index that is not set is written as an unsigned 32-bit number with all bits set,
    // 4294967295, whereas the signed blendSource further down is written as -1.
    EXPECT_NE(json.find("\"keyEffectSettingsPackageIndex\":4294967295"), std::string::npos);
    EXPECT_NE(json.find("\"keyEffectSettingsEffectIndex\":4294967295"), std::string::npos);

    SettingsCore step{CropAt(3)};
    step.background = new BackgroundSettings();
    step.background->color = Proc::Color(1, 2, 3, 4);
    step.background->limit = true;
    // The document has no background section, so the step keeps the object it holds. The effect
    // list is treated differently: it is rebuilt from the document and loses the crop.
    ReadInto(json, step);
    ASSERT_TRUE(step.background);
    EXPECT_EQ(step.background->color, Proc::Color(1, 2, 3, 4));
    EXPECT_TRUE(step.effects.effects.empty()) << "the effect list is always rebuilt";

    SettingsCore full{CropAt(4)};
    full.background = new BackgroundSettings();
    full.background->fileName = "b.png";
    full.background->color = Proc::Color(200, 100, 50, 25);
    full.effects.package.name = "pkg";
    full.effects.package.blendSource = -1;
    full.effects.package.SetCurrentTool(IToolsId::CROP);
    full.passThrough.resolution = 150.0;
    const std::string fullJson = ToJson(full);
    EXPECT_NE(fullJson.find("\"keyEffectSettingsBlendSource\":-1"), std::string::npos);
    SettingsCore read;
    ReadInto(fullJson, read);
    // Comparing the texts also covers fields that the equality of effects leaves out, such as
    // blendSource and the current tool.
    EXPECT_EQ(ToJson(read), fullJson);
    EXPECT_TRUE(read.effects == full.effects);
    EXPECT_TRUE(*read.background == *full.background);
    EXPECT_EQ(read.effects.package.GetCurrentToolID(), IToolsId::CROP);
}

TEST(CutSettingsTest, CutsCompareByClassAndShareTheirContours)
{
    class Contours : public RefCounted<IMaskContours>
    {
        void SetMask(const FramePtr&, const Proc::CropInfo&) override {}
        void Shift(const Point&) override {}
        // The return type needs its qualifier, because inside this class the plain name Contours
        // means the class itself.
        const IMaskContours::Contours& GetMaskContours(int, unsigned char, unsigned char) const override
        {
            return m_none;
        }
        FramePtr GetFrame() const override { return nullptr; }
        bool GetIsVisible() const override { return false; }
        bool GetIsInside(const Point&) const override { return false; }
        Point CheckShift(const Point& shift) const override { return shift; }
        FramePtr Cut(const ConstFramePtr&) const override { return nullptr; }
        // Returned by reference from GetMaskContours, so it has to be a member and not a local
        // value.
        IMaskContours::Contours m_none;
    };
    const boost::intrusive_ptr<const IMaskContours> contours(new Contours());
    const auto cut = CutSettings::Create(contours);
    const auto clone = cut->Clone();
    // The clone points to the very same contours object; only the cut around it is new.
    EXPECT_EQ(As<CutSettings>(clone).GetMaskContours(), contours);
    // Equality looks at the class alone: a cut with contours equals one created without them.
    EXPECT_TRUE(*cut == *CutSettings::CreateBase());
    EXPECT_FALSE(*cut == *CropAt(1));
    // Settings of another class are refused with std::bad_cast, both when set on a cut and when
    // compared with its stub.
    EXPECT_THROW(cut->SetEffectSettings(Proc::SettingsEffectCrop()), std::bad_cast);
    EXPECT_NO_THROW(cut->SetEffectSettings(CutSettingsStub()));
    EXPECT_THROW(CutSettingsStub().IsEqualTo(Proc::SettingsEffectCrop()), std::bad_cast);
    // The contours are not part of the stored form, so they cannot be restored from it.
    const std::string json = ToJson(*cut);
    EXPECT_EQ(json.find("contour"), std::string::npos);
}

TEST(StatisticSettingsTest, AddSettingOverwritesOneEntry)
{
    StatisticSettings statistic("name", {});
    statistic.AddSetting("key", true);
    EXPECT_EQ(statistic.settings.at("key"), "YES");
    statistic.AddSetting("key", false);
    EXPECT_EQ(statistic.settings.at("key"), "NO");
    // A string literal converts to bool more readily than to std::string, so without a fitting
    // overload this call would store YES and not x.
    statistic.AddSetting("key", "x");
    EXPECT_EQ(statistic.settings.size(), 1u);
    EXPECT_EQ(statistic.settings.at("key"), "x");
}
}
