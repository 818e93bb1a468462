#include "Korvel/VovudEro/PicKitUtil/BrushWindow.h"

#include "ui_BrushWindow.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

namespace Korvel::VovudEro
{
BrushWindow::BrushWindow(QWidget* parent, Qt::WindowFlags)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui_BrushWindow>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral("QWidget{background: transparent; border: none;}"));
    resize(120, 120);
    m_opacity = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(m_opacity);
    m_fade = new QPropertyAnimation(m_opacity, "opacity", this);
    m_fade->setDuration(1000);
    m_fade->setStartValue(1);
    m_fade->setEndValue(0);
    m_fade->setEasingCurve(QEasingCurve::OutBack);
    connect(m_fade, &QAbstractAnimation::finished, this, &QWidget::hide);
    QWidget::hide();
}

BrushWindow::~BrushWindow() = default;

void BrushWindow::show(const QPixmap& pixmap)
{
    m_fade->stop();
    m_opacity->setOpacity(1.0);
    QWidget::hide();
    m_ui->label->setPixmap(pixmap);
    QWidget::show();
}

void BrushWindow::hide()
{
    m_fade->start(QAbstractAnimation::KeepWhenStopped);
}
}
