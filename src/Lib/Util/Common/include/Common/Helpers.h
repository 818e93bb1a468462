#pragma once

// Stateless helpers shared by the modules: time text, plural forms, regex escaping, file
// numbering and deletion, folder and save dialogs, menu-bar and rectangle geometry, and the
// mapping between Qt's global and the native screen coordinates.

#include "Korvel/ioPath.h"

#include <QDir>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <string>

class QFileDialog;
class QScreen;
class QWidget;
class MTimelineSlider;

namespace Korvel::Rv
{
// Time and text
QString msecsToString(int msecs, bool forceHours, bool withMilliseconds);
QString NumerusSelect(const QString& localeName, int n, const QStringList& forms);
std::string EscapeString(const std::string& text);
QString GetFileExtesionByFormatString(const QString& formatString);

// Files and folders
Korvel::ioPath GeneratePathWithFormat(QString format, int start);
bool RecursiveDeleteDirectory(const QString& path);
QString GetDefaultPathForProjects(const QString& name);
bool GetExisitingDirectory(QWidget* parent, QString caption, std::function<bool()>& validator, QString& path);
bool GetFileNameForSave(QWidget* parent, QString caption, QString filter, QDir dir, QString fileName, QString extension,
                        std::function<bool()>& validator, QString& result);

// Screen geometry
bool DoesRectIntersectMenuBar(const QRect& rect);
int GetMenuBarHeight();
bool ScreensHaveSeparateSpaces();
// True when the program's own panels can be kept out of recordings.
bool IsTransparentWindowsSupported();
bool IsWin8OrNewer();
bool IsWin7OrNewer();
bool IsWinVistaOrNewer();
QRect ScaleRect(const QRect& r, double s);
QRect ScaleRect(const QRect& r, double s, const QPoint& origin);
QRect ScaleRect(const QRect& r, double sx, double sy, const QPoint& origin);

// Coordinate mapping (the identity: Qt's global coordinates are native pixels here)
QPoint MapGlobalToNative(const QPoint& point);
QPoint MapGlobalToNative(const QPoint& point, const QScreen* screen);
QPoint MapGlobalToNative(const QPoint& point, const QPoint& origin, double scale);
QRect MapGlobalToNative(const QRect& rect);
QRect MapGlobalToNative(const QRect& rect, const QScreen* screen);
QPoint MapNativeToGlobal(const QPoint& point);
QPoint MapNativeToGlobal(const QPoint& point, const QScreen* screen);
QPoint MapNativeToGlobal(const QPoint& point, const QPoint& origin, double scale);
QRect MapNativeToGlobal(const QRect& rect);
QRect MapNativeToGlobal(const QRect& rect, const QScreen* screen);

// Timeline slider
QTime SliderPosition2QTime(MTimelineSlider* slider, int position);
int QTime2SliderPosition(MTimelineSlider* slider, const QTime& time);

// Start-up
void FontconfigFix();

// Runs a file dialog modally and returns its result. Tests replace it to answer dialogs
// without showing them; an empty function restores the default: the modal responder
// answers when one is set (kind "FileDialog", the path as text), else QDialog::exec.
using DialogRunner = std::function<int(QFileDialog&)>;
void SetFileDialogRunner(DialogRunner runner);
}
