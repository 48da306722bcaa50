/*
 * Passes each property of the map page's external object through to the map window. Reads return
 * the window's current value. Writes set it and then emit the matching change signal, so a
 * notification follows every write, even one that leaves the value unchanged.
 */
#include "map/application_wrapper.h"

#include "map/google_map_form.h"

// Parented to the form, so the wrapper is deleted together with the window it points at.
TApplicationWrapper::TApplicationWrapper(TGoogleMapForm *Form) : QObject(Form), FForm(Form)
{
}

QString TApplicationWrapper::Caption() const
{
    return FForm->windowTitle();
}

void TApplicationWrapper::SetCaption(const QString &Value)
{
    FForm->setWindowTitle(Value);
    emit CaptionChanged();
}

double TApplicationWrapper::Latitude() const
{
    return FForm->Latitude();
}

void TApplicationWrapper::SetLatitude(double Value)
{
    FForm->SetLatitude(Value);
    emit LatitudeChanged();
}

double TApplicationWrapper::Longitude() const
{
    return FForm->Longitude();
}

void TApplicationWrapper::SetLongitude(double Value)
{
    FForm->SetLongitude(Value);
    emit LongitudeChanged();
}

QString TApplicationWrapper::Location() const
{
    return FForm->Location();
}

void TApplicationWrapper::SetLocation(const QString &Value)
{
    FForm->SetLocation(Value);
    emit LocationChanged();
}

int TApplicationWrapper::Zoom() const
{
    return FForm->Zoom();
}

void TApplicationWrapper::SetZoom(int Value)
{
    FForm->SetZoom(Value);
    emit ZoomChanged();
}

QString TApplicationWrapper::MapTypeId() const
{
    return FForm->MapTypeId();
}

void TApplicationWrapper::SetMapTypeId(const QString &Value)
{
    FForm->SetMapTypeId(Value);
    emit MapTypeIdChanged();
}

void TApplicationWrapper::LookUpAddress(const QString &Address)
{
    // Returns at once; the answer reaches the window later, through its geocoder.
    FForm->LookUpAddress(Address);
}
