/*
 * Drives an undo manager through its public interface and compares three traces: the calls that
 * participants log, the events that recorders hear, and the history as it is serialized.
 * Participants are added by pointer, alone or inside transactions, and raise their events back
 * into the manager, which hands them to the registered recorders. The fixture gives each test a
 * fresh manager, three participants and a recorder. Some tests build further managers for table
 * rows and stored documents, sharing the fixture's frame storage. An undone step stays as a redo
 * tail until a later change to the history cuts it off.
 */
#include "UndoTestSupport.h"

#include <Korvel/PhotoCore/FrameStorage.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/UndoManager.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <Korvel/Core/Property.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace
{
using namespace Korvel;
using namespace UndoTest;
using Event = IDrawerEventHandler;
using Strings = std::vector<std::string>;

class UndoManagerTest : public testing::Test
{
protected:
    UndoManagerTest()
    {
        transactions().RegisterHandler(&recorder);
        // The participants send their events into the same manager that calls them, which is how
        // an undo reaches the recorder as "frame:1".
        a.raiseTo = b.raiseTo = c.raiseTo = &handler();
    }

    IUndoTransactionManager& transactions() { return *manager->GetTransactionManager(); }
    // The manager also implements the event interface; the reference cast throws std::bad_cast if
    // it ever stops doing so.
    IDrawerEventHandler& handler() { return dynamic_cast<IDrawerEventHandler&>(*manager); }

    // The stored form: "index|a|a,b" for index 1 over the steps [a] and [a, b].
    std::string Stored(IUndoManager& undo) const
    {
        // Goes through Serialize, so a test sees what would be stored, redo tail included. A
        // history without steps has the index 4294967295 and no "|" after it.
        Core::Property root("root");
        undo.Serialize(PhotoUtil::SerializerProperty::Create(root));
        const auto reader = PhotoUtil::SerializerProperty::Create(root);
        std::string text = std::to_string(static_cast<Index>(reader->Get(SerializeNames::UndoManager::INDEX, 0LL)));
        const auto storage = reader->GetCollection(SerializeNames::UndoManager::STORAGE);
        for (std::uint64_t step = 0; storage && step < storage->Count(); ++step)
        {
            text += "|";
            const auto list = (*storage)[step]->GetCollection(SerializeNames::UndoManager::ITEM_LIST);
            for (std::uint64_t item = 0; list && item < list->Count(); ++item)
                text += (item ? "," : "") + (*list)[item]->Get(SerializeNames::UndoManager::ITEM, std::string());
        }
        return text;
    }

    // Declaration order matters: the storage needs the directory's path, the manager needs the
    // storage, and the participants need the log. Destruction runs the other way, so the manager
    // goes before the storage it was created with.
    QTemporaryDir dir;
    FrameStorage frames{ioPath(dir.path().toStdString()) / "swap", [] { return std::string("frame"); }};
    IUndoManager::Ptr manager = UndoManager::Create(frames);
    CallLog log;
    Participant a{"a", log}, b{"b", log}, c{"c", log};
    Recorder recorder;
};

TEST_F(UndoManagerTest, AddsMakeStepsAndUndoMovesOnlyTheNewest)
{
    manager->Add(&a);
    manager->Add(&b);
    manager->Add(&c);
    EXPECT_EQ(Stored(*manager), "2|a|b|c");
    EXPECT_EQ(recorder.events, (Strings{"undo", "undo", "undo"}));

    // The index goes from 2 to 1. The step [c] stays as the redo tail until the next Add, which
    // cuts it off and takes its place at index 2.
    manager->Undo();
    EXPECT_EQ(log, (Strings{"c.undo"}));
    EXPECT_TRUE(manager->IsUndoEnabled());
    EXPECT_TRUE(manager->IsRedoEnabled());

    manager->Add(&a);
    EXPECT_EQ(Stored(*manager), "2|a|b|a");
    EXPECT_FALSE(manager->IsRedoEnabled());
}

TEST_F(UndoManagerTest, WithoutAStepToUndoOrRedoNothingHappens)
{
    EXPECT_FALSE(manager->IsUndoEnabled());
    EXPECT_FALSE(manager->IsRedoEnabled());
    manager->Undo();
    manager->Redo();
    EXPECT_EQ(Stored(*manager), "4294967295");

    manager->Add(&a); // the base step is never undone
    EXPECT_FALSE(manager->IsUndoEnabled());
    EXPECT_FALSE(manager->IsRedoEnabled());
    manager->Undo();
    manager->Redo();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Stored(*manager), "0|a");
    // Only the Add is announced; the four calls that had nothing to move raise no event.
    EXPECT_EQ(recorder.events, (Strings{"undo"}));
}

