/*
 * Shows a floating help window beside a parent widget, with text, an optional GIF and a link from
 * the provider. It opens by itself when a watched parent is shown or enabled
 * (onCheckParentVisibility, then a queued show), or on the click of an InfoTipStatisticButton.
 * While visible it filters the application's events and hides on a key, a press elsewhere or a
 * loss of focus. A press on its own opening button is the exception, carried in m_openerPressed
 * from the press to the click. The don't-show choice is kept in the settings store.
 */
#include <Korvel/VovudEro/PicKitUtil/InfoTipWidget.h>

#include <Korvel/VovudEro/IObjectsConnectorID.h>
#include <Korvel/VovudEro/PicKitUtil/GifLabel.h>

#include <Korvel/App/Application.h>
#include <Korvel/App/ILinksManager.h>
#include <Korvel/App/ISettingsManager.h>
#include <Korvel/PhotoCore/WindowSettingsKeys.h>
#include <Korvel/PhotoUtil/Settings.h>
#include <Korvel/Util/AutoMask.h>
#include <Korvel/Util/LambdaQt4.h>
#include <Korvel/Util/ObjectsConnector.h>
#include <Korvel/Util/WidgetStyle.h>
#include <Korvel/Util/WindowUtils.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <glog/logging.h>

#include <utility>

namespace Korvel::VovudEro
{
namespace
{
const std::string INFO_TIP_DONT_SHOW = "infoTipDontShowAnymore";
const char* const INFO_TIP_SHOWING = "InfoTipShowing";

std::shared_ptr<App::ISettingsManager> SettingsStore()
{
    const App::Application* application = App::Application::Instance();
    return application ? application->GetSettingsManager() : nullptr;
}
}

class Ui_InfoTipWidget
{
public:
    QVBoxLayout* verticalLayout;
    QWidget* content;
    QVBoxLayout* verticalLayout_2;
    QHBoxLayout* horizontalLayout;
    QToolButton* closeButton;
    QLabel* tipInfoLabel;
    GifLabel* gifLabel;
    QFrame* bottomFrame;
    QHBoxLayout* horizontalLayout_2;
    QCheckBox* dontShowCheckBox;
    QPushButton* learnMoreBtn;

