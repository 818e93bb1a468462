#include "GraphicsItems/GraphicsProxyWidget.h"

#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{
using Korvel::Rv::GraphicsProxyWidget;

bool Marked(const QWidget* widget)
{
    return widget->property(GraphicsProxyWidget::MarkerProperty()).toBool();
}

// The embedded widget's first event attaches its tree; children added later follow.
TEST(GraphicsProxyWidgetTest, FollowsTheEmbeddedTreeAndKeepsExtendedStyleOptionOff)
{
    QGraphicsScene scene;
    auto* proxy = new GraphicsProxyWidget(nullptr);
    scene.addItem(proxy);
    EXPECT_FALSE(proxy->flags() & QGraphicsItem::ItemUsesExtendedStyleOption);
    auto* panel = new QWidget;
    auto* first = new QLabel(QStringLiteral("first"), panel);
    proxy->setWidget(panel);
    QEvent event(QEvent::ToolTipChange);
    QCoreApplication::sendEvent(panel, &event);
    EXPECT_TRUE(Marked(panel));
    EXPECT_TRUE(Marked(first));
    auto* later = new QLabel(QStringLiteral("later"), panel);
    EXPECT_TRUE(Marked(later));
    delete proxy;
    EXPECT_FALSE(scene.items().contains(proxy));
}

TEST(GraphicsProxyWidgetTest, MarkedWidgetIsNotTakenTwiceAndIsFreedWithItsProxy)
{
    QWidget widget;
    auto* first = new GraphicsProxyWidget(nullptr);
    QEvent event(QEvent::ToolTipChange);
    first->eventFilter(&widget, &event);
    EXPECT_TRUE(Marked(&widget));
    auto* second = new GraphicsProxyWidget(nullptr);
    second->eventFilter(&widget, &event); // already marked: stays with the first
    delete first;
    EXPECT_FALSE(Marked(&widget));
    second->eventFilter(&widget, &event);
    EXPECT_TRUE(Marked(&widget));
    delete second;
    EXPECT_FALSE(Marked(&widget));
}

TEST(GraphicsProxyWidgetTest, ProxiesForInnerWidgetsAreOfTheSameKind)
{
    QGraphicsScene scene;
    auto* proxy = new GraphicsProxyWidget(nullptr);
    scene.addItem(proxy);
    auto* panel = new QWidget;
    auto* inner = new QLabel(QStringLiteral("inner"), panel);
    proxy->setWidget(panel);
    QGraphicsProxyWidget* child = proxy->createProxyForChildWidget(inner);
    EXPECT_NE(dynamic_cast<GraphicsProxyWidget*>(child), nullptr);
    EXPECT_EQ(child->parentItem(), proxy);
}

// A popup of an embedded widget is shown through a proxy of its own, without the extended
// style option.
TEST(GraphicsProxyWidgetTest, PopupProxiesKeepExtendedStyleOptionOff)
{
    QGraphicsScene scene;
    QGraphicsView view(&scene);
    auto* proxy = new GraphicsProxyWidget(nullptr);
    scene.addItem(proxy);
    auto* combo = new QComboBox;
    combo->addItems({QStringLiteral("one"), QStringLiteral("two")});
    proxy->setWidget(combo);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    combo->showPopup();
    QGraphicsProxyWidget* popupProxy = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QGraphicsItem* item : proxy->childItems())
            if (auto* child = dynamic_cast<QGraphicsProxyWidget*>(item))
                popupProxy = child;
        return popupProxy != nullptr && popupProxy->isVisible();
    }));
    EXPECT_FALSE(popupProxy->flags() & QGraphicsItem::ItemUsesExtendedStyleOption);
    combo->hidePopup();
}
}
