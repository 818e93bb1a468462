/*
 * Takes a recording editor through the shared hotkey manager: registration, updates, a late
 * registration and removal. The editor keeps each table it is handed, so the test sees both how
 * often it is told and what it is told. The manager is one object for the process, so every step
 * builds on the one before.
 */
#include <Korvel/VovudEro/PicKitUtil/HotkeyManager.h>

#include <gtest/gtest.h>

#include <vector>

namespace VovudEro = Korvel::VovudEro;
using Korvel::App::HotkeyTable;
using VovudEro::HotkeyManager;
using VovudEro::KeySequence;

namespace
{
class RecordingEditor : public Korvel::App::IHotkeyEditor
{
public:
    void ApplyHotkeys(const HotkeyTable& hotkeys) override { tables.push_back(hotkeys); }
    std::vector<HotkeyTable> tables;
};

QKeySequence Keys(const char* text)
{
    return QKeySequence(QString::fromLatin1(text));
}

TEST(PicKitUtilHostHotkeyTable, EditorsGetEveryTableAndDroppedNamesLoseTheirHotkeys)
{
    HotkeyManager& manager = HotkeyManager::get();
    RecordingEditor early;
    manager.addHandler(&early);
    // Registration itself delivers the current table, which is empty before the first update.
    ASSERT_EQ(early.tables.size(), 1u);
    EXPECT_TRUE(early.tables.back().isEmpty());

    manager.updateHotkeys({{"undo", {KeySequence("Ctrl+Z", "Ctrl+Z")}},
                           {"zoomIn", {KeySequence("Ctrl++", "Ctrl++"), KeySequence("Ctrl+=", "")}}});
    ASSERT_EQ(early.tables.size(), 2u);
    // Only the sequences go out, not the defaults: "Ctrl+=" arrives although its default is empty.
    EXPECT_EQ(early.tables.back(), (HotkeyTable{{"undo", {Keys("Ctrl+Z")}}, {"zoomIn", {Keys("Ctrl++"), Keys("Ctrl+=")}}}));

    // The new table drops "zoomIn": it goes out empty, so no editor keeps the old chords alive.
    manager.updateHotkeys({{"undo", {KeySequence("Alt+Backspace", "Ctrl+Z")}}});
    const HotkeyTable dropped{{"undo", {Keys("Alt+Backspace")}}, {"zoomIn", {}}};
    ASSERT_EQ(early.tables.size(), 3u);
    EXPECT_EQ(early.tables.back(), dropped);

    // A late editor starts with the current table.
    RecordingEditor late;
    manager.addHandler(&late);
    ASSERT_EQ(late.tables.size(), 1u);
    EXPECT_EQ(late.tables.back(), dropped);
    EXPECT_EQ(early.tables.size(), 3u);

    // A removed editor hears nothing more.
    manager.removeHandler(&early);
    manager.updateHotkeys({});
    EXPECT_EQ(early.tables.size(), 3u);
    ASSERT_EQ(late.tables.size(), 2u);
    // A name once known stays in the table. An empty update therefore gives two empty lists and
    // not an empty table.
    EXPECT_EQ(late.tables.back(), (HotkeyTable{{"undo", {}}, {"zoomIn", {}}}));
    manager.removeHandler(&late);
    EXPECT_TRUE(manager.handlers().isEmpty());
}
}
