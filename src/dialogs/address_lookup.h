#pragma once
// What the place dialog needs of the map window: turning an address into a position. The map
// page answers asynchronously (or never, offline), so a look-up is started and its result
// read later.
#include <QString>

class TAddressLookup
{
public:
    virtual ~TAddressLookup() = default;
    // Starts turning Address into a position (the map window's Location and PanToLocation).
    virtual void StartLookup(const QString &Address) = 0;
    // The position found for the address of the last StartLookup; false while none has come
    // back (not yet, not found, or no map page loaded).
    virtual bool LookupResult(double &Latitude, double &Longitude) const = 0;
};
