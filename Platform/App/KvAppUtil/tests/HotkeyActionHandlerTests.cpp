/*
 * Checks how hotkeys reach QActions: an ActionParser passes actions to a HotkeyActionHandler,
 * which matches them to table entries by object name. The tests cover the default table, tables
 * applied before and after an action is registered, and the lifetimes of actions and handler.
 */
#include "Korvel/App/ActionParser.h"
#include "Korvel/App/HotkeyActionHandler.h"

#include <QAction>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace Korvel::App;

// PortableText reads the text the same way whatever the locale or platform.
QKeySequence Keys(const char* text)
{
    return QKeySequence(QString::fromLatin1(text), QKeySequence::PortableText);
}

TEST(HotkeyActionHandler, StartsFromThePhotoEditorsDefaultTable)
{
    const HotkeyActionHandler handler;
    const HotkeyTable& defaults = handler.GetDefaultHotkeys();
    EXPECT_EQ(defaults.size(), 20);
    EXPECT_EQ(handler.GetTags(), QList<QString>{"hotkeyTag"});
    EXPECT_EQ(defaults.value("playpause"), QList<QKeySequence>{Keys("Space")});
    EXPECT_EQ(defaults.value("saveAs"), QList<QKeySequence>{Keys("Ctrl+Shift+S")});
    EXPECT_EQ(defaults.value("hideOther"), QList<QKeySequence>{Keys("Ctrl+Alt+H")});
    // The lists are compared in order: Qt's platform bindings come first, the extra Ctrl+= last.
    EXPECT_EQ(defaults.value("zoomIn"), QKeySequence::keyBindings(QKeySequence::ZoomIn) << Keys("Ctrl+="));
    EXPECT_EQ(defaults.value("undo"), QKeySequence::keyBindings(QKeySequence::Undo));
}

TEST(HotkeyActionHandler, ParsedActionsFollowTheAppliedTableAndFallBackToTheDefaults)
{
    HotkeyActionHandler handler;
    ActionParser parser;
    parser.SetActionHandler(&handler);
    QAction saveAs;
    saveAs.setObjectName("saveAs");
    QAction help;
    help.setObjectName("help");
    QAction custom;
    custom.setObjectName("custom");
    custom.setShortcut(Keys("Ctrl+K"));
    auto separator = std::make_unique<QAction>();
    separator->setSeparator(true);
    // The separator and the null entry check that parsing gets past both.
    parser.parseActions({&saveAs, &help, &custom, separator.get(), nullptr});

    // Registered: the defaults at once; an action without one keeps its own.
    EXPECT_EQ(saveAs.shortcuts(), QList<QKeySequence>{Keys("Ctrl+Shift+S")});
    EXPECT_EQ(help.shortcuts(), QList<QKeySequence>{Keys("F1")});
    EXPECT_EQ(custom.shortcuts(), QList<QKeySequence>{Keys("Ctrl+K")});

    // A table rebinds the names it has (an empty list takes the hotkey away); the rest keep their
    // defaults.
    handler.ApplyHotkeys({{"saveAs", {Keys("Ctrl+Alt+S"), Keys("F12")}}, {"help", {}}, {"custom", {Keys("Ctrl+J")}}});
    EXPECT_EQ(saveAs.shortcuts(), (QList<QKeySequence>{Keys("Ctrl+Alt+S"), Keys("F12")}));
    EXPECT_TRUE(help.shortcuts().isEmpty());
    EXPECT_EQ(custom.shortcuts(), QList<QKeySequence>{Keys("Ctrl+J")});
    // Tables replace one another rather than add up: with an empty one, saveAs drops Ctrl+Alt+S
    // and F12 and returns to its default.
    handler.ApplyHotkeys({});
    EXPECT_EQ(saveAs.shortcuts(), QList<QKeySequence>{Keys("Ctrl+Shift+S")});

    // An action registered after a table takes the table's sequences; a destroyed one is skipped.
    auto late = std::make_unique<QAction>();
    // The same name as the help action above, which is still registered; one table entry must
    // serve both.
    late->setObjectName("help");
    handler.ApplyHotkeys({{"help", {Keys("Shift+F1")}}});
    parser.parseActions({late.get()});
    EXPECT_EQ(late->shortcuts(), QList<QKeySequence>{Keys("Shift+F1")});
    EXPECT_EQ(help.shortcuts(), QList<QKeySequence>{Keys("Shift+F1")});
    // Destroyed while registered: the next ApplyHotkeys() must pass over it and still update the
    // other help action.
    late.reset();
    handler.ApplyHotkeys({{"help", {Keys("F2")}}});
    EXPECT_EQ(help.shortcuts(), QList<QKeySequence>{Keys("F2")});
}

// Covers a parser that never had a handler and one whose handler has been destroyed. In both cases
// the action keeps its empty shortcut list.
TEST(HotkeyActionHandler, AParserWithoutAHandlerLeavesTheActionsAlone)
{
    ActionParser parser;
    QAction save;
    save.setObjectName("save");
    parser.parseActions({&save});
    {
        // The inner scope ends the handler's life while the parser, which was given its address,
        // lives on.
        HotkeyActionHandler handler;
        parser.SetActionHandler(&handler);
    }
    parser.parseActions({&save});
    EXPECT_TRUE(save.shortcuts().isEmpty());
}
}
