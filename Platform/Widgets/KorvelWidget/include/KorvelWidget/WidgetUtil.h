#pragma once

#include <QString>
#include <QVariant>

class QAbstractButton;
class QLabel;
class QLayout;
class QWidget;

// Style helpers of the widget kit. The functions live in ::Util and are also visible as
// Korvel::Util::..., so code inside the Korvel namespaces can call them either way.
namespace Util
{
// Re-applies the style and the style sheet to the widget (unpolish, polish, update).
void repolishWidget(QWidget* widget);
// The same for the widget and every descendant widget.
void repolishWidgetRecursive(QWidget* widget);

// Sets a dynamic property that the style sheet selects on and re-polishes when it changed.
void applyProperty(QWidget* widget, const char* name, const QVariant& value);
// applyProperty with the property "styleHint".
void applyStyleHint(QWidget* widget, const QString& hint);

// Installs the kit's layout controller on the widget (once; later calls return the same
// controller). The controller is a hidden child widget named "layoutController" whose
// properties (settable from the style sheet as qproperty-...) drive the widget's layout.
QWidget* installLayoutController(QWidget* widget);

// An empty widget with the given object name; the style sheet gives it its size.
QWidget* createSpacer(QWidget* parent, const QString& name);

// A click on the label clicks the button; the label follows the button's enabled state
// and visibility.
void bindWidgets(QLabel* label, QAbstractButton* button);

// Takes every item out of the layout (recursively for nested layouts, which are deleted);
// widgets survive and keep their parent.
void clearLayout(QLayout* layout);
}

namespace Korvel::Util
{
using ::Util::applyProperty;
using ::Util::applyStyleHint;
using ::Util::bindWidgets;
using ::Util::clearLayout;
using ::Util::createSpacer;
using ::Util::installLayoutController;
using ::Util::repolishWidget;
using ::Util::repolishWidgetRecursive;
}
