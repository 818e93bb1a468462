#include "Korvel/Gui/StandardDialogs.h"

#include "RvUiWidgets/ModalChoosers.h"

namespace Korvel::Gui
{
QString StandardDialogs::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                         const QString& filter, QString* selectedFilter,
                                         QFileDialog::Options options)
{
    return Rv::UI::ChooseOpenFileName(parent, caption, dir, filter, selectedFilter, options);
}
}