TEST_F(UndoManagerTest, ATransactionIsOneStepUndoneNewestFirstAndRolledBackWithoutAStep)
{
    manager->Add(&c);
    transactions().TransactionStart();
    manager->Add(&a);
    manager->Add(&b);
    transactions().TransactionCommit();
    EXPECT_EQ(Stored(*manager), "1|c|a,b");

    manager->Undo();
    manager->Redo();
    EXPECT_EQ(log, (Strings{"b.undo", "a.undo", "a.redo", "b.redo"}));

    // The redo above has brought the index back to 1, so the empty transaction and the rollback
    // below must both leave "1|c|a,b".
    log.clear();
    recorder.events.clear();
    transactions().TransactionStart();
    transactions().TransactionCommit();
    EXPECT_TRUE(recorder.events.empty());

    transactions().TransactionStart();
    manager->Add(&a);
    manager->Add(&b);
    transactions().TransactionRollback();
    EXPECT_EQ(log, (Strings{"b.undo", "a.undo"}));
    EXPECT_EQ(Stored(*manager), "1|c|a,b");
}

TEST_F(UndoManagerTest, TheEventsOfATransactionArriveMergedInTheirFixedOrder)
{
    Recorder twice;
    transactions().RegisterHandler(&twice);
    // A second registration has no effect: twice must hear each merged event once, like the
    // recorder.
    transactions().RegisterHandler(&twice);
    transactions().TransactionStart();
    Event::DrawerEventShapeItem shape;
    shape.reason = Event::FRAME_REASON_UNDO;
    handler().HandleChangeShapeItem(shape);
    Event::DrawerEventFrame frame;
    frame.reason = Event::FRAME_REASON_STEP_CHANGED;
    handler().HandleFrame(frame);
    handler().HandleFrame(frame);
    Event::DrawerEventToolIdChange tool;
    for (const IToolsId::Value id : {IToolsId::NONE, IToolsId::RESIZE, IToolsId::TEXT})
    {
        tool.toolId = id;
        handler().HandleToolIdChange(tool);
    }
    // These two kinds are not held back; they pass through while the transaction is open.
    handler().HandleFrameTemporary({});
    handler().HandleForeground({});
    shape.reason = Event::FRAME_REASON_REDO;
    handler().HandleChangeShapeItem(shape);
    handler().HandleChangeToSave({});
    manager->Add(&a);
    EXPECT_EQ(recorder.events, (Strings{"temporary", "foreground"})) << "held back until the commit";

    transactions().TransactionCommit();
    // The order of arrival is not the order of raising: a shape event was raised first, yet the
    // shape events arrive last. Two equal frame events become one, the last of the three tool ids
    // wins, and the shape events keep both reasons, with UNDO written as 1 and REDO as 2.
    const Strings merged{"temporary", "foreground", "undo", "save", "tool:5", "frame:3", "shape:1", "shape:2"};
    EXPECT_EQ(recorder.events, merged);
    EXPECT_EQ(twice.events, merged);
    // The local recorder dies before the fixture's manager, so its pointer is withdrawn here.
    transactions().UnregisterHandler(&twice);
}

// A transaction that stores nothing (a reset, a refused step) still hands on what happened
// inside it when it ends, not at some later step.
TEST_F(UndoManagerTest, EventsOfATransactionThatStoresNoStepArriveAtItsCommit)
{
    transactions().TransactionStart();
    Event::DrawerEventFrame frame;
    frame.reason = Event::FRAME_REASON_STEP_CHANGED;
    handler().HandleFrame(frame);
    EXPECT_TRUE(recorder.events.empty()) << "held back until the commit";
    transactions().TransactionCommit();
    // No "undo" is heard, because no step was stored.
    EXPECT_EQ(recorder.events, (Strings{"frame:3"}));
}

