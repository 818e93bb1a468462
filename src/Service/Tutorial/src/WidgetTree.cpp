/*
 * Builds the frames, labels and close button common to the tips and hands back pointers to the
 * parts a caller fills or connects. Each widget is created with its parent, so Qt's ownership
 * frees the tree with the owner and the returned pointers are only borrowed. The owner must not
 * have a layout yet, since Qt keeps just one per widget.
 */
#include "WidgetTree.h"

#include "KorvelWidget/KFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Korvel::Rv::Service::Tutorial
{
TipTree BuildTipTree(QWidget* owner)
{
    TipTree tree;
    BareLayout<QVBoxLayout>(owner)->addWidget(tree.contentFrame = Named(new KFrame(owner), "contentFrame"));
    auto* closeButtonFrame = Named(new KFrame(tree.contentFrame), "closeButtonFrame");
    auto* textFrame = Named(new KFrame(tree.contentFrame), "textFrame");
    tree.navigationFrame = Named(new KFrame(tree.contentFrame), "navigationFrame");
    auto* content = BareLayout<QVBoxLayout>(tree.contentFrame);
    content->addWidget(closeButtonFrame);
    content->addWidget(textFrame);
    // Takes up the spare height, which keeps the navigation row at the bottom when the description
    // is short.
    content->addStretch();
    content->addWidget(tree.navigationFrame);

    auto* closeRow = BareLayout<QHBoxLayout>(closeButtonFrame);
    closeRow->addStretch();
    closeRow->addWidget(tree.closeButton = Named(new QPushButton(closeButtonFrame), "closeButton"));

    auto* text = BareLayout<QVBoxLayout>(textFrame);
    text->addWidget(tree.headerLabel = Named(new QLabel(textFrame), "headerLabel"));
    text->addWidget(tree.descriptionLabel = Named(new QLabel(textFrame), "descriptionLabel"));
    tree.descriptionLabel->setWordWrap(true);

    tree.navigation = BareLayout<QHBoxLayout>(tree.navigationFrame);
    return tree;
}
}
