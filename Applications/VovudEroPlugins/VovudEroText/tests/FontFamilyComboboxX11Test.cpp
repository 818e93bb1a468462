// The font chooser with the program's INI settings store and the real font database (the system's
// families plus the embedded ones), on an X server of the test's own.

#include <Korvel/VovudEro/VovudEroText/FontFamilyCombobox.h>
#include <Korvel/VovudEro/VovudEroText/FontsLoader.h>

#include <Korvel/App/Application.h>
#include <Korvel/App/ISettingsManager.h>

#include <QFontDatabase>
#include <QLineEdit>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

using Korvel::VovudEro::VovudEroText::FontFamilyCombobox;
using Korvel::VovudEro::VovudEroText::FontsLoader;

namespace
{
// The box saves its last-used families under this key, joined with semicolons and newest first, as
// the restart test below reads back.
const std::string LastUsedKey = "Korvel::VovudEro::VovudEroText::FontFamilyCombobox_lastUsedFontsValue";

std::shared_ptr<Korvel::App::ISettingsManager> Store()
{
    return Korvel::App::Application::Instance()->GetSettingsManager();
}

class FontFamilyComboboxTest : public ::testing::Test
{
protected:
    // A box saves its list when it is destroyed, so without this reset the choices made in one
    // test would decide the rows and the current family of the next.
    void SetUp() override { Store()->SetString(LastUsedKey, ""); }

    // Filling finishes only while events run: CurrentFontSizes() stays null until then, so the
    // helper waits up to 20 seconds for it. The check is an EXPECT because gtest's ASSERT macros
    // need a function that returns void.
    std::unique_ptr<FontFamilyCombobox> MakeFilledBox()
    {
        auto box = std::make_unique<FontFamilyCombobox>();
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->CurrentFontSizes() != nullptr; }, 20000));
        return box;
    }

    static QStringList Rows(const QComboBox& box)
    {
        QStringList rows;
        for (int row = 0; row < box.count(); ++row)
            rows << box.itemText(row);
        return rows;
    }

    // The families between the caption "LastUse" and the first separator.
    static QStringList LastUsedRows(const QComboBox& box)
    {
        QStringList rows;
        // Row 0 is the caption, so the scan starts at row 1. A separator has an empty text, which
        // ends the group.
        for (int row = 1; row < box.count() && !box.itemText(row).isEmpty(); ++row)
            rows << box.itemText(row);
        return rows;
    }
};

TEST_F(FontFamilyComboboxTest, FreshStoreShowsTheInstalledDefaultsOrTheFirstOtherFamily)
{
    auto box = MakeFilledBox();
    const QStringList families = QFontDatabase().families();

    QStringList expected;
    for (const QString& name : FontFamilyCombobox::DefaultLastUsed())
        if (families.contains(name))
            expected << name;
    // With none of the default families installed, the group holds one family instead: the first
    // in database order that is not a popular one.
    if (expected.isEmpty())
    {
        for (const QString& name : families)
            if (!FontFamilyCombobox::PopularFamilies().contains(name))
            {
                expected << name;
                break;
            }
    }
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ("LastUse", box->itemText(0));
    EXPECT_EQ(expected, LastUsedRows(*box));
    EXPECT_EQ(expected.front(), box->currentText());
    EXPECT_EQ(1, box->currentIndex());
    EXPECT_FALSE(box->CurrentFontSizes()->empty());

    // Every popular family is one the plug-in ships, so the "Popular" group lists them all.
    const QStringList rows = Rows(*box);
    const int popularCaption = rows.indexOf("Popular");
    // indexOf gives -1 for a missing caption, and row 0 belongs to "LastUse", so a valid position
    // is above 0.
    ASSERT_GT(popularCaption, 0);
    for (const QString& popular : FontFamilyCombobox::PopularFamilies())
    {
        EXPECT_TRUE(families.contains(popular)) << popular.toStdString();
        if (!expected.contains(popular))
        {
            EXPECT_GT(rows.indexOf(popular), popularCaption) << popular.toStdString();
        }
    }
    // Apart from the separators and three captions, each family takes exactly one row, so a
    // last-used family is not repeated in its own group. With 40 families and two separators the
    // box has 45 rows, and 45 - 2 - 3 = 40.
    EXPECT_EQ(families.size(), box->count() - rows.count(QString()) - 3);
}

// The popular group names the families of the fonts the plug-in ships, one for each font file in
// the order of the fonts configuration: a name the files do not declare would never show.
TEST_F(FontFamilyComboboxTest, PopularFamiliesAreTheFamiliesOfTheShippedFonts)
{
    QStringList shipped;
    for (const std::string& path : FontsLoader::LoadPathForFonts())
    {
        const int id = QFontDatabase::addApplicationFont(QString::fromStdString(path));
        ASSERT_GE(id, 0) << path;
        const QStringList declared = QFontDatabase::applicationFontFamilies(id);
        ASSERT_EQ(1, declared.size()) << path;
        shipped << declared.front();
    }
    // The lists are compared as joined strings, so that order counts too and a failure prints both
    // lists in full.
    EXPECT_EQ(shipped.join("; ").toStdString(), FontFamilyCombobox::PopularFamilies().join("; ").toStdString());
    EXPECT_EQ(shipped.size(), QSet<QString>(shipped.begin(), shipped.end()).size()) << "a family shipped twice";
}

