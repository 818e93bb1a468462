/*
 * Builds the widgets and layouts of the Files page and fills in their translated texts. The
 * constructor works from the outside in: group frames first, then the controls inside them, then
 * the layouts that arrange them in the page. It sets no texts, so labels and the button stay blank
 * until Retranslate runs; that call can be repeated after a language change. The contents of the
 * two combo boxes, the warning and the quality value are left to the code that uses the form.
 */
#include "SettingsDialog/Widgets/Files/FilesTabWidgetForm.h"

#include "SettingsDialog/Widgets/PageFormHelpers.h"

#include "KorvelWidget/KLabel.h"
#include "KorvelWidget/WidgetUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace Korvel::Rv::UI
{
using PageForm::Named;
using PageForm::Tight;

// Creation order matters: a widget is given its parent through a member assigned a few lines
// earlier, and these members have no initial value, so moving a child above its parent would pass
// an indeterminate pointer. The Qt parent owns and deletes the widgets, and the form just points
// at them.
FilesTabWidget::UI::UI(FilesTabWidget* page)
{
    resultsSaveGroup = Named(new MFrame(page), "resultsSaveGroup");
    resultsSaveFrame = Named(new MFrame(resultsSaveGroup), "resultsSaveFrame");
    screenshotFormatFrame = Named(new MFrame(page), "screenshotFormatFrame");
    screenshotQualityFrame = Named(new MFrame(screenshotFormatFrame), "screenshotQualityFrame");
    directoryResultsSaveLabel = Named(new MLabel(resultsSaveFrame), "directoryResultsSaveLabel");
    directoryResultsSaveWarningLabel = Named(new MLabel(resultsSaveGroup), "directoryResultsSaveWarningLabel");
    directoryResultsSaveWarningLabel->setWordWrap(true);
    // Plain text makes characters such as angle brackets in a warning appear as typed instead of
    // being read as markup.
    directoryResultsSaveWarningLabel->setTextFormat(Qt::PlainText);
    // An explicitly hidden widget stays hidden when its parent is shown, so the warning takes no
    // room until something shows it.
    directoryResultsSaveWarningLabel->hide();
    directoryResultsSave = Named(new QComboBox(resultsSaveFrame), "directoryResultsSave");
    selectDirectoryResultsSave = Named(new QPushButton(resultsSaveFrame), "selectDirectoryResultsSave");
    deleteTemporaryFilesFrame = Named(new MFrame(resultsSaveGroup), "deleteTemporaryFilesFrame");
    deleteTemporaryFiles = Named(new QCheckBox(deleteTemporaryFilesFrame), "deleteTemporaryFiles");
    deleteTemporaryFilesLabel = Named(new MLabel(deleteTemporaryFilesFrame), "deleteTemporaryFilesLabel");
    screenshotFormatLabel = Named(new MLabel(screenshotFormatFrame), "screenshotFormatLabel");
    screenshotFormat = Named(new QComboBox(screenshotFormatFrame), "screenshotFormat");
    screenshotQualityLabel = Named(new MLabel(screenshotQualityFrame), "screenshotQualityLabel");
    screenshotQualitySlider = Named(new QSlider(Qt::Horizontal, screenshotQualityFrame), "screenshotQualitySlider");
    screenshotQualityValue = Named(new MLabel(screenshotQualityFrame), "screenshotQualityValue");

    // The label spans both columns, and column 0 takes the spare width, so the directory list
    // grows while the button keeps its size.
    auto* resultsGrid = Tight(new QGridLayout(resultsSaveFrame));
    resultsGrid->addWidget(directoryResultsSaveLabel, 0, 0, 1, 2);
    resultsGrid->addWidget(directoryResultsSave, 1, 0);
    resultsGrid->addWidget(selectDirectoryResultsSave, 1, 1);
    resultsGrid->setColumnStretch(0, 1);

    auto* deleteRow = Tight(new QHBoxLayout(deleteTemporaryFilesFrame));
    deleteRow->addWidget(deleteTemporaryFiles);
    deleteRow->addWidget(deleteTemporaryFilesLabel, 1);

    auto* resultsColumn = Tight(new QVBoxLayout(resultsSaveGroup));
    resultsColumn->addWidget(resultsSaveFrame);
    resultsColumn->addWidget(directoryResultsSaveWarningLabel);
    resultsColumn->addWidget(deleteTemporaryFilesFrame);

    auto* qualityRow = Tight(new QHBoxLayout(screenshotQualityFrame));
    qualityRow->addWidget(screenshotQualityLabel);
    qualityRow->addWidget(screenshotQualitySlider);
    qualityRow->addWidget(screenshotQualityValue);
    qualityRow->addStretch();

    // The quality controls share one frame beside the format list, so hiding or disabling that
    // frame covers the label, slider and value together.
    auto* formatGrid = Tight(new QGridLayout(screenshotFormatFrame));
    formatGrid->addWidget(screenshotFormatLabel, 0, 0, 1, 2);
    formatGrid->addWidget(screenshotFormat, 1, 0, Qt::AlignLeft);
    formatGrid->addWidget(screenshotQualityFrame, 1, 1);

    auto* pageColumn = Tight(new QVBoxLayout(page));
    pageColumn->addWidget(resultsSaveGroup);
    pageColumn->addWidget(Util::createSpacer(page, QStringLiteral("separator")));
    pageColumn->addWidget(screenshotFormatFrame);
    // The stretch takes the spare height and keeps both groups at the top of the page.
    pageColumn->addStretch();

    Util::bindWidgets(deleteTemporaryFilesLabel, deleteTemporaryFiles);
}

// Looks the texts up anew on each call. The context and source text must match an entry in the
// translation catalogue, otherwise Qt returns the English source text.
void FilesTabWidget::UI::Retranslate()
{
    directoryResultsSaveLabel->setOriginalText(
        QCoreApplication::translate("FilesTabWidget", "Directory for saving output files:"));
    deleteTemporaryFilesLabel->setOriginalText(
        QCoreApplication::translate("FilesTabWidget", "Delete temporary files after saving captured video"));
    screenshotFormatLabel->setOriginalText(QCoreApplication::translate("FilesTabWidget", "Default screenshot format:"));
    screenshotQualityLabel->setOriginalText(QCoreApplication::translate("FilesTabWidget", "Quality:"));
    selectDirectoryResultsSave->setText(QCoreApplication::translate("FilesTabWidget", "Browse"));
}
}
