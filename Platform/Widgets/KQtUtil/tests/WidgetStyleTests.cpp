/*
 * Exercises style properties, shared hover marks, signals joined through a named channel, and
 * hiding the whole application, each on live Qt objects. The tests mostly look for the effect
 * outside the helper: a palette colour, a dynamic property, a signal count or a window's
 * visibility. The hover test sends its events itself, so it needs no shown window.
 */
#include "Korvel/Util/AppVisibility.h"
#include "Korvel/Util/HoverGroup.h"
#include "Korvel/Util/ObjectsConnector.h"
#include "Korvel/Util/WidgetStyle.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

TEST(ApplyWidgetStyleTest, TheStyleSheetFollowsTheProperty)
{
    QLabel label;
    label.setStyleSheet("QLabel[SubStyle=\"Alarm\"] { color: rgb(255, 0, 0); }"
                        "QLabel[Active=\"Yes\"] { color: rgb(0, 0, 255); }");
    label.ensurePolished();
    // Read after ensurePolished, so the style sheet is in force and this is the colour when no
    // rule matches.
    const QColor plain = label.palette().color(QPalette::WindowText);

    Korvel::Util::ApplyWidgetStyle(&label, "Alarm");
    EXPECT_EQ(QColor(255, 0, 0), label.palette().color(QPalette::WindowText));
    EXPECT_EQ("Alarm", Korvel::Util::GetWidgetStyle(&label));

    // An empty value makes the Alarm rule stop matching. SubStyle is the property that the call
    // above set without naming it.
    Korvel::Util::ApplyWidgetStyle(&label, "", "SubStyle");
    EXPECT_EQ(plain, label.palette().color(QPalette::WindowText));

    Korvel::Util::ApplyWidgetStyle(&label, "Yes", "Active");
    EXPECT_EQ(QColor(0, 0, 255), label.palette().color(QPalette::WindowText));

    EXPECT_EQ(QString(), Korvel::Util::GetWidgetStyle(nullptr, "Active"));
    Korvel::Util::ApplyWidgetStyle(nullptr, "ignored");
}

TEST(HoverGroupTest, EnteringOneMemberMarksAll)
{
    QLabel first;
    QLabel second;
    Korvel::Util::HoverGroup group;
    group.addWidget(&first);
    group.addWidget(&second);

    QEvent enter(QEvent::Enter);
    // The event goes to the first label and the mark is read on the second, so it has to pass
    // through the group.
    QApplication::sendEvent(&first, &enter);
    EXPECT_TRUE(second.property("hovered").toBool());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&first, &leave);
    EXPECT_FALSE(second.property("hovered").toBool());
}

namespace
{
class Emitter : public QObject
{
    Q_OBJECT
signals:
    void Fired(int value);
};
}

TEST(ObjectsConnectorTest, ConnectsEmittersAndReceiversInEitherOrder)
{
    using Korvel::Util::ObjectsConnector;
    const QString channel = "ObjectsConnectorTest.Channel";
    Emitter early;
    ObjectsConnector::registerEmitter(channel, &early, SIGNAL(Fired(int)));
    Emitter receiver;
    ObjectsConnector::registerReceiver(channel, &receiver, SIGNAL(Fired(int)));
    auto late = std::make_unique<Emitter>();
    ObjectsConnector::registerEmitter(channel, late.get(), SIGNAL(Fired(int)));
    // Registering the same signal twice must still give one connection: emitting 1 and 2 arrives
    // as two signals, where a doubled connection would give three.
    ObjectsConnector::registerEmitter(channel, late.get(), SIGNAL(Fired(int)));

    QSignalSpy received(&receiver, &Emitter::Fired);
    emit early.Fired(1);
    emit late->Fired(2);
    ASSERT_EQ(2, received.count());
    EXPECT_EQ(2, received.at(1).at(0).toInt());

    // Destroys an emitter that is still registered, before the receiver leaves the channel.
    late.reset();
    ObjectsConnector::unregisterReceiver(channel, &receiver, SIGNAL(Fired(int)));
    emit early.Fired(3);
    EXPECT_EQ(2, received.count());
}

TEST(AppVisibilityTest, HidesAndShowsTheVisibleWindowsOnly)
{
    QWidget shown;
    shown.show();
    // Never shown, so unhide must leave it hidden.
    QWidget hidden;
    Korvel::Util::hide();
    EXPECT_TRUE(Korvel::Util::IsApplicationHidden());
    EXPECT_FALSE(shown.isVisible());
    Korvel::Util::unhide();
    EXPECT_FALSE(Korvel::Util::IsApplicationHidden());
    EXPECT_TRUE(shown.isVisible());
    EXPECT_FALSE(hidden.isVisible());
}

#include "WidgetStyleTests.moc"
