/*
 * Builds the sidebar's widgets once and lays the same widgets out anew for the screen edge the
 * panel is docked to. The constructor creates them, builds the right-edge layouts and sets the
 * texts; BuildSidebarForEdge later clears the layouts and builds others through BuildLayouts.
 * ApplySidebarStyles is a separate step that marks the widgets with edge and state and chooses the
 * tail's tooltip. Retranslate sets the tooltips again from the stored hotkey texts.
 */
#include "SidebarUi.h"

#include "Korvel/Util/WidgetStyle.h"
#include "KorvelWidget/KFrame.h"
#include "KorvelWidget/WidgetUtil.h"

#include "UI/WidgetBuilding.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QPushButton>

namespace Korvel::Rv::UI
{
namespace
{
using WidgetBuilding::Create;
using WidgetBuilding::NewLayout;

// The context must be the one named in QT_TRANSLATE_NOOP below, or the strings marked there would
// not be found.
QString Tr(const char* source)
{
    return QCoreApplication::translate("Sidebar", source);
}


// The two equal stretches share the spare length, which keeps the widget centred along the
// direction.
void CentreBetweenStretches(QBoxLayout::Direction direction, QWidget* owner, QWidget* centred)
{
    QBoxLayout* layout = NewLayout(direction, owner);
    layout->addStretch(0);
    layout->addWidget(centred);
    layout->addStretch(0);
}

QString EdgeText(ScreenEdge edge)
{
    switch (edge)
    {
    case Left:
        return QStringLiteral("Left");
    case Top:
        return QStringLiteral("Top");
    case Right:
        return QStringLiteral("Right");
    case Bottom:
        return QStringLiteral("Bottom");
    default:
        return {};
    }
}
}

// Each frame is made before the widgets that take it as parent. Members are initialized in the
// order the class declares them, not in the order of this list, so reordering the declarations
// could pass on an unset parent.
Sidebar::UI::UI(Sidebar* owner)
    : window(owner)
    , mainFrame(Create<KFrame>("mainFrame", owner))
    , tailAndBodyFrame(Create<KFrame>("tailAndBodyFrame", mainFrame))
    , tailButtonFrame(Create<KFrame>("tailButtonFrame", mainFrame))
    , tailButton(Create<QPushButton>("tailButton", tailButtonFrame))
    , bodyFrame(Create<KFrame>("bodyFrame", mainFrame))
    , bodyContentFrame(Create<KFrame>("bodyContentFrame", bodyFrame))
    , smallButtonsFrame(Create<KFrame>("smallButtonsFrame", bodyContentFrame))
    , settingsButton(Create<QPushButton>("settingsButton", smallButtonsFrame))
    , closeButton(Create<QPushButton>("closeButton", smallButtonsFrame))
    , screenshotButton(Create<QPushButton>("screenshotButton", bodyContentFrame))
    , recordButton(Create<QPushButton>("recordButton", bodyContentFrame))
    , plusButton(Create<QPushButton>("plusButton", bodyContentFrame))
    , openLibraryButton(Create<QPushButton>("openLibraryButton", bodyContentFrame))
{
    // No frame has a layout yet, so the builder can run without ClearLayouts.
    BuildSidebarForRightEdge();
    window->setCentralWidget(mainFrame);
    Retranslate();
}

void Sidebar::UI::BuildSidebarForEdge(ScreenEdge edge)
{
    // Must come before any builder: a QWidget takes one layout at a time, and Qt does not install
    // a second one over it. For NoEdge nothing is built afterwards.
    ClearLayouts();
    switch (edge)
    {
    case Left:
        BuildSidebarForLeftEdge();
        break;
    case Top:
        BuildSidebarForTopEdge();
        break;
    case Right:
        BuildSidebarForRightEdge();
        break;
    case Bottom:
        BuildSidebarForBottomEdge();
        break;
    default:
        break;
    }
}

void Sidebar::UI::ClearLayouts()
{
    for (QWidget* frame : {static_cast<QWidget*>(smallButtonsFrame), static_cast<QWidget*>(bodyFrame),
                           static_cast<QWidget*>(bodyContentFrame), static_cast<QWidget*>(tailButtonFrame),
                           static_cast<QWidget*>(tailAndBodyFrame), static_cast<QWidget*>(mainFrame)})
    {
        if (QLayout* layout = frame->layout())
        {
            ::Util::clearLayout(layout);
            delete layout;
        }
    }
}

void Sidebar::UI::BuildSidebarForTopEdge()
{
    BuildLayouts(true, closeButton, settingsButton, false);
}

void Sidebar::UI::BuildSidebarForBottomEdge()
{
    BuildLayouts(true, settingsButton, closeButton, true);
}

void Sidebar::UI::BuildSidebarForLeftEdge()
{
    BuildLayouts(false, closeButton, settingsButton, false);
}

void Sidebar::UI::BuildSidebarForRightEdge()
{
    BuildLayouts(false, settingsButton, closeButton, true);
}

void Sidebar::UI::BuildLayouts(bool horizontalEdge, QWidget* firstSmallButton, QWidget* secondSmallButton,
                               bool tailFirst)
{
    // Docked to the top or bottom the panel is a row; docked to the left or right, a column.
    const QBoxLayout::Direction along = horizontalEdge ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    const QBoxLayout::Direction across = horizontalEdge ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    // With an alignment a widget keeps its own size across the panel instead of being stretched
    // over the full width.
    const Qt::Alignment centred = horizontalEdge ? Qt::AlignVCenter : Qt::AlignHCenter;

    // The small buttons lie across the panel: side by side when it is a column, one above the
    // other when it is a row.
    QBoxLayout* small = NewLayout(across, smallButtonsFrame);
    small->addWidget(firstSmallButton);
    small->addWidget(secondSmallButton);

    QBoxLayout* content = NewLayout(along, bodyContentFrame);
    for (QWidget* widget : {static_cast<QWidget*>(smallButtonsFrame), static_cast<QWidget*>(screenshotButton),
                            static_cast<QWidget*>(recordButton), static_cast<QWidget*>(plusButton),
                            static_cast<QWidget*>(openLibraryButton)})
        content->addWidget(widget, 0, centred);

    CentreBetweenStretches(along, bodyFrame, bodyContentFrame);
    CentreBetweenStretches(along, tailButtonFrame, tailButton);

    QBoxLayout* tailAndBody = NewLayout(across, tailAndBodyFrame);
    // The tail ends up on the side away from the screen edge. At the right edge the order is left
    // to right with the tail first, so it is left of the body; at the top it is top to bottom with
    // the body first, so the tail hangs below.
    tailAndBody->addWidget(tailFirst ? tailButtonFrame : bodyFrame);
    tailAndBody->addWidget(tailFirst ? bodyFrame : tailButtonFrame);

    NewLayout(along, mainFrame)->addWidget(tailAndBodyFrame);
}

void Sidebar::UI::ApplySidebarStyles(ScreenEdge edge, SidebarUiState state)
{
    const QString edgeText = EdgeText(edge);
    // Anything but Compacted, Hidden included, is styled as Maximized.
    const QString stateText = state == Compacted ? QStringLiteral("Compacted") : QStringLiteral("Maximized");
    // findChildren returns descendants only, so the window itself is put in first.
    QList<QWidget*> widgets{window};
    widgets += window->findChildren<QWidget*>();
    for (QWidget* widget : widgets)
    {
        Korvel::Util::ApplyWidgetStyle(widget, edgeText, "Edge");
        Korvel::Util::ApplyWidgetStyle(widget, stateText, "State");
    }
    // The macro only marks the string for translation. The lookup happens in the updater, so
    // Retranslate can repeat it in a new language for the state chosen here.
    const char* tooltip = state == Compacted ? QT_TRANSLATE_NOOP("Sidebar", "Expand")
                                             : QT_TRANSLATE_NOOP("Sidebar", "Compact");
    tailTooltipUpdater = [this, tooltip] { tailButton->setToolTip(Tr(tooltip)); };
    tailTooltipUpdater();
}

void Sidebar::UI::Retranslate()
{
    plusButton->setToolTip(Tr("Additional functional"));
    openLibraryButton->setToolTip(Tr("Preview Saved Files"));
    closeButton->setToolTip(Tr("Close"));
    // Passing the stored text back assigns the member to itself, which QString handles, and
    // rebuilds the tooltip in the current language.
    UpdateTextGlobalHotkeyTakeScreenshot(takeScreenshotHotkeyText);
    UpdateTextGlobalHotkeyStartStopCapture(startStopCaptureHotkeyText);
    UpdateTextHotkeyPreferences(preferencesHotkeyText);
    // Empty until ApplySidebarStyles has run, as in the constructor's call; calling an empty
    // std::function throws.
    if (tailTooltipUpdater)
        tailTooltipUpdater();
}

void Sidebar::UI::UpdateTextGlobalHotkeyTakeScreenshot(const QString& text)
{
    takeScreenshotHotkeyText = text;
    screenshotButton->setToolTip(Tr("Screenshoting (%1)").arg(text));
}

void Sidebar::UI::UpdateTextGlobalHotkeyStartStopCapture(const QString& text)
{
    startStopCaptureHotkeyText = text;
    // Untranslated, "Ctrl+Shift+F10" gives "Recording (Ctrl+Shift+F10)", and an empty text gives
    // "Recording ()".
    recordButton->setToolTip(Tr("Recording (%1)").arg(text));
}

void Sidebar::UI::UpdateTextHotkeyPreferences(const QString& text)
{
    preferencesHotkeyText = text;
    settingsButton->setToolTip(Tr("Settings (%1)").arg(text));
}
}
