// The buttons that pick a sharing target: order by type whatever the order given, no second
// button for a type, captions or tool tips from the getters, and the pop-up list closing before
// it reports the choice.

#include <Korvel/Rv/Sharing/SharingButtons.h>

#include <QApplication>
#include <QLayout>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace Korvel::Rv::UI;
using Korvel::Rv::Service::Sharing::Type;

// The text is wrapped in a getter that runs only when a button asks for it. The lambda keeps the
// bare pointer, so `text` must outlive the info; the string literals passed here do.
SharingServiceInfo Info(const char* name, const char* text)
{
    return {QString::fromLatin1(name), [text] { return QString::fromLatin1(text); }};
}

// The button names of a container, in layout order.
QStringList Names(QWidget* container)
{
    QStringList names;
    for (auto* button : container->findChildren<SharingButton*>())
        names << button->objectName();
    return names;
}

// Walks the layout and not the child list, so the result is the order on screen. The stretch has
// no widget and is skipped.
QStringList RowOrder(SharingButtonsRow& row)
{
    QStringList names;
    for (int i = 0; i < row.layout()->count(); ++i)
        if (QWidget* widget = row.layout()->itemAt(i)->widget())
            names << widget->objectName();
    return names;
}

// The map is filled in another order than the one expected, so the row's order cannot come from
// the order of insertion.
TEST(SharingButtons, ARowFollowsTheTypeOrderAndASecondMapAddsOnlyNewTypes)
{
    SharingServices services;
    services.insert(Type::GoogleDrive, Info("GoogleDrive", "Google Drive"));
    services.insert(Type::KorvelCloud, Info("KorvelCloud", "Get link"));
    services.insert(Type::Telegram, Info("Telegram", "Telegram"));
    SharingButtonsRow row(services);
    EXPECT_EQ(RowOrder(row), (QStringList{"KorvelCloud", "Telegram", "GoogleDrive"}));

    // The same three types again: the count must stay 3 and not become 6.
    row.SetShareServices(services);
    EXPECT_EQ(Names(&row).size(), 3);

    // A new type joins in its place among the buttons, before the row's stretch.
    services.insert(Type::Mailto, Info("Mailto", "Mail To"));
    row.SetShareServices(services);
    EXPECT_EQ(RowOrder(row), (QStringList{"KorvelCloud", "Telegram", "GoogleDrive", "Mailto"}));
    const int last = row.layout()->count() - 1;
    // spacerItem() is null for an item that holds a widget, so this shows that the stretch is
    // still last after the insertion.
    EXPECT_TRUE(row.layout()->itemAt(last)->spacerItem());
    EXPECT_EQ(row.layout()->contentsMargins(), QMargins());
    EXPECT_EQ(row.layout()->spacing(), 0);

    QSignalSpy clicks(&row, &SharingButtonsRow::SharingItemClicked);
    row.findChild<SharingButton*>("Telegram")->click();
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].value<Type>(), Type::Telegram);
}

TEST(SharingButtons, TextIsTheCaptionOrInIconOnlyStyleTheToolTip)
{
    QString text = "YouTube";
    SharingServices services;
    // Captures `text` by reference, so changing the variable later acts as a change of language.
    services.insert(Type::YouTube, {"YouTube", [&text] { return text; }});
    SharingButtonsRow row(services);
    auto* button = row.findChild<SharingButton*>("YouTube");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->text().isEmpty()) << "no text before it is polished";

    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Showing the row polishes the button, and from then on the caption is expected.
    row.show();
    QApplication::processEvents();
    EXPECT_EQ(button->text(), "YouTube");

    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    text = "YouTube (new language)";
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers at once, so the new text can be checked on the next line.
    QApplication::sendEvent(button, &change);
    EXPECT_EQ(button->toolTip(), "YouTube (new language)");
    // In icon-only style the new text goes to the tool tip alone; the caption keeps its earlier
    // value.
    EXPECT_EQ(button->text(), "YouTube");
}

TEST(SharingButtons, TheListClosesItsPopUpBeforeItReportsTheChoice)
{
    SharingServices services;
    services.insert(Type::WhatsApp, Info("WhatsApp", "WhatsApp"));
    services.insert(Type::KorvelCloud, Info("KorvelCloud", "Get link"));
    SharingButtonsList list(services);
    // Gives the list the map it was built with; there must still be two widgets, not four.
    list.SetShareServices(services);
    ASSERT_EQ(list.WidgetsCount(), 2);
    EXPECT_EQ(list.GetWidget(0)->objectName(), "KorvelCloud");
    EXPECT_EQ(list.GetWidget(1)->objectName(), "WhatsApp");

    list.show();
    list.ShowPopup();
    ASSERT_TRUE(list.IsPopupVisible());
    std::vector<std::pair<Type, bool>> seen;
    // Notes whether the pop-up is visible at the moment of the signal. Checking after the click
    // could not tell which of the two came first.
    QObject::connect(&list, &SharingButtonsList::SharingItemClicked,
                     [&](Type type) { seen.emplace_back(type, list.IsPopupVisible()); });
    // Index 1 is WhatsApp, although it was inserted first, so the expected record is one entry
    // with WhatsApp and false.
    static_cast<SharingButton*>(list.GetWidget(1))->click();
    EXPECT_EQ(seen, (std::vector<std::pair<Type, bool>>{{Type::WhatsApp, false}}));
}
}
