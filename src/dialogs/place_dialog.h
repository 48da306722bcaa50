#pragma once
// "場所詳細": the address of an action's place and its latitude and longitude. A double-click
// on the latitude or longitude label turns the address into a position through the map window.
#include <QDialog>

class QLabel;
class QLineEdit;
class TAddressLookup;
class TAppData;
class TPlace;

class TPlaceDialog : public QDialog
{
    Q_OBJECT
public:
    // How long a look-up may wait for the map page's answer, in milliseconds.
    static constexpr int LookupWait = 500;

    explicit TPlaceDialog(QWidget *Parent = nullptr);

    QString Address() const;
    void SetAddress(const QString &Value);
    QString LatitudeText() const;
    void SetLatitudeText(const QString &Value);
    QString LongitudeText() const;
    void SetLongitudeText(const QString &Value);

    // Address, latitude and longitude of a place (the numbers in the general number format).
    void LoadPlace(const TPlace &Place);
    // Writes the address and both numbers into Place; call after the dialog closed with OK
    // (the entries are checked then).
    void StorePlace(TPlace &Place) const;

    // The map window's look-up; none means that addresses cannot be looked up.
    void SetMapForm(TAddressLookup *Value) { FMapForm = Value; }
    // The settings that count the look-ups of a day.
    void SetAppData(TAppData *Value) { FAppData = Value; }

    // Turns the address into a position and puts it into the two edits; reports a reached
    // daily limit or an address that was not found in an error box. Waits at most LookupWait
    // milliseconds, handling window messages meanwhile.
    void LookUpAddress();

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QLineEdit *FAddressEdit;
    QLineEdit *FLatitudeEdit;
    QLineEdit *FLongitudeEdit;
    QLabel *FLatitudeLabel;
    QLabel *FLongitudeLabel;
    TAddressLookup *FMapForm = nullptr;
    TAppData *FAppData = nullptr;
    bool FLookingUp = false;
};
