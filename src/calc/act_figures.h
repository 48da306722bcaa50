#pragma once
// What the looking-back views (totals, records, calendar, things) read from one action: its
// distance, duration and burnt calories as the record computes them, and which actions a
// chosen kind covers. Every view takes these from here, so they all agree.
#include <QString>

#include "model/category.h"
#include "model/date_time.h"

class TActData;
class TDayData;

struct TActFigures
{
    // In the unit of the kind (km; m for swimming); 0 when the record holds none.
    Extended Distance = 0;
    // The same in kilometres, for figures over several kinds.
    Extended DistanceKm = 0;
    // Hours from start to end (a timed record without an end has none).
    Extended Hours = 0;
    // The calories a timed record with a body weight derives; 0 for other records.
    Extended Calories = 0;
};

// Only timed records (start, end and a distance) give a distance and a duration; a value below
// zero or not finite is taken as none, so a broken entry never lowers a total.
TActFigures ActFigures(const TActData &act);

// The actions of one kind, of one user category, or of every kind.
struct TKindSelection
{
    bool All = true;
    TCategoryType Category = ctUserCategory;
    // For the user kind: the user category's name (as the graphs take it).
    QString UserCategory;

    static TKindSelection Every() { return TKindSelection(); }
    // As the category box offers a kind: a kind's display name, or any other text as the name
    // of a user category.
    static TKindSelection FromName(const QString &name);
    static TKindSelection OfKind(TCategoryType category, const QString &userCategory = QString());
    bool Matches(const TActData &act) const;
};

// The day number of a date (whole days since 1899-12-30), as an integer for arithmetic.
int DayNumber(TDateTime date);
// Qt's day of the week (1 = Monday .. 7 = Sunday) of a day number.
int DayOfWeekOf(int dayNumber);
