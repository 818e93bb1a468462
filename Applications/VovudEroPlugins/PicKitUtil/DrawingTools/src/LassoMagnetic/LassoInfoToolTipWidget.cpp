/*
 * Shows a hint on closing the lasso once, in the bottom right corner of its parent, and hides it
 * after seven seconds. ReloadState() reads from the settings whether it has been shown already;
 * show() checks that flag, displays the hint and then sets the flag in the widget and in the
 * settings. The settings key is built from the class name, so it does not depend on the object
 * name.
 */
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoInfoToolTipWidget.h>

#include <Korvel/App/Application.h>
#include <Korvel/App/ISettingsManager.h>
#include <Korvel/PhotoCore/WindowSettingsKeys.h>
#include <Korvel/PhotoUtil/Settings.h>

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace Korvel::VovudEro
{
namespace
{
const std::string LASSO_INFO_TIP_DONT_SHOW = "lassoInfoTipDontShowAnymore";
constexpr int HIDE_AFTER_MS = 7000;
constexpr int MARGIN = 24;

// Null when there is no application object; both callers check for that.
std::shared_ptr<App::ISettingsManager> SettingsStore()
{
    const App::Application* application = App::Application::Instance();
    return application ? application->GetSettingsManager() : nullptr;
}
}

class Ui_LassoInfoToolTipWidget
{
public:
    QHBoxLayout* horizontalLayout = nullptr;
    QWidget* content = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* label = nullptr;

    void setupUi(QFrame* form)
    {
        if (form->objectName().isEmpty())
            form->QObject::setObjectName(QStringLiteral("LassoInfoToolTipWidget"));
        form->resize(311, 84);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHorizontalStretch(0);
        policy.setVerticalStretch(0);
        policy.setHeightForWidth(form->sizePolicy().hasHeightForWidth());
        form->setSizePolicy(policy);
        horizontalLayout = new QHBoxLayout(form);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(0);
        horizontalLayout->setContentsMargins(0, 0, 0, 0);
        content = new QWidget(form);
        content->setObjectName(QStringLiteral("content"));
        verticalLayout = new QVBoxLayout(content);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(12, 20, 12, 20);
        label = new QLabel(content);
        label->setObjectName(QStringLiteral("label"));
        label->setWordWrap(true);
        label->setIndent(0);
        verticalLayout->addWidget(label);
        horizontalLayout->addWidget(content);
        // Comes last, because it writes into the label created above.
        retranslateUi(form);
    }

    void retranslateUi(QFrame* form)
    {
        form->setWindowTitle(QString());
        label->setText(QCoreApplication::translate("LassoInfoToolTipWidget",
                                                   "To close the Lasso path, bring the cursor to the end circle"));
    }
};

// A top-level window in spite of its parent. It takes neither input nor focus, so the hint does
// not interrupt drawing beneath it.
LassoInfoToolTipWidget::LassoInfoToolTipWidget(QWidget* parent)
    : QFrame(parent, Qt::Window | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                         | Qt::WindowTransparentForInput)
    , form(new Ui_LassoInfoToolTipWidget)
{
    form->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    ReloadState();
}

LassoInfoToolTipWidget::~LassoInfoToolTipWidget()
{
    // Frees only the struct of pointers; the layouts and widgets are children of this frame and
    // are deleted by Qt.
    delete form;
}

std::string LassoInfoToolTipWidget::GetSettingsName() const
{
    return metaObject()->className();
}

std::string LassoInfoToolTipWidget::DontShowKey() const
{
    return PhotoUtil::Settings::Name(LASSO_INFO_TIP_DONT_SHOW, PhotoCore::Settings::VALUE, GetSettingsName());
}

void LassoInfoToolTipWidget::ReloadState()
{
    const std::shared_ptr<App::ISettingsManager> store = SettingsStore();
    // Without a settings store the flag is false, so the hint can still be shown.
    shown = store && store->GetBool(DontShowKey(), false);
}

void LassoInfoToolTipWidget::setObjectName(const QString& name)
{
    QObject::setObjectName(name);
    ReloadState();
}

// Hides QWidget::show(), which is not virtual, so these checks apply only to calls made through
// this type. A missing or disabled parent returns early and does not use up the one showing.
void LassoInfoToolTipWidget::show()
{
    QWidget* parent = parentWidget();
    if (isVisible() || shown || !parent || !parent->isEnabled())
        return;
    QWidget::show();
    // The size has to be settled before the move, which is worked out from it. In a parent of 800
    // by 600, a hint of 311 by 84 lands with its top left corner at (465, 492) of the parent.
    updateGeometry();
    adjustSize();
    const QPoint corner = parent->mapToGlobal(QPoint(parent->width(), parent->height()));
    move(corner - QPoint(width() + MARGIN, height() + MARGIN));
    shown = true;
    if (const std::shared_ptr<App::ISettingsManager> store = SettingsStore())
        store->SetBool(DontShowKey(), true);
    // Passing this as the context cancels the call if the widget is destroyed first.
    QTimer::singleShot(HIDE_AFTER_MS, this, &QWidget::hide);
}

void LassoInfoToolTipWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        form->retranslateUi(this);
    QFrame::changeEvent(event);
}
}
