/*
 * Builds and runs the tray balloon window. The constructor takes the shared tip tree, adds the
 * accept button, fills in the texts, then lets the style sheet act before it freezes the size. The
 * caller reads that size and the arrow offset to place the window, and sets the screen edge before
 * showing it. Closing by any route also deletes the widget.
 */
#include "Tutorials/TrayIcon/UI/BaloonWidget.h"

#include "WidgetTree.h"

#include "Korvel/Util/WidgetStyle.h"
#include "KorvelWidget/KFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace Korvel::Rv::Service::Tutorial
{
struct BaloonWidget::Impl
{
    KFrame* contentFrame = nullptr;
    QLabel* headerLabel = nullptr;
    QLabel* descriptionLabel = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* acceptButton = nullptr;
    // Percent put into the description's markup; it stays at 100 unless the property is written,
    // for instance by a style sheet.
    int lineHeight = 100;
    int arrowOffset = 285;

    void Build(QWidget* owner)
    {
        const TipTree tree = BuildTipTree(owner);
        contentFrame = tree.contentFrame;
        closeButton = tree.closeButton;
        headerLabel = tree.headerLabel;
        descriptionLabel = tree.descriptionLabel;
        tree.navigation->addStretch();
        tree.navigation->addWidget(acceptButton = Named(new QPushButton(tree.navigationFrame), "acceptButton"));
    }

    void Retranslate()
    {
        headerLabel->setText(QCoreApplication::translate("BaloonWidget", "Tray-Menu"));
        descriptionLabel->setText(WithLineHeight(
            QCoreApplication::translate("BaloonWidget",
                                        "Use menu on information center or hotkeys for quick access to main functions."),
            lineHeight));
        acceptButton->setText(QCoreApplication::translate("BaloonWidget", "Understood"));
    }
};

BaloonWidget::BaloonWidget(QWidget* parent)
    : QWidget(parent)
    , m_impl(new Impl)
{
    m_impl->Build(this);
    m_impl->Retranslate();
    setObjectName(QStringLiteral("BaloonWidget"));
    // Qt::Window makes this a top-level window even with a parent, which then only owns it instead
    // of containing it.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    // The order matters: polishing applies the style sheet, so its limits are in force when
    // minimumSize() is read and fixed as the final size.
    ensurePolished();
    adjustSize();
    setFixedSize(minimumSize());
    connect(m_impl->closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_impl->acceptButton, &QPushButton::clicked, this, &QWidget::close);
    // Polishing may have changed lineHeight, and the setter does not touch the label, so the
    // description is built again with the current value.
    m_impl->Retranslate();
}

BaloonWidget::~BaloonWidget() = default;

void BaloonWidget::SetScreenEdge(const QString& edge)
{
    Util::ApplyWidgetStyle(this, edge, "ScreenEdge");
    Util::ApplyWidgetStyle(m_impl->contentFrame, edge, "ScreenEdge");
}

int BaloonWidget::GetLineHeight() const
{
    return m_impl->lineHeight;
}

void BaloonWidget::SetLineHeight(int percent)
{
    m_impl->lineHeight = percent;
}

int BaloonWidget::GetArrowOffset() const
{
    return m_impl->arrowOffset;
}

void BaloonWidget::SetArrowOffset(int offset)
{
    m_impl->arrowOffset = offset;
}

void BaloonWidget::keyPressEvent(QKeyEvent* event)
{
    // close() on a WA_DeleteOnClose widget defers the deletion, so the base call below still runs
    // on a live object.
    if (event->key() == Qt::Key_Escape)
        close();
    QWidget::keyPressEvent(event);
}

void BaloonWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_impl->Retranslate();
    QWidget::changeEvent(event);
}
}
