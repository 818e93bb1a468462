// The text settings bar beside the drawing panel.

#include "ScreenshotPanelsRig.h"

#include <QButtonGroup>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QToolButton>

#include <X11/keysym.h>

namespace
{
using namespace ScreenshotPanelsTesting;

// The font sizes the settings were given, in order.
class FontSizeWrites : public IToolSettingsObserver
{
public:
    // Starts from the size already stored, so a notification that leaves the size alone records
    // nothing. The object registers itself by address and unregisters in its destructor, so the
    // settings must outlive it.
    explicit FontSizeWrites(IToolSettings& settings)
        : settings(settings)
        , last(settings.GetTextFontSize())
    {
        settings.RegisterEventHandler(this);
    }
    ~FontSizeWrites() override { settings.UnregisterEventHandler(this); }
    // The callback doesn't say which setting changed, so the size is compared with the last one
    // seen. The list therefore holds changes, not calls: writing 288 twice in a row adds one
    // entry.
    void OnToolSettingsChanged() override
    {
        if (settings.GetTextFontSize() != last)
            sizes.push_back(last = settings.GetTextFontSize());
    }
    IToolSettings& settings;
    // Kept when a test clears `sizes`, so the next entry is still judged against the size before
    // it.
    int last;
    std::vector<int> sizes;
};

class ScreenshotPanelsTextBar : public ScreenshotPanelsRig
{
protected:
    void SetUp() override
    {
        ScreenshotPanelsRig::SetUp();
        // A fatal assertion in the base only leaves the base's own SetUp; without this check the
        // lines below would run on a half-built rig.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Click(Find("textButton")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return item->GetTextSettingsPanelProxy()->isVisible(); }, WAIT_MS));
    }

    QButtonGroup* Group(const char* name) const { return Find<QButtonGroup>(name); }

    // The id is the one the button was given in its group, the same number that checkedId()
    // reports.
    QAbstractButton* Swatch(const char* group, int id) const { return Group(group)->button(id); }

    // Rebuilds the controller and the panels over the same store, as the next screenshot does.
    void Restart()
    {
        // Calls the base SetUp by name, so the text button is not clicked again: the caller has to
        // activate the text tool. Widgets found before this call must be looked up again.
        TearDown();
        ScreenshotPanelsRig::SetUp();
    }
};

TEST_F(ScreenshotPanelsTextBar, ShowsOnlyWithTheTextTool)
{
    Screenshot(QStringLiteral("panels-text-bar"));
    ASSERT_TRUE(Click(Find("markersButton")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item->GetTextSettingsPanelProxy()->isVisible(); }, WAIT_MS));
    ASSERT_TRUE(Click(Find("textButton")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return item->GetTextSettingsPanelProxy()->isVisible(); }, WAIT_MS));
}

TEST_F(ScreenshotPanelsTextBar, EachEffectButtonOwnsOneBit)
{
    const std::vector<std::pair<const char*, int>> bits{
        {"boldFontButton", 1}, {"italicFontButton", 2}, {"underlineFontButton", 4}, {"strikethroughFontButton", 8}};
    Settings().SetTextFontEffects(0);
    for (const auto& [name, bit] : bits)
    {
        // The other three bits start set, so a button that overwrote them would show. For italic
        // (2): 13 is stored, a click gives 15 and the next click gives 13 again.
        Settings().SetTextFontEffects(15 & ~bit);
        ASSERT_TRUE(Click(Find(name))) << name;
        EXPECT_EQ(Settings().GetTextFontEffects(), 15) << name << " sets only its bit";
        ASSERT_TRUE(Click(Find(name))) << name;
        EXPECT_EQ(Settings().GetTextFontEffects(), 15 & ~bit) << name << " clears only its bit";
        // The other direction: the store is changed without a click and the button has to follow.
        Settings().SetTextFontEffects(bit);
        EXPECT_TRUE(Find(name)->isChecked()) << name << " shows the stored bit";
        Settings().SetTextFontEffects(0);
        EXPECT_FALSE(Find(name)->isChecked()) << name << " shows a bit cleared elsewhere";
    }
}

TEST_F(ScreenshotPanelsTextBar, ASizeIsWrittenOnceCompleteAndNeverBelowOne)
{
    auto* sizes = Find<QComboBox>("fontSizeSelectingComboBox");
    auto* field = Find<QLineEdit>("fontSizeSelectingLineEdit");
    FontSizeWrites writes(Settings());

    // From the list: open it with its arrow and choose 288.
    const QRect box = OnScreen(sizes);
    QWidget* list = sizes->view();
    // The click is repeated on each poll while the list is hidden, and stops once it shows. Six
    // pixels in from the right edge lies on the arrow, not in the editable field.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (!list->isVisible())
                ClickAt(QPoint(box.right() - 6, box.center().y()));
            return list->isVisible();
        },
        WAIT_MS));
    Screenshot(QStringLiteral("panels-size-list"));
    const int row = sizes->findText(QStringLiteral("288"));
    ASSERT_GE(row, 0);
    // Scrolling comes first because visualRect() depends on the scroll position. It answers in
    // viewport coordinates, hence the viewport's place on screen is added for the click.
    sizes->view()->scrollTo(sizes->model()->index(row, 0));
    const QRect cell = sizes->view()->visualRect(sizes->model()->index(row, 0));
    const QPoint inList = cell.center();
    const QRect listOnScreen = OnScreen(sizes->view()->viewport());
    ASSERT_FALSE(listOnScreen.isEmpty());
    ASSERT_TRUE(ClickAt(listOnScreen.topLeft() + inList));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Settings().GetTextFontSize() == 288; }, WAIT_MS));
    // A single entry also shows that opening and scrolling the list changed no size on the way.
    EXPECT_EQ(writes.sizes, std::vector<int>{288});

    // Typed: nothing is written until Return.
    writes.sizes.clear();
    ASSERT_TRUE(Click(field));
    // With 288 selected, the first digit replaces it instead of being added to it.
    field->selectAll();
    ASSERT_TRUE(Press(XK_1));
    ASSERT_TRUE(Press(XK_4));
    ASSERT_TRUE(Press(XK_4));
    // Waits until all three digits have arrived; otherwise the check for no writes could pass
    // before there was anything to write.
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->text() == QLatin1String("144"); }, WAIT_MS))
        << field->text().toStdString();
    EXPECT_TRUE(writes.sizes.empty()) << "no write while typing";
    ASSERT_TRUE(Press(XK_Return));
    EXPECT_EQ(writes.sizes, std::vector<int>{144});

    // An emptied field writes the smallest size and shows it.
    writes.sizes.clear();
    field->selectAll();
    ASSERT_TRUE(Press(XK_BackSpace));
    EXPECT_TRUE(writes.sizes.empty());
    ASSERT_TRUE(Press(XK_Return));
    // The stored size was still 144 until Return, so 1 counts as a change and is recorded.
    EXPECT_EQ(writes.sizes, std::vector<int>{1});
    EXPECT_EQ(field->text(), QLatin1String("1"));
}