TEST_F(UndoManagerTest, AParticipantThatThrowsLeavesTheStepWholeAndItCanBeRetried)
{
    manager->Add(&c);
    transactions().TransactionStart();
    manager->Add(&a);
    manager->Add(&b);
    manager->Add(&c);
    transactions().TransactionCommit();

    // The undo pass ends with the step undone at index 0, which leaves the redo pass a step to
    // redo.
    for (const std::string direction : {"undo", "redo"})
    {
        SCOPED_TRACE(direction);
        const bool undo = direction == "undo";
        if (!undo)
            manager->Undo();
        log.clear();
        recorder.events.clear();
        b.failOn = direction;
        // One failure only, so that the second call can complete.
        b.failuresLeft = 1;
        EXPECT_THROW(undo ? manager->Undo() : manager->Redo(), std::runtime_error);
        // Undoing goes c, b, a: c has already moved when b throws, so c is moved back and a is not
        // reached. Redoing goes a, b, c and mirrors this with a. The positions show that the moves
        // cancel out: 0 with the step in force, -1 with it undone.
        EXPECT_EQ(log, (undo ? Strings{"c.undo", "c.redo"} : Strings{"a.redo", "a.undo"}));
        EXPECT_EQ(a.position, undo ? 0 : -1);
        EXPECT_EQ(c.position, undo ? 0 : -1);
        EXPECT_EQ(Stored(*manager), undo ? "1|c|a,b,c" : "0|c|a,b,c");
        // Frame events keep the order in which the moves raised them: c.undo gives frame:1 and
        // c.redo gives frame:2, while a's redo and undo give the reverse.
        EXPECT_EQ(recorder.events, (undo ? Strings{"frame:1", "frame:2"} : Strings{"frame:2", "frame:1"}))
            << "what the participants raised is delivered";

        log.clear();
        undo ? manager->Undo() : manager->Redo();
        EXPECT_EQ(log, (undo ? Strings{"c.undo", "b.undo", "a.undo"} : Strings{"a.redo", "b.redo", "c.redo"}));
        EXPECT_EQ(Stored(*manager), undo ? "0|c|a,b,c" : "1|c|a,b,c");
    }
}

TEST_F(UndoManagerTest, AHandlerThatChangesTheHistoryDuringDeliveryGetsALaterBatch)
{
    // Registered again after the adding handler, so the recorder is called second. It would hear
    // the nested events before the rest of the first batch if they were delivered at once.
    transactions().UnregisterHandler(&recorder);
    Recorder adding;
    bool added = false;
    adding.onEvent = [&](const std::string& event) {
        if (event == "shape:1" && !added)
        {
            // Set before the calls below, because the events they raise come back to this handler.
            added = true;
            Event::DrawerEventShapeItem shape;
            shape.reason = Event::FRAME_REASON_SHAPE_STORED;
            for (int more = 0; more < 20; ++more)
                handler().HandleChangeShapeItem(shape);
            manager->Add(&b);
        }
    };
    transactions().RegisterHandler(&adding);
    transactions().RegisterHandler(&recorder);

    transactions().TransactionStart();
    manager->Add(&a);
    Event::DrawerEventShapeItem shape;
    shape.reason = Event::FRAME_REASON_UNDO;
    handler().HandleChangeShapeItem(shape);
    shape.reason = Event::FRAME_REASON_REDO;
    handler().HandleChangeShapeItem(shape);
    transactions().TransactionCommit();

    // The first batch reaches both handlers in full before the second starts. In the second,
    // "undo" again comes ahead of the shape events although the Add came after them, and twenty
    // equal shape events stay twenty.
    Strings expected{"undo", "shape:1", "shape:2", "undo"};
    expected.insert(expected.end(), 20, "shape:0");
    EXPECT_EQ(recorder.events, expected);
    EXPECT_EQ(adding.events, expected);
    EXPECT_EQ(Stored(*manager), "1|a|b");
}

