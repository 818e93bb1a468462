/*
 * Pins the behaviour of effects kept in a list: storing and reading them in order, finding one by
 * its processing class, comparing lists, and copying or sharing their elements. Reading puts
 * elements into the target as it goes, so a failure partway leaves those already read. Equality
 * covers the processing settings but not the helper values or the implementation name, which is
 * why those are checked separately. Simple settings behave differently from the other effects, as
 * their clones share one settings object.
 */
#include "EffectTestSupport.h"

#include <Korvel/PhotoCore/EffectSettings.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>

#include <gtest/gtest.h>

namespace
{
using namespace EffectTest;



TEST(EffectList, ACropThenAFlipReadBackInOrder)
{
    IEffectSettings::List written{Crop(1, 2, 30, 40), Flip(true, false)};
    // Set on one effect only, to show that helper values are stored per element; list equality
    // would not notice their loss.
    written[0]->HelperSetting().maxWidth = 800;
    Document document;
    EffectSettings::Serialize(document.serializer, "list", written);

    // The target starts with another effect, so a read that appended would give three elements and
    // not two.
    IEffectSettings::List read{Flip(false, true)};
    EffectSettings::Deserialize(document.serializer, "list", read);
    ASSERT_EQ(read.size(), 2u);
    // The concrete class must be rebuilt from the id stored with each element, not just the
    // values.
    EXPECT_NE(dynamic_cast<CropSettings*>(read[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<FlipSettings*>(read[1].get()), nullptr);
    EXPECT_TRUE(IEffectSettings::Equal(IEffectSettings::ToConstList(read), IEffectSettings::ToConstList(written)));
    EXPECT_EQ(read[0]->GetHelperSettings().maxWidth, 800u);
    EXPECT_EQ(read[1]->GetImplName(), written[1]->GetImplName());
}

TEST(EffectList, AnEmptyListIsAnEmptyCollectionAndAMissingKeyEmptiesTheTarget)
{
    Document document;
    EffectSettings::Serialize(document.serializer, "list", {});
    ASSERT_TRUE(document.serializer->GetCollection("list"));
    // An empty list is written as a collection of no elements, which differs in the document from
    // a missing key. Reading the missing key does not throw but clears the target.
    EXPECT_EQ(document.serializer->GetCollection("list")->Count(), 0u);

    IEffectSettings::List target{Crop(0, 0, 1, 1)};
    EffectSettings::Deserialize(document.serializer, "absent", target);
    EXPECT_TRUE(target.empty());
}

TEST(EffectList, AnUnknownIdStopsTheReadKeepingTheEffectsBeforeIt)
{
    Document document;
    EffectSettings::Serialize(document.serializer, "list", {Crop(1, 1, 2, 2), Flip(true, true), Crop(3, 3, 4, 4)});
    // Replaces the id of the middle element after writing. The std::size_t makes the subscript a
    // position in the list and not a key.
    document.root["list"][std::size_t(1)]["keyEffectItem"]["name"] = std::string("EFFECT_UNKNOWN_S");

    IEffectSettings::List read;
    EXPECT_THROW(EffectSettings::Deserialize(document.serializer, "list", read), PhotoCoreException);
    // Only the crop before the unknown id is there; the valid crop after it is never reached. A
    // caller that catches the exception must expect such a partial list.
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(*read[0] == *Crop(1, 1, 2, 2));
}

TEST(EffectList, AnElementWithoutAnEffectFailsTheRead)
{
    Document document;
    const auto collection = document.serializer->SetCollection("list");
    collection->Set("keyEffectItem", *Crop(1, 1, 2, 2));
    // The second element lacks the effect key. It is not skipped: the read throws and keeps the
    // one effect before it.
    collection->Set("somethingElse", 5LL);

    IEffectSettings::List read;
    EXPECT_THROW(EffectSettings::Deserialize(document.serializer, "list", read), PhotoCoreException);
    EXPECT_EQ(read.size(), 1u);
}

TEST(EffectList, FindLooksAtTheProcessingClassAndReturnsTheFirstMatch)
{
    const IEffectSettings::List list{Flip(true, false), Crop(1, 1, 1, 1), Crop(2, 2, 2, 2)};
    // Two crops match and the one at index 1 is returned, so the order of the list decides.
    EXPECT_EQ(IEffectSettings::Find(list, Proc::SettingsEffectCrop::CLASS_ID), list[1]);
    EXPECT_EQ(IEffectSettings::Find(list, "effect_crop_s"), nullptr);
    // The list type is spelled out because Find also accepts a const list, and bare braces would
    // not say which is meant.
    EXPECT_EQ(IEffectSettings::Find(IEffectSettings::List{}, Proc::SettingsEffectCrop::CLASS_ID), nullptr);
    const auto constList = IEffectSettings::ToConstList(list);
    EXPECT_EQ(IEffectSettings::Find(constList, Proc::SettingsEffectFlip::CLASS_ID), list[0]);

    // A simple object is found by the class of the settings it refers to.
    const auto simple = EffectSettingsSimple::Create(std::make_shared<Proc::SettingsEffectRotate>());
    EXPECT_EQ(IEffectSettings::Find(IEffectSettings::List{simple}, Proc::SettingsEffectRotate::CLASS_ID), simple);
}

TEST(EffectList, EqualityComparesValuesButNotImplNameOrHelper)
{
    const auto a = Crop(1, 2, 3, 4);
    const auto b = Crop(1, 2, 3, 4);
    b->HelperSetting().frameIndex = 3;
    Document document;
    document.serializer->Set("implName", std::string("OTHER_IMPL"));
    // The document holds only implName, and the crop's values must survive the read: b still
    // equals a afterwards.
    b->Deserialize(document.serializer);
    ASSERT_EQ(b->GetImplName(), "OTHER_IMPL");
    EXPECT_TRUE(*a == *b);
    EXPECT_FALSE(*a == *Flip(false, false));
    EXPECT_FALSE(*a == *Crop(1, 2, 3, 5));
    // Equals accepts null handles: two nulls are equal, and a null never equals an effect.
    EXPECT_TRUE(IEffectSettings::Equals(nullptr, nullptr));
    EXPECT_FALSE(IEffectSettings::Equals(a, nullptr));
    EXPECT_FALSE(IEffectSettings::Equal({a}, {a, b}));
    EXPECT_TRUE(IEffectSettings::Equal({}, {}));
}

TEST(EffectList, SimpleSettingsShareTheirProcessingSettings)
{
    auto settings = std::make_shared<Proc::SettingsEffectCrop>(1, 1, 1, 1);
    const auto simple = EffectSettingsSimple::Create(settings);
    const auto clone = simple->Clone();
    // Writes through the clone and reaches the object that was passed to Create, since Clone
    // copies the handle to the settings and not the settings.
    dynamic_cast<Proc::SettingsEffectCrop&>(clone->GetEffectSettingsRef()).SetX(40);
    EXPECT_EQ(settings->GetX(), 40u);
    EXPECT_FALSE(*simple == *clone);
    // A simple object is not even equal to itself through the operator. Equal on lists still
    // accepts identical handles, so it must compare handles before values; {simple} and {clone}
    // are different handles and fail.
    EXPECT_FALSE(*simple == *simple);
    EXPECT_TRUE(IEffectSettings::Equal({simple, clone}, {simple, clone}));
    EXPECT_FALSE(IEffectSettings::Equal({simple}, {clone}));
}

TEST(EffectList, CloneListCopiesAndCopyListShares)
{
    const IEffectSettings::List source{Crop(1, 1, 1, 1)};
    IEffectSettings::List clones{Flip(true, true), Flip(true, true)};
    // CloneList replaces the content of the target: two flips go and one copied crop remains.
    EffectSettings::CloneList(source, clones);
    ASSERT_EQ(clones.size(), 1u);
    EXPECT_NE(clones[0], source[0]);
    EXPECT_TRUE(*clones[0] == *source[0]);

    IEffectSettings::ConstList shared{Flip(true, true)};
    // CopyList appends instead: the flip stays at index 0 and the same crop object, not a copy,
    // follows it.
    EffectSettings::CopyList(source, shared);
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[1], source[0]);
}

TEST(EffectList, SetEffectSettingsOfAnotherClassChangesNothing)
{
    const auto crop = Crop(1, 2, 3, 4);
    // The type check comes before any write, so a refused class leaves all four crop values as
    // they were; Add behaves the same way.
    EXPECT_THROW(crop->SetEffectSettings(Proc::SettingsEffectFlip()), std::bad_cast);
    EXPECT_THROW(crop->Add(*Flip(true, true)), std::bad_cast);
    EXPECT_TRUE(*crop == *Crop(1, 2, 3, 4));
    crop->SetEffectSettings(Proc::SettingsEffectCrop(5, 6, 7, 8));
    EXPECT_TRUE(*crop == *Crop(5, 6, 7, 8));
}
}