TEST_F(ScreenshotPanelsTextBar, TransparentSwatchesClearTheFillAndTheOutline)
{
    // An opacity of -1 marks an outline case; the background cases carry an outline of -1 that is
    // not read. In each group the order is coloured, transparent, coloured, so the outline size
    // must go 0.3, 0.0 and back to 0.3.
    struct Case
    {
        const char* group;
        int id;
        QColor color;
        int opacity;
        double outline;
    };
    // Each swatch, from a transparent one and from a coloured one.
    for (const Case& c : {Case{"textBackgroundColorButtonGroup", 3, Qt::red, 255, -1},
                          Case{"textBackgroundColorButtonGroup", 0, Qt::transparent, 0, -1},
                          Case{"textBackgroundColorButtonGroup", 5, QColor("#2a58ff"), 255, -1},
                          Case{"outlineColorButtonGroup", 5, QColor("#2a58ff"), -1, 0.3},
                          Case{"outlineColorButtonGroup", 0, Qt::transparent, -1, 0.0},
                          Case{"outlineColorButtonGroup", 2, Qt::green, -1, 0.3}})
    {
        ASSERT_TRUE(Click(Swatch(c.group, c.id))) << c.group << " " << c.id;
        if (c.opacity >= 0)
        {
            EXPECT_EQ(Settings().GetTextBackgroundOpacity(), c.opacity) << c.id;
            // QColor compares alpha too, so opaque black would not pass for transparent.
            EXPECT_EQ(Settings().GetTextBackgroundColor(), c.color) << c.id;
        }
        else
        {
            EXPECT_DOUBLE_EQ(Settings().GetTextOutlineSize(), c.outline) << c.id;
            EXPECT_EQ(Settings().GetOutlineColor(), c.color) << c.id;
        }
        EXPECT_EQ(Group(c.group)->checkedId(), c.id) << c.group << " " << c.id;
    }
}

TEST_F(ScreenshotPanelsTextBar, TransparentChoicesSurviveTheNextScreenshot)
{
    ASSERT_TRUE(Click(Swatch("textBackgroundColorButtonGroup", 0)));
    ASSERT_TRUE(Click(Swatch("outlineColorButtonGroup", 0)));
    // A coloured choice beside the two transparent ones, to see that it is restored as well.
    ASSERT_TRUE(Click(Swatch("textColorButtonGroup", 2)));
    Restart();
    // Assertions that fail inside Restart() don't end this test by themselves.
    ASSERT_FALSE(HasFatalFailure());
    painting->ActivateTool(ToolType::Text);
    EXPECT_EQ(Group("textBackgroundColorButtonGroup")->checkedId(), 0);
    EXPECT_EQ(Group("outlineColorButtonGroup")->checkedId(), 0);
    EXPECT_EQ(Group("textColorButtonGroup")->checkedId(), 2);
    EXPECT_EQ(Settings().GetTextBackgroundOpacity(), 0);
    EXPECT_EQ(Settings().GetTextOutlineSize(), 0.0);
}

TEST_F(ScreenshotPanelsTextBar, AMissingFamilyFallsToTheSystemsGeneralFont)
{
    auto* families = Find<QComboBox>("fontSelectingComboBox");
    // A system without the two default families (Qt lists "Sans Serif" as an alias here).
    for (const char* absent : {"Arial", "Sans Serif"})
        if (const int index = families->findText(absent); index >= 0)
            families->removeItem(index);
    // QFontInfo gives the family really used, where the system font may be named by an alias that
    // the list lacks.
    const QString general = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
    // Rules out -1, a family not listed, and 0, where falling to the general font would look the
    // same as falling to the first entry.
    ASSERT_GT(families->findText(general), 0) << "the general font is not the first family";

    Settings().SetTextFontName(families->itemText(2).toStdString());
    EXPECT_EQ(families->currentIndex(), 2) << "an installed family shows as it is";

    Settings().SetTextFontName("No Such Family");
    EXPECT_EQ(families->currentText(), general);
    EXPECT_EQ(QString::fromStdString(Settings().GetTextFontName()), general) << "written back";
}
}