TEST_F(UndoManagerTest, AChangeAddedWhileAStepIsUndoneBecomesAStepOfItsOwn)
{
    // A participant whose undo adds another change, as a handler of the undo's events may.
    class AddingOnUndo final : public Participant
    {
    public:
        AddingOnUndo(CallLog& log, IUndoManager& manager, IMultiUndoItem& added)
            : Participant("d", log), m_manager(manager), m_added(added)
        {
        }
        void MultiUndo() override
        {
            // The base call logs the undo first; the Add then happens while the manager is still
            // inside its own Undo.
            Participant::MultiUndo();
            m_manager.Add(&m_added);
        }

    private:
        IUndoManager& m_manager;
        IMultiUndoItem& m_added;
    };
    AddingOnUndo d(log, *manager, c);
    manager->Add(&a);
    manager->Add(&d);
    // The undo takes the index from 1 to 0. The added c does not join the step being undone; it
    // becomes a new step at index 1, in place of [d].
    manager->Undo();
    EXPECT_EQ(Stored(*manager), "1|a|c") << "the change follows the undone step, which it replaces";

    // A transaction started afterwards holds b alone, so nothing of the nested Add is left
    // pending.
    transactions().TransactionStart();
    manager->Add(&b);
    transactions().TransactionCommit();
    EXPECT_EQ(Stored(*manager), "2|a|c|b");
}

TEST_F(UndoManagerTest, TruncateDropsEveryRedoTailAndTheFramesNoActiveStepUses)
{
    // These are frames 0 to 5. With [b] undone, the active steps [a] and [c] need frames up to 2,
    // so three remain; b's frame 4 does not count.
    for (int frame = 0; frame < 6; ++frame)
        frames.AddFrame(nullptr);
    a.lastFrame = 2;
    b.lastFrame = 4;
    manager->Add(&a);
    manager->Add(&c);
    manager->Add(&b);
    manager->Undo();
    log.clear();

    manager->Truncate();
    // Each participant is truncated once, b too, although its only step is on the redo tail that
    // is being dropped.
    EXPECT_EQ(log, (Strings{"a.truncate", "b.truncate", "c.truncate"}));
    EXPECT_EQ(frames.GetCount(), 3u);
    EXPECT_EQ(Stored(*manager), "1|a|c");
}

TEST_F(UndoManagerTest, AStoredHistoryReadsBackAndABadOneChangesNothing)
{
    manager->Add(&a);
    transactions().TransactionStart();
    manager->Add(&a);
    manager->Add(&b);
    transactions().TransactionCommit();
    manager->Undo();
    Core::Property root("root");
    manager->Serialize(PhotoUtil::SerializerProperty::Create(root));

    // Steps are stored by participant name, so a manager can read them only after it has been
    // given the participants that bear those names.
    const auto fresh = [&] {
        auto other = UndoManager::Create(frames);
        other->SetAvailableItem(&a);
        other->SetAvailableItem(&b);
        return other;
    };
    const auto read = fresh();
    read->Deserialize(PhotoUtil::SerializerProperty::Create(root));
    EXPECT_EQ(Stored(*read), "0|a|a,b");
    EXPECT_FALSE(read->IsUndoEnabled());
    EXPECT_TRUE(read->IsRedoEnabled());

    ASSERT_TRUE(root.RemoveChild(SerializeNames::UndoManager::INDEX));
    const auto withoutIndex = fresh();
    withoutIndex->Deserialize(PhotoUtil::SerializerProperty::Create(root));
    EXPECT_EQ(Stored(*withoutIndex), "1|a|a,b") << "no index: the last step";

    struct Bad
    {
        const char* name;
        long long index;
        const char* participant;
    };
    // Two steps are stored, so 2 is the first index past the end, and 4294967295 is the index of a
    // history without steps. The unknown name sits in the second step, after a good first one, so
    // a partial read would show in the target.
    for (const Bad& bad : {Bad{"IndexPastTheEnd", 2, "a"}, Bad{"NoIndexWithSteps", 4294967295LL, "a"},
                           Bad{"UnknownParticipant", 0, "zz"}})
    {
        SCOPED_TRACE(bad.name);
        Core::Property stored("root");
        const auto writer = PhotoUtil::SerializerProperty::Create(stored);
        writer->Set(SerializeNames::UndoManager::INDEX, bad.index);
        auto storage = writer->SetCollection(SerializeNames::UndoManager::STORAGE);
        storage->AddItem()->SetCollection(SerializeNames::UndoManager::ITEM_LIST)->Set(SerializeNames::UndoManager::ITEM, "a");
        storage->AddItem()->SetCollection(SerializeNames::UndoManager::ITEM_LIST)->Set(SerializeNames::UndoManager::ITEM, std::string(bad.participant));
        const auto target = fresh();
        Recorder quiet;
        target->GetTransactionManager()->RegisterHandler(&quiet);
        EXPECT_THROW(target->Deserialize(PhotoUtil::SerializerProperty::Create(stored)), PhotoCoreException);
        EXPECT_EQ(Stored(*target), "4294967295");
        EXPECT_TRUE(quiet.events.empty());
    }
}
}

