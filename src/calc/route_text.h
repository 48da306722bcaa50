#pragma once
// Reading the text a person copies from the route-search service "駅探": the search date and
// one leg per train between the departure station, each change of trains and the arrival.
#include <QList>
#include <QString>

#include "model/date_time.h"

struct TRouteLeg
{
    QString From;          // departure station
    QString To;            // arrival station
    QString Line;          // line text, e.g. "[JR山手線]外回り"
    TDateTime Departure = 0; // search date + departure time
    TDateTime Arrival = 0;   // search date + arrival time (all legs use the search date)
};

struct TRouteText
{
    bool IsRouteText = false; // the text begins with a line break and "駅探"
    bool IsComplete = false;  // every leg was read; false when reading stopped at a bad value
    QList<TRouteLeg> Legs;    // the legs read before any error
};

// Reads the route text; never throws. A text that is not a route text gives no legs.
TRouteText ParseRouteText(const QString &Text);

// Splits a line text into the two memo lines: up to and including the first "]", and the rest.
// Without "]" the first line is empty and the second is the whole text.
QStringList RouteLineMemo(const QString &Line);
