/*
 * Exercises the state stack behind an undo history with one-letter states, so that a whole stack
 * and its current index can be compared as a short text. The derived class adds this text, while
 * pushing, moving, truncating and storing come from the library template. Index 0 is the base
 * state, which cannot be undone. NO_INDEX asks Get for the current state and means "none" as a
 * current index or a frame index.
 */
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ShapeInfo.h>
#include <Korvel/PhotoCore/TUndoImpl.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <Korvel/Core/Property.h>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;
using namespace Korvel::PhotoCore;

// A state that is one letter.
struct Letter : public PhotoUtil::ISerializable
{
    Letter() = default;
    // Not explicit, so that a bare character can be pushed as a state.
    Letter(char value) : value(value) {}
    char value = '?';

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override
    {
        serializer->Set("Letter", std::string(1, value));
    }
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override
    {
        // A state stored without its letter reads as '?'.
        value = serializer->Get("Letter", std::string("?"))[0];
    }
};

class Stack : public TUndoImplTop<Letter, void*>
{
public:
    Stack() : TUndoImplTop<Letter, void*>(nullptr) {}

    // "abc@1": the states and the current index.
    std::string Text() const
    {
        std::string text;
        for (Index index = 0; index < GetItemCount(); ++index)
            text += Get(index).GetInfo().value;
        return text + "@" + (GetCurrentIndexImpl() == NO_INDEX ? "-" : std::to_string(GetCurrentIndexImpl()));
    }
};

TEST(UndoStack, PushAfterUndoDropsTheRedoTailAndEmptyOrBaseStacksCannotMove)
{
    Stack stack;
    EXPECT_FALSE(stack.IsUndoEnabledImpl());
    EXPECT_FALSE(stack.IsRedoEnabledImpl());
    stack.UndoImpl();
    stack.RedoImpl();
    EXPECT_EQ(stack.Text(), "@-");
    EXPECT_THROW(stack.Get(NO_INDEX), std::out_of_range);

    stack.Push('a');
    EXPECT_FALSE(stack.IsUndoEnabledImpl());
    EXPECT_FALSE(stack.IsRedoEnabledImpl());
    stack.Push('b');
    stack.Push('c');
    // The index goes from 2 to 1 to 0 and then stays at 0, with all three states kept for redo.
    stack.UndoImpl();
    stack.UndoImpl();
    stack.UndoImpl(); // the base state stays
    EXPECT_EQ(stack.Text(), "abc@0");
    EXPECT_TRUE(stack.IsRedoEnabledImpl());
    EXPECT_TRUE(stack.StayInMemory(0));
    EXPECT_FALSE(stack.StayInMemory(2));

    // The push at index 0 drops b and c and lands at index 1, so two states are left and Get(2) is
    // out of range.
    stack.Push('d');
    EXPECT_EQ(stack.Text(), "ad@1");
    EXPECT_EQ(stack.Get(NO_INDEX).GetInfo().value, 'd');
    EXPECT_THROW(stack.Get(2), std::out_of_range);

    stack.UndoImpl();
    stack.TruncateImpl();
    EXPECT_EQ(stack.Text(), "a@0");
}

TEST(UndoStack, TheLastActiveFrameIsTheHighestUpToTheCurrentState)
{
    Stack stack;
    EXPECT_EQ(stack.GetLastActiveFrameIndexImpl(), NO_INDEX);
    // One state is pushed per entry. At index 2 the candidates are 4 and 7: the state without a
    // frame is passed over instead of being compared as a number, and 9 belongs to the redo tail.
    // At index 0 only 4 is left.
    const Index frames[] = {4, NO_INDEX, 7, 9};
    for (const Index frame : frames)
    {
        stack.Push('x');
        stack.Get(NO_INDEX).SetFrameIndex(frame);
    }
    stack.UndoImpl();
    EXPECT_EQ(stack.GetLastActiveFrameIndexImpl(), 7u);
    stack.UndoImpl();
    stack.UndoImpl();
    EXPECT_EQ(stack.GetLastActiveFrameIndexImpl(), 4u);
}

TEST(UndoStack, AStoredStackReadsBackAndABadOneChangesNothing)
{
    Stack stack;
    for (const char letter : {'a', 'b', 'c'})
        stack.Push(letter);
    stack.Get(0).SetFrameIndex(3);
    stack.UndoImpl();
    Core::Property root("root");
    stack.Serialize(PhotoUtil::SerializerProperty::Create(root));
    // The last state without its frame index.
    root[SerializeNames::UndoStack::ITEMS][2].RemoveChild(SerializeNames::UndoStack::FRAME_INDEX);

    Stack read;
    read.Push('z');
    // Reading replaces what the stack held: z is gone, and the index is the stored 1, not that of
    // the last state.
    read.Deserialize(PhotoUtil::SerializerProperty::Create(root));
    EXPECT_EQ(read.Text(), "abc@1");
    EXPECT_EQ(read.Get(0).GetFrameIndex(), 3u);
    EXPECT_EQ(read.Get(2).GetFrameIndex(), NO_INDEX);

    struct Bad
    {
        const char* name;
        void (*change)(Core::Property& root);
        bool throws;
    };
    // Three states are stored, so 3 is the first index past the end. A missing part is no error
    // and just leaves the target as it was, whereas an index that fits no state throws.
    const Bad bads[] = {
        {"NoItems", [](Core::Property& root) { root.RemoveChild(SerializeNames::UndoStack::ITEMS); }, false},
        {"NoIndex", [](Core::Property& root) { root.RemoveChild(SerializeNames::UndoStack::INDEX); }, false},
        {"IndexPastTheEnd", [](Core::Property& root) { root[SerializeNames::UndoStack::INDEX] = 3; }, true},
        {"NoIndexValueWithStates", [](Core::Property& root) { root[SerializeNames::UndoStack::INDEX] = 4294967295LL; },
         true},
    };
    for (const Bad& bad : bads)
    {
        SCOPED_TRACE(bad.name);
        // Each case changes its own copy, so the changes do not add up.
        Core::Property copy = root;
        bad.change(copy);
        Stack target;
        // Two states with the index at 1, so that a lost state or a moved index would show in the
        // text.
        target.Push('z');
        target.Push('y');
        if (bad.throws)
            EXPECT_THROW(target.Deserialize(PhotoUtil::SerializerProperty::Create(copy)), PhotoCoreException);
        else
            target.Deserialize(PhotoUtil::SerializerProperty::Create(copy));
        EXPECT_EQ(target.Text(), "zy@1");
    }
}
}

// The shape history's instance compiles in full.
template class Korvel::PhotoCore::TUndoImpl<Korvel::PhotoCore::ShapeInfo, void*>;
