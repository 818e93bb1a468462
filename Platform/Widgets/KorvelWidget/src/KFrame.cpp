/*
 * Two separate QFrame subtypes whose constructors pass parent and window flags straight on.
 */
#include "KorvelWidget/KFrame.h"

KFrame::KFrame(QWidget* parent, Qt::WindowFlags flags)
    : QFrame(parent, flags)
{
}

KFrame::~KFrame() = default;

MFrame::MFrame(QWidget* parent, Qt::WindowFlags flags)
    : QFrame(parent, flags)
{
}

MFrame::~MFrame() = default;