TEST_F(FontFamilyComboboxTest, SixthFamilyDropsTheOldestAndAChosenOneMovesToTheFront)
{
    const QStringList families = QFontDatabase().families();
    // The test uses indexes 1 to 6, which takes at least seven families.
    ASSERT_GE(families.size(), 7);
    QStringList chosen;
    {
        auto box = MakeFilledBox();
        for (int i = 1; i <= 6; ++i)
        {
            box->SetCurrentFont(families[i].toStdString());
            EXPECT_EQ(families[i], box->currentText());
            chosen.prepend(families[i]);
        }
        // Each choice goes to the front, so chosen is 6, 5, 4, 3, 2, 1. The first five remain and
        // family 1, the oldest, falls out.
        const QStringList newestFive = chosen.mid(0, 5);
        EXPECT_EQ(newestFive, box->LastUsedFamilies());
        EXPECT_EQ(newestFive, LastUsedRows(*box));

        // Family 3 is already in the list 6, 5, 4, 3, 2. Choosing it again gives 3, 6, 5, 4, 2: it
        // moves, nothing drops out, and its old row goes away.
        box->SetCurrentFont(families[3].toStdString());
        const QStringList moved{families[3], families[6], families[5], families[4], families[2]};
        EXPECT_EQ(moved, box->LastUsedFamilies());
        EXPECT_EQ(moved, LastUsedRows(*box));
        EXPECT_EQ(1, Rows(*box).count(families[3]));
    }
    // The destructor saved the list; the next box starts with it.
    const QStringList saved{families[3], families[6], families[5], families[4], families[2]};
    EXPECT_EQ(saved.join(';').toStdString(), Store()->GetString(LastUsedKey, ""));
    auto next = MakeFilledBox();
    EXPECT_EQ(saved, LastUsedRows(*next));
    // The front of the saved list also becomes the current family of the new box.
    EXPECT_EQ(families[3], next->currentText());
}

TEST_F(FontFamilyComboboxTest, WheelStepsThroughTheFamilyListInItsOwnOrder)
{
    const QStringList families = QFontDatabase().families();
    ASSERT_GE(families.size(), 4);

    auto box = MakeFilledBox();
    // Without a frame or a window manager's placement, the box sits exactly at the geometry set
    // next.
    box->setWindowFlags(Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    box->setGeometry(100, 100, 300, 30);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    // Starting at index 1 leaves room for two steps down and, after them, three steps up to index
    // 0.
    box->SetCurrentFont(families[1].toStdString());

    // The spy is created after the starting family is set, so that the signals counted at the end
    // come from the wheel steps.
    QSignalSpy sizes(box.get(), &FontFamilyCombobox::updateFontSizes);
    const QPoint centre = box->rect().center();
    const auto turn = [&](int delta) {
        QWheelEvent event(centre, box->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(box.get(), &event);
        return event.isAccepted();
    };
    // A step moves the family to the front of the last-used group, so the rows change under the
    // wheel. After stepping from family 1 to 2 the group reads 2, 1, and going down by rows would
    // return to 1. The expected names therefore follow the database order. The new family may
    // arrive with a later event, hence the wait.
    const auto wheel = [&](int delta, const QString& expected) {
        EXPECT_TRUE(turn(delta));
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->currentText() == expected; }, 5000))
            << box->currentText().toStdString() << " instead of " << expected.toStdString();
        EXPECT_EQ(expected, box->LastUsedFamilies().front());
    };
    wheel(-120, families[2]); // down: the next family
    wheel(-120, families[3]);
    wheel(120, families[2]); // up: the previous family
    wheel(120, families[1]);
    wheel(120, families[0]);
    EXPECT_GE(sizes.count(), 5);

    // At the first family, wheel up does nothing.
    EXPECT_TRUE(turn(120));
    EXPECT_EQ(families[0], box->currentText());
}

TEST_F(FontFamilyComboboxTest, ReturnInSearchModeRestoresTheFamily)
{
    auto box = MakeFilledBox();
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    const QString family = box->currentText();
    const int rows = box->count();
    QSignalSpy exits(box.get(), &FontFamilyCombobox::exitSearchMode);

    box->OnSearchModeChanged(true);
    ASSERT_TRUE(box->isEditable());
    EXPECT_TRUE(box->lineEdit()->text().isEmpty());
    EXPECT_TRUE(box->findChild<QWidget*>("clearBtn")->isVisibleTo(box.get()));
    // Return in an editable QComboBox normally adds unknown text as a new row. Here the text must
    // be dropped, the family shown again and the row count left as it was.
    QTest::keyClicks(box->lineEdit(), "No such family");
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);

    EXPECT_EQ(family, box->lineEdit()->text());
    EXPECT_EQ(family, box->currentText());
    EXPECT_EQ(rows, box->count());
    EXPECT_GE(exits.count(), 1);

    box->OnSearchModeChanged(false);
    EXPECT_FALSE(box->isEditable());
    EXPECT_EQ(family, box->currentText());
}

TEST_F(FontFamilyComboboxTest, DestroyedRightAfterConstructionHundredTimes)
{
    for (int i = 0; i < 100; ++i)
    {
        auto box = std::make_unique<FontFamilyCombobox>();
        // Events run after every tenth construction (i = 0, 10, ... 90), so some boxes die before
        // any event is delivered and others after their filling has had a chance to proceed.
        if (i % 10 == 0)
            QCoreApplication::processEvents();
    }
    // Completions of the destroyed boxes would land here.
    QTest::qWait(200);
    auto box = MakeFilledBox();
    // More than three rows means that the box holds more than its three captions, so filling still
    // works after the hundred destroyed boxes.
    EXPECT_GT(box->count(), 3);
}
}
