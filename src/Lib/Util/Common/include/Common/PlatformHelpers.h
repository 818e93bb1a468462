#pragma once

// Accessibility elements, window lists, image and rectangle conversions, Dock geometry and
// Spaces. The element and window functions belong on the GUI thread; the conversions may run
// anywhere.

#include "Native/Accessibility.h"
#include "Native/CGCompat.h"
#include "Native/WindowList.h"

#include <boost/intrusive_ptr.hpp>

#include <QImage>
#include <QRect>
#include <QSize>

#include <functional>
#include <string>
#include <vector>

namespace Korvel::Rv
{
struct DockGeometry
{
    int screen = -1; // index in Qt's screen list, -1 when no Dock area was found
    int edge = 0;    // 0 none, 1 left, 2 bottom, 3 right
    QSize size;
};

// Accessibility elements
AXError AXUIElementCopyAttributeValues(const boost::intrusive_ptr<const __AXUIElement>& element, CFStringRef attribute,
                                       boost::intrusive_ptr<const __CFArray>& values);
AXError AXUIElementCopyAttributeValues(const boost::intrusive_ptr<const __AXUIElement>& element, CFStringRef attribute,
                                       long index, long maxValues, boost::intrusive_ptr<const __CFArray>& values);
AXError AXUIElementCopyElementAtPosition(boost::intrusive_ptr<const __AXUIElement> application, float x, float y,
                                         boost::intrusive_ptr<const __AXUIElement>& element);
boost::intrusive_ptr<const __AXUIElement> FindParentWithOneOfRoles(
    const boost::intrusive_ptr<const __AXUIElement>& element, const std::vector<CFStringRef>& roles);
CGRect GetElementCGRect(const boost::intrusive_ptr<const __AXUIElement>& element);
QRect GetElementQRect(const boost::intrusive_ptr<const __AXUIElement>& element);
QRect GetElementQRectCroppedByParents(const boost::intrusive_ptr<const __AXUIElement>& element);

// Windows
std::vector<int> GetPidsOfVisibleWindows(const std::function<bool(const boost::intrusive_ptr<const __CFDictionary>&)>& skip);
std::vector<int> GetPidsOfVisibleWindows(const CGPoint& point);
CGRect GetWindowRect(unsigned long windowId);
QRect GetWindowQRect(unsigned long windowId);
bool WindowIDIsValid(unsigned long windowId);

// Conversions
QRect QRectFromCGRect(const CGRect& rect);
QImage CreateQImageFromCGImage(const boost::intrusive_ptr<CGImage>& image);
std::string ConvertFromCFStringToUTF8StdString(CFStringRef text);

// Screens and Dock
bool MacScreensHaveSeparateSpaces();
DockGeometry GetDockGeometry();
}