namespace
{
// A script of transaction operations, separated by spaces: "S" TransactionStart, "C" commit, "R"
// rollback, "U" Undo, a participant's name its Add. "throw" in the call log marks an operation
// that threw.
struct Nesting
{
    const char* script;
    const char* throwing; // participant whose next MultiUndo throws, or ""
    const char* stored;   // the history afterwards, as UndoManagerTest::Stored writes it
    Strings calls;
};

TEST_F(UndoManagerTest, TransactionsNestAndARollbackAtAnyDepthRecordsNothing)
{
    // In "S a S S b R C c R" the first R undoes b and a, the C only closes a level, c is still
    // accepted, and the last R ends the outer transaction and undoes c. In "a b S c U a C" the U
    // undoes the recorded step [b], not the pending c, and the commit then puts [c, a] in its
    // place at index 1.
    const Nesting cases[] = {
        {"S a C", "", "0|a", {}},
        // Only the outermost commit records a step, with everything added at any depth.
        {"S a S b C c C", "", "0|a,b,c", {}},
        {"S S S a C C C", "", "0|a", {}},
        {"S a S b C C S c C", "", "1|a,b|c", {}},
        // A rollback at any depth rolls back the whole outer transaction; what is added after it
        // goes when the outermost one ends, commit or not.
        {"S a S b R C", "", "4294967295", {"b.undo", "a.undo"}},
        {"S a S b R c C", "", "4294967295", {"b.undo", "a.undo", "c.undo"}},
        {"S a S S b R C c R", "", "4294967295", {"b.undo", "a.undo", "c.undo"}},
        {"S a S b C R", "", "4294967295", {"b.undo", "a.undo"}},
        {"a S b S c R C a", "", "1|a|a", {"c.undo", "b.undo"}},
        // A participant that throws is passed over; its exception comes after the others.
        {"S a b c R", "b", "4294967295", {"c.undo", "a.undo", "throw"}},
        {"S a S b c R C S a C", "b", "0|a", {"c.undo", "a.undo", "throw"}},
        // The implicit transaction of Undo leaves the caller's open.
        {"a b S c U a C", "", "1|a|c,a", {"b.undo"}},
        // Commit and rollback without a transaction do nothing.
        {"C R a C", "", "0|a", {}},
    };
    for (const Nesting& row : cases)
    {
        SCOPED_TRACE(row.script);
        CallLog calls;
        // Declared before the manager, which is handed plain pointers to them, so they outlive it.
        Participant participants[] = {{"a", calls}, {"b", calls}, {"c", calls}};
        const IUndoManager::Ptr undo = UndoManager::Create(frames);
        auto& events = dynamic_cast<IDrawerEventHandler&>(*undo);
        Recorder heard;
        undo->GetTransactionManager()->RegisterHandler(&heard);
        for (Participant& participant : participants)
        {
            participant.raiseTo = &events;
            // The empty string matches no participant, so such a row has no failure.
            if (participant.GetMultiName() == row.throwing)
                participant.failuresLeft = 1;
        }

        std::istringstream script(row.script);
        // Mirrors the manager's nesting. It is changed before the call, because a rollback may
        // throw and still end its level, and it stays at 0 for a commit or rollback without a
        // start.
        unsigned depth = 0;
        std::size_t heardBefore = 0;
        for (std::string operation; script >> operation;)
        {
            try
            {
                if (operation == "S")
                {
                    // The count is taken at the outermost start only, so events of earlier steps
                    // are left out and those of inner levels are still compared with it.
                    if (depth++ == 0)
                        heardBefore = heard.events.size();
                    undo->GetTransactionManager()->TransactionStart();
                }
                else if (operation == "C" || operation == "R")
                {
                    depth -= depth > 0 ? 1 : 0;
                    operation == "C" ? undo->GetTransactionManager()->TransactionCommit()
                                     : undo->GetTransactionManager()->TransactionRollback();
                }
                else if (operation == "U")
                {
                    undo->Undo();
                }
                else
                {
                    // Participant names are lower case and operations upper case, so the two
                    // cannot clash; 'c' - 'a' = 2 picks the third entry.
                    undo->Add(&participants[operation[0] - 'a']);
                }
            }
            catch (const std::runtime_error&)
            {
                calls.push_back("throw");
            }
            if (depth > 0)
            {
                EXPECT_EQ(heard.events.size(), heardBefore) << "delivered inside a transaction, at " << operation;
            }
        }
        EXPECT_EQ(Stored(*undo), row.stored);
        EXPECT_EQ(calls, row.calls);
        // An undone item raises a frame event through raiseTo, and this must have reached the
        // handler by the end of the script, even when a participant threw.
        if (!row.calls.empty())
        {
            EXPECT_NE(std::find(heard.events.begin(), heard.events.end(), "frame:1"), heard.events.end())
                << "the handlers hear of what was undone";
        }
    }
}

TEST_F(UndoManagerTest, AHistoryReadAfterUndoneStepsReplacesTheRedoTailAndEndsInsideTheSteps)
{
    // Two stored steps [a] and [a, b], with the index when one is given.
    const auto document = [](long long index) {
        auto root = std::make_shared<Core::Property>("root");
        const auto writer = PhotoUtil::SerializerProperty::Create(*root);
        if (index >= 0)
            writer->Set(SerializeNames::UndoManager::INDEX, index);
        auto storage = writer->SetCollection(SerializeNames::UndoManager::STORAGE);
        storage->AddItem()->SetCollection(SerializeNames::UndoManager::ITEM_LIST)->Set(SerializeNames::UndoManager::ITEM, std::string("a"));
        auto both = storage->AddItem()->SetCollection(SerializeNames::UndoManager::ITEM_LIST);
        both->Set(SerializeNames::UndoManager::ITEM, std::string("a"));
        both->Set(SerializeNames::UndoManager::ITEM, std::string("b"));
        return root;
    };
    struct Read
    {
        long long index; // -1: none stored
        const char* stored;
    };
    // Two undos leave index 0 with [b] and [c] as the redo tail. Reading keeps [a] and puts the
    // two stored steps after it, which makes three, so the index must lie in 0 to 2: 1 is taken as
    // it stands, none means 2, and 3 is already too high. After a failed read the old tail is
    // still there.
    for (const Read& row : {Read{-1, "2|a|a|a,b"}, Read{1, "1|a|a|a,b"}, Read{3, "0|a|b|c"}, Read{4, "0|a|b|c"}})
    {
        SCOPED_TRACE(row.index);
        const IUndoManager::Ptr undo = UndoManager::Create(frames);
        for (Participant* participant : {&a, &b, &c})
        {
            undo->SetAvailableItem(participant);
            undo->Add(participant);
        }
        undo->Undo();
        undo->Undo();
        const auto root = document(row.index);
        if (row.index >= 3)
        {
            EXPECT_THROW(undo->Deserialize(PhotoUtil::SerializerProperty::Create(*root)), PhotoCoreException);
        }
        else
        {
            undo->Deserialize(PhotoUtil::SerializerProperty::Create(*root));
        }
        EXPECT_EQ(Stored(*undo), row.stored);
        if (row.index == -1)
        {
            EXPECT_FALSE(undo->IsRedoEnabled());
            log.clear();
            // A step that was read works like an added one: its items are undone newest first.
            undo->Undo();
            EXPECT_EQ(log, (Strings{"b.undo", "a.undo"}));
        }
    }
}
}
