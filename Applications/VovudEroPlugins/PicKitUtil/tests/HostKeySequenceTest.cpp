/*
 * Checks the kit's key sequence as a value with three parts: its text, its default and its
 * editable flag. A table of small scenarios covers how construction, copying, assignment and reset
 * treat these parts differently, and one loop compares the outcome of each. A second test converts
 * whole lists to Qt's own type.
 */
#include <Korvel/VovudEro/PicKitUtil/KeySequence.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace VovudEro = Korvel::VovudEro;
using VovudEro::KeySequence;

namespace
{
TEST(PicKitUtilHostKeySequence, KeepsItsTextDefaultAndEditableFlag)
{
    // One scenario with the values expected of it. The sequence is built by a function, so a case
    // can run several steps before it is checked.
    struct Case
    {
        const char* name;
        std::function<KeySequence()> make;
        QString portable;     // toString(PortableText)
        QString native;       // toString(NativeText)
        QString defaultText;  // Default()
        bool editable;
    };
    const std::vector<Case> cases{
        {"built from Ctrl+S", [] { return KeySequence("Ctrl+S", "Ctrl+S"); }, "Ctrl+S", "Ctrl+S", "Ctrl+S", true},
        {"a text that does not parse is kept",
         [] { return KeySequence("Hold Space", "H"); }, "Hold Space", "Hold Space", "H", true},
        {"a copy keeps all three",
         [] {
             // The default differs from the text and the flag is turned off, so a copy that only
             // took the text would show.
             KeySequence original("Ctrl+D", "F2");
             original.SetEditable(false);
             return KeySequence(original);
         },
         "Ctrl+D", "Ctrl+D", "F2", false},
        {"a copy of an unparsable sequence keeps its text",
         [] { return KeySequence(KeySequence("Hold Space", "")); }, "Hold Space", "Hold Space", "", true},
        {"assignment takes the sequence, not the default or the flag",
         [] {
             // Only "Alt+F4" comes over. The target keeps its own default "Ctrl+B" and its flag,
             // and the source's "F1" is dropped. A turned-off flag does not stop an assignment,
             // though it does stop a reset.
             KeySequence target("Ctrl+A", "Ctrl+B");
             target.SetEditable(false);
             target = KeySequence("Alt+F4", "F1");
             return target;
         },
         "Alt+F4", "Alt+F4", "Ctrl+B", false},
        {"assignment of an unparsable sequence takes its text",
         [] {
             // Text that does not parse must replace the old "Ctrl+A" too, and not leave it
             // standing.
             KeySequence target("Ctrl+A", "Ctrl+B");
             target = KeySequence("Hold Space", "F1");
             return target;
         },
         "Hold Space", "Hold Space", "Ctrl+B", true},
        {"reset goes back to the default",
         [] {
             KeySequence sequence("Ctrl+A", "Ctrl+Shift+Z");
             sequence.Reset();
             return sequence;
         },
         "Ctrl+Shift+Z", "Ctrl+Shift+Z", "Ctrl+Shift+Z", true},
        {"reset leaves a fixed sequence alone",
         [] {
             KeySequence sequence("Ctrl+A", "Ctrl+Shift+Z");
             sequence.SetEditable(false);
             sequence.Reset();
             return sequence;
         },
         "Ctrl+A", "Ctrl+A", "Ctrl+Shift+Z", false},
        {"reset to an empty default empties the sequence",
         [] {
             // An empty default counts as a default: the reset clears "Ctrl+A" and does not skip.
             KeySequence sequence("Ctrl+A", "");
             sequence.Reset();
             return sequence;
         },
         "", "", "", true},
    };
    for (const Case& test : cases)
    {
        const KeySequence sequence = test.make();
        // Text that does not parse comes back unchanged in both formats.
        EXPECT_EQ(sequence.toString(QKeySequence::PortableText), test.portable) << test.name;
        EXPECT_EQ(sequence.toString(QKeySequence::NativeText), test.native) << test.name;
        EXPECT_EQ(sequence.Default(), test.defaultText) << test.name;
        EXPECT_EQ(sequence.Editable(), test.editable) << test.name;
    }
}

TEST(PicKitUtilHostKeySequence, ListsConvertInOrder)
{
    EXPECT_TRUE(KeySequence::ToQKeySequenceList({}).isEmpty());
    const QList<QKeySequence> converted =
        KeySequence::ToQKeySequenceList({KeySequence("Ctrl+=", ""), KeySequence("Ctrl++", ""), KeySequence("F1", "")});
    // The order of the input is kept and the empty defaults play no part.
    EXPECT_EQ(converted, (QList<QKeySequence>{QKeySequence("Ctrl+="), QKeySequence("Ctrl++"), QKeySequence("F1")}));
}
}