    void setupUi(QWidget* form)
    {
        // The name is set through QObject, past InfoTipWidget::setObjectName, whose reload needs
        // the checkbox that is created further down.
        if (form->objectName().isEmpty())
            form->QObject::setObjectName(QStringLiteral("InfoTipWidget"));
        form->resize(458, 137);
        form->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        form->setMinimumSize(QSize(458, 0));
        form->setMaximumSize(QSize(458, 16777215));
        verticalLayout = new QVBoxLayout(form);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        verticalLayout->setSizeConstraint(QLayout::SetFixedSize);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        content = new QWidget(form);
        content->setObjectName(QStringLiteral("content"));
        // The tip keeps its fixed width while its layout fits it to its contents.
        content->setMinimumSize(QSize(458, 100));
        verticalLayout_2 = new QVBoxLayout(content);
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        verticalLayout_2->setSpacing(0);
        verticalLayout_2->setContentsMargins(0, 0, 0, 0);
        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(0);
        horizontalLayout->addItem(new QSpacerItem(40, 5, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
        closeButton = new QToolButton(content);
        closeButton->setObjectName(QStringLiteral("closeButton"));
        closeButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        horizontalLayout->addWidget(closeButton);
        verticalLayout_2->addLayout(horizontalLayout);
        tipInfoLabel = new QLabel(content);
        tipInfoLabel->setObjectName(QStringLiteral("tipInfoLabel"));
        tipInfoLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
        tipInfoLabel->setMinimumSize(QSize(0, 0));
        tipInfoLabel->setMaximumSize(QSize(16777215, 16777215));
        tipInfoLabel->setFrameShape(QFrame::NoFrame);
        tipInfoLabel->setTextFormat(Qt::RichText);
        tipInfoLabel->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
        tipInfoLabel->setWordWrap(true);
        tipInfoLabel->setMargin(0);
        tipInfoLabel->setIndent(0);
        tipInfoLabel->setOpenExternalLinks(true);
        tipInfoLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        verticalLayout_2->addWidget(tipInfoLabel);
        gifLabel = new GifLabel(content);
        gifLabel->setObjectName(QStringLiteral("gifLabel"));
        gifLabel->setAlignment(Qt::AlignCenter);
        gifLabel->setIndent(0);
        verticalLayout_2->addWidget(gifLabel);
        bottomFrame = new QFrame(content);
        bottomFrame->setObjectName(QStringLiteral("bottomFrame"));
        horizontalLayout_2 = new QHBoxLayout(bottomFrame);
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        horizontalLayout_2->setSpacing(0);
        horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
        dontShowCheckBox = new QCheckBox(bottomFrame);
        dontShowCheckBox->setObjectName(QStringLiteral("dontShowCheckBox"));
        dontShowCheckBox->setLayoutDirection(Qt::LeftToRight);
        horizontalLayout_2->addWidget(dontShowCheckBox);
        horizontalLayout_2->addItem(new QSpacerItem(0, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
        learnMoreBtn = new QPushButton(bottomFrame);
        learnMoreBtn->setObjectName(QStringLiteral("learnMoreBtn"));
        learnMoreBtn->setText(QStringLiteral("Learn more"));
        learnMoreBtn->setFlat(true);
        horizontalLayout_2->addWidget(learnMoreBtn);
        verticalLayout_2->addWidget(bottomFrame);
        verticalLayout->addWidget(content);
        retranslateUi(form);
        QMetaObject::connectSlotsByName(form);
    }

    void retranslateUi(QWidget*)
    {
        tipInfoLabel->setText(QCoreApplication::translate("InfoTipWidget", "TextLabel"));
        gifLabel->setText(QString());
        dontShowCheckBox->setText(QCoreApplication::translate("InfoTipWidget", "Don't show anymore"));
    }
};

// Shared by all tips in the process and not saved: a tip created later under the same settings
// name counts as already shown until the program ends.
std::set<std::string> InfoTipWidget::s_shownSettingsNames;

// The provider must not be null and must stay valid as long as the tip, which asks it for texts on
// each opening and language change. With watchParent off, nothing tells a hidden tip that its
// parent appeared, so it waits for a call to show.
InfoTipWidget::InfoTipWidget(const IToolTipProvider* provider, QWidget* parent, QWidget* styledWidget,
                             bool watchParent, bool showOnce)
    : QWidget(parent, Qt::Window | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_form(new Ui_InfoTipWidget)
    , m_provider(provider)
    , m_styledWidget(styledWidget)
    , m_showOnce(showOnce)
{
    m_form->setupUi(this);
    setFocusPolicy(Qt::ClickFocus);
    // A click on the checkbox must leave the focus on the tip, because focusOutEvent hides it.
    m_form->dontShowCheckBox->setFocusPolicy(Qt::NoFocus);
    m_form->tipInfoLabel->setContentsMargins(0, 0, 0, 0);
    m_form->gifLabel->setContentsMargins(0, 0, 0, 0);

    m_form->learnMoreBtn->setText(m_provider->GetLearnMoreLink().second);
    connect(m_form->learnMoreBtn, &QAbstractButton::clicked, this, &InfoTipWidget::OpenLearnMoreLink);

    setAttribute(Qt::WA_TranslucentBackground);
    // Without a compositing manager X cannot show the translucent corners: the window is cut to
    // what it paints.
    Util::AutoMaskHelper::Attach(this);
    connect(m_form->closeButton, &QAbstractButton::clicked, this, &QWidget::hide);

    // stateChanged also fires when code changes the box, so ReloadState and hideEvent can reach
    // OnDontShowChanged too.
    auto* onCheckChanged = new Util::LambdaQt4([this] { OnDontShowChanged(); }, this);
    connect(m_form->dontShowCheckBox, SIGNAL(stateChanged(int)), onCheckChanged, SLOT(execute()));

    if (watchParent && parent)
        parent->installEventFilter(this);

    // Queued, so the tip opens after the parent's own Show event has been dealt with. With
    // m_showOnce the checkbox stays hidden, as hideEvent ticks it.
    connect(
        this, &InfoTipWidget::parentShownFirstTime, this, [this] { show(!m_showOnce); }, Qt::QueuedConnection);
    ReloadState();
}

InfoTipWidget::~InfoTipWidget()
{
    delete m_form;
}

std::string InfoTipWidget::CreateSettingsName(QObject* object, const std::string& toolName)
{
    // Class C with object name tip and tool blur gives C_tip_blur, and without an object name
    // C_blur. Tips that agree in all three share one setting.
    std::string name = object->metaObject()->className();
    if (!object->objectName().isEmpty())
        name += "_" + object->objectName().toStdString();
    return name + "_" + toolName;
}

std::string InfoTipWidget::SettingsName()
{
    return CreateSettingsName(this, m_provider->GetToolName());
}

std::string InfoTipWidget::DontShowKey()
{
    return PhotoUtil::Settings::Name(INFO_TIP_DONT_SHOW, PhotoCore::Settings::VALUE, SettingsName());
}

void InfoTipWidget::ReloadState()
{
    const std::shared_ptr<App::ISettingsManager> store = SettingsStore();
    // Without a store the tip counts as allowed. m_dontShow is set before the checkbox, so the
    // handler that setChecked may trigger writes back the same value.
    m_dontShow = store && store->GetBool(DontShowKey(), false);
    m_form->dontShowCheckBox->setChecked(m_dontShow);
    m_shown = s_shownSettingsNames.count(SettingsName()) > 0;
}

// The settings name contains the object name, so a rename has to load the state again.
// QObject::setObjectName is not virtual: a call through a base pointer skips the reload.
void InfoTipWidget::setObjectName(const QString& name)
{
    QObject::setObjectName(name);
    ReloadState();
}

void InfoTipWidget::OnDontShowChanged()
{
    m_dontShow = m_form->dontShowCheckBox->isChecked();
    if (const std::shared_ptr<App::ISettingsManager> store = SettingsStore())
        store->SetBool(DontShowKey(), m_dontShow);
}

void InfoTipWidget::OpenLearnMoreLink()
{
    const QString link = m_provider->GetLearnMoreLink().first;
    const App::Application* application = App::Application::Instance();
    const std::shared_ptr<App::ILinksManager> links = application ? application->GetLinksManager() : nullptr;
    if (!links)
    {
        LOG(WARNING) << "No links manager: \"" << link.toStdString() << "\" is not opened";
        return;
    }
    links->OpenUrl(link);
}

void InfoTipWidget::show(bool showCheckbox)
{
    // The click of a button that opens the tip, pressed while the tip showed: the tip stays as it
    // is, with the keyboard back.
    if (isVisible() && std::exchange(m_openerPressed, false))
    {
        Util::FocusUnmanagedWindowNow(this);
        return;
    }
    QWidget* parent = parentWidget();
    // m_dontShow blocks the tip only when the checkbox is offered; a caller that passes false,
    // such as InfoTipStatisticButton, opens it all the same.
    if (isVisible() || !parent || !parent->isEnabled() || (m_dontShow && showCheckbox))
        return;
    m_shown = true;
    if (m_styledWidget)
        Util::ApplyWidgetStyle(m_styledWidget, QStringLiteral("true"), INFO_TIP_SHOWING);
    m_form->dontShowCheckBox->setVisible(showCheckbox);
    m_form->tipInfoLabel->setText(m_provider->GetToolTipText());
    m_form->learnMoreBtn->setText(m_provider->GetLearnMoreLink().second);
    m_form->learnMoreBtn->setVisible(!m_form->learnMoreBtn->text().isEmpty());
    // Hidden first, so an earlier GIF does not stay when the provider has none now; a file that
    // Init finds invalid leaves the label hidden as well.
    m_form->gifLabel->hide();
    const QString gifPath = m_provider->GetGifPath();
    if (!gifPath.isEmpty())
        m_form->gifLabel->setVisible(m_form->gifLabel->Init(gifPath, false));

    // The order matters: Placement uses the tip's width and height, which fit the new contents
    // only after adjustSize.
    QWidget::show();
    updateGeometry();
    adjustSize();
    move(Placement());
    setFocus(Qt::OtherFocusReason);
    qApp->installEventFilter(this);
    // The window bypasses the window manager: it takes the keyboard itself, so that a key or a
    // click elsewhere hides it.
    Util::FocusUnmanagedWindowNow(this);
    if (m_hideDelay >= 1)
        QTimer::singleShot(m_hideDelay, this, &QWidget::hide);
}

// Bit 8 takes the parent's right edge and bit 1 its bottom edge; otherwise the left or top edge is
// the anchor. Take a 100x30 parent at (500, 200), a 458x137 tip, no offset and flags 9: the anchor
// is (600, 230). Mode 1 gives dx = dy = 0, so the tip starts at that corner; mode 0 gives -458 and
// -137, so it starts at (142, 93) and ends at the corner. The offset is subtracted, so positive
// values move the tip left and up.
QPoint InfoTipWidget::Placement() const
{
    const QWidget* parent = parentWidget();
    const int flags = m_placementFlags;
    const int mode = m_placementMode;
    const QPoint anchor =
        parent->mapToGlobal(QPoint((flags & 8) ? parent->width() : 0, (flags & 1) ? parent->height() : 0));
    const int dx = (((flags & 8) && mode == 1) || ((flags & 4) && mode == 0)) ? 0 : -width();
    const int dy = (((flags & 2) && mode == 1) || ((flags & 1) && mode == 0)) ? -height() : 0;
    return anchor + QPoint(dx, dy) - m_placementOffset;
}

void InfoTipWidget::onCheckParentVisibility()
{
    QWidget* parent = parentWidget();
    // A tip already shown under this name stays closed unless m_showAgain is set.
    if ((m_shown && !m_showAgain) || m_dontShow || !parent || !parent->isVisible() || !parent->isEnabled())
        return;
    // show runs later from the event loop, so the name is recorded here whether or not the tip
    // then opens.
    emit parentShownFirstTime();
    s_shownSettingsNames.insert(SettingsName());
}

bool InfoTipWidget::eventFilter(QObject* watched, QEvent* event)
{
    // While the tip shows, a press on any other window of the program hides it, also where no
    // window manager moves the keyboard focus on a click.
    if (event->type() == QEvent::MouseButtonPress)
    {
        // The application filter also sees objects that are not widgets, such as the native window
        // that gets a press first; the cast is then null and that event does not hide the tip.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!isVisible())
            return QWidget::eventFilter(watched, event);
        // Hidden now, the tip would come up again at the button's click: it flickered. The press
        // comes to the window before it comes to the button, if at all.
        if (OpenedBy(QApplication::widgetAt(static_cast<QMouseEvent*>(event)->globalPos())))
            m_openerPressed = true;
        else if (widget && widget->window() != this)
            hide();
        return QWidget::eventFilter(watched, event);
    }
    // While the tip shows, the parent's events come here through the application filter too, even
    // without watchParent.
    if (watched != parentWidget())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Show)
        onCheckParentVisibility();
    else if (event->type() == QEvent::EnabledChange)
    {
        if (auto* widget = qobject_cast<QWidget*>(watched))
        {
            // Disabling the parent hides the tip. Enabling it checks again after 200 ms, and a
            // parent that is disabled once more by then brings up no tip.
            if (!widget->isEnabled())
            {
                if (isVisible())
                    hide();
            }
            else if (!(m_showAgain && m_shown))
                QTimer::singleShot(200, this, &InfoTipWidget::onCheckParentVisibility);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InfoTipWidget::keyPressEvent(QKeyEvent*)
{
    hide();
}

void InfoTipWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // A window manager may move the focus before the press on the opening button arrives.
    if (OpenedBy(QApplication::widgetAt(QCursor::pos())))
        m_openerPressed = true;
    if (!m_openerPressed)
        hide();
}

bool InfoTipWidget::OpenedBy(const QWidget* widget) const
{
    const auto* button = qobject_cast<const InfoTipStatisticButton*>(widget);
    return button && button->Opens(this);
}

void InfoTipWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Left set, the flag would keep the tip from hiding on a loss of focus the next time it is
    // open.
    m_openerPressed = false;
    qApp->removeEventFilter(this);
    if (m_styledWidget)
        Util::ApplyWidgetStyle(m_styledWidget, QString(), INFO_TIP_SHOWING);
    // Ticking the box runs OnDontShowChanged, which saves the choice if there is a store, so the
    // tip does not open by itself in a later session either.
    if (m_showOnce)
        m_form->dontShowCheckBox->setChecked(true);
}

void InfoTipWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
    {
        // retranslateUi writes its placeholder into tipInfoLabel, so the provider's texts go in
        // after it.
        m_form->retranslateUi(this);
        m_form->tipInfoLabel->setText(m_provider->GetToolTipText());
        m_form->learnMoreBtn->setText(m_provider->GetLearnMoreLink().second);
    }
}

InfoTipStatisticButton::InfoTipStatisticButton(QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
    Util::ObjectsConnector::registerEmitter(
        VovudEroInt::IObjectsConnectorID::TRACK_ONCE_EVENT_STRING, this,
        SIGNAL(trackOnceEventString(const std::string&, const PhotoCore::ParamListString&)), false);
}

void InfoTipStatisticButton::Setup(QPointer<InfoTipWidget> tip, const std::string& toolName)
{
    m_toolName = toolName;
    m_tip = tip;
    // Setup may be called again: without this the click would open the earlier tip too. The new
    // lambda holds the tip as a QPointer, so once the tip is deleted the click does nothing, and
    // it reads m_toolName when clicked, so SetToolName needs no new connection.
    disconnect(m_connection);
    m_connection = connect(this, &QAbstractButton::clicked, this, [this, tip] {
        if (!tip)
            return;
        tip->show(false);
        emit trackOnceEventString(PhotoCore::IStatisticsEventHandler::NAME_HINT_CLICK,
                                  {{PhotoCore::IStatisticsEventHandler::KEY_HINT_NAME, m_toolName}});
    });
}

void InfoTipStatisticButton::SetToolName(const std::string& toolName)
{
    m_toolName = toolName;
}

bool InfoTipStatisticButton::Opens(const InfoTipWidget* tip) const
{
    // The first test keeps a null argument from matching an empty m_tip.
    return tip && m_tip == tip;
}
}
