/*
 * Draws a small frameless window that shows a colour as a swatch, its red, green and blue values
 * and its hex code. SetColor fills in all of them and remembers the colour, and changeEvent uses
 * the remembered one to fill them in again after a language change. The window paints its own
 * partly transparent background, which needs the translucent attribute set in the constructor.
 */
#include <Korvel/VovudEro/PicKitUtil/FloatingPalette.h>

#include <Korvel/Util/AutoMask.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace Korvel::VovudEro
{
namespace
{
// Alpha 229 of 255 leaves the background about 90 percent opaque.
const QColor background(17, 27, 41, 229);
}

class Ui_FloatingPalette
{
public:
    QGridLayout* gridLayout;
    QWidget* palette;
    QHBoxLayout* labelsLayout;
    QLabel* red;
    QLabel* green;
    QLabel* blue;
    QLabel* hex;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("FloatingPalette"));
        form->resize(210, 25);
        form->setMinimumSize(QSize(210, 24));
        form->setMaximumSize(QSize(210, 25));
        gridLayout = new QGridLayout(form);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setSpacing(5);
        gridLayout->setContentsMargins(5, 5, 5, 5);
        palette = new QWidget(form);
        palette->setObjectName(QStringLiteral("palette"));
        palette->setMinimumSize(QSize(30, 14));
        palette->setMaximumSize(QSize(30, 14));
        gridLayout->addWidget(palette, 0, 0);
        labelsLayout = new QHBoxLayout();
        labelsLayout->setObjectName(QStringLiteral("labelsLayout"));
        labelsLayout->setSpacing(4);
        red = new QLabel(form);
        red->setObjectName(QStringLiteral("red"));
        labelsLayout->addWidget(red);
        green = new QLabel(form);
        green->setObjectName(QStringLiteral("green"));
        labelsLayout->addWidget(green);
        blue = new QLabel(form);
        blue->setObjectName(QStringLiteral("blue"));
        labelsLayout->addWidget(blue);
        hex = new QLabel(form);
        hex->setObjectName(QStringLiteral("hex"));
        hex->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        labelsLayout->addWidget(hex);
        gridLayout->addLayout(labelsLayout, 0, 1);
        retranslateUi(form);
        QMetaObject::connectSlotsByName(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("FloatingPalette", "Form"));
        // Until SetColor runs, the labels show these texts as they are, %1 included.
        red->setText(QCoreApplication::translate("FloatingPalette", "R:%1"));
        green->setText(QCoreApplication::translate("FloatingPalette", "G:%1"));
        blue->setText(QCoreApplication::translate("FloatingPalette", "B:%1"));
        hex->setText(QCoreApplication::translate("FloatingPalette", "#BBBBBB"));
    }
};

FloatingPalette::FloatingPalette(QWidget* parent)
    : Korvel::Gui::AbstractFloatingPalette(parent)
    , m_form(new Ui_FloatingPalette)
{
    m_form->setupUi(this);
    // Above the pipette's screen windows (which bypass the window manager too), and never focused:
    // the keyboard stays with the pick.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint |
                   Qt::BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    Util::AutoMaskHelper::Attach(this);
}

FloatingPalette::~FloatingPalette()
{
    // The labels, the swatch and the layouts are owned by Qt's parent tree; m_form only holds
    // pointers to them.
    delete m_form;
}

void FloatingPalette::SetColor(const QColor& color)
{
    m_color = color;
    // For QColor(255, 128, 0) the swatch gets #ff8000 and the labels read R:255, G:128, B:0 and
    // #FF8000. The selector holds the rule to the swatch.
    m_form->palette->setStyleSheet(
        QStringLiteral("#%1{background-color: %2;}").arg(m_form->palette->objectName(), color.name()));
    m_form->red->setText(QStringLiteral("R:%1").arg(color.red()));
    m_form->green->setText(QStringLiteral("G:%1").arg(color.green()));
    m_form->blue->setText(QStringLiteral("B:%1").arg(color.blue()));
    m_form->hex->setText(color.name().toUpper());
}

void FloatingPalette::changeEvent(QEvent* event)
{
    AbstractFloatingPalette::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // This puts the placeholder texts back, so the colour has to be applied again after it, not
    // before. m_color is invalid until a colour has been set, and in that case the placeholders
    // remain.
    m_form->retranslateUi(this);
    if (m_color.isValid())
        SetColor(m_color);
}

void FloatingPalette::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Source mode writes the colour and its alpha over the old pixels instead of blending with
    // them, so repeated painting does not build up opacity.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), background);
}
}
