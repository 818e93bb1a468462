#include "Korvel/App/ColorDialogHelper.h"

#include <QCoreApplication>

namespace Korvel::App
{
ColorDialogHelper::ColorDialogHelper()
    : m_previous(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs))
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
}

ColorDialogHelper::~ColorDialogHelper()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, m_previous);
}
}
