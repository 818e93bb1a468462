#pragma once

#include <Korvel/Time/IClock.h>

#include <QMetaType>

// Media times travel in the signals of the history panel's preview sources.
Q_DECLARE_METATYPE(Korvel::avTime)
