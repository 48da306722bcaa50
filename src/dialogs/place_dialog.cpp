/*
 * Edits a place's address, latitude and longitude, and can fill in the two numbers from the
 * address through a map window. LoadPlace and StorePlace move values between a TPlace and the
 * three edits, with numbers written and read in the program's float format. A double-click on
 * either coordinate label reaches eventFilter, which runs LookUpAddress: it checks the daily
 * limit, starts the map window's look-up and spins a local event loop until an answer comes or
 * LookupWait runs out. accept refuses to close while either coordinate does not parse.
 */
#include "dialogs/place_dialog.h"

#include "dialogs/address_lookup.h"
#include "dialogs/dialog_tools.h"
#include "model/act_data.h"
#include "model/num_text.h"
#include "settings/app_data.h"
#include "widgets/reading_order.h"

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

TPlaceDialog::TPlaceDialog(QWidget *Parent)
    : QDialog(Parent), FAddressEdit(new QLineEdit(this)), FLatitudeEdit(new QLineEdit(this)),
      FLongitudeEdit(new QLineEdit(this)), FLatitudeLabel(new QLabel(tr("緯度(&A)"), this)),
      FLongitudeLabel(new QLabel(tr("経度(&O)"), this))
{
    // Installed on the dialog so its entries follow reading order for Tab.
    TReadingOrder::Install(this);
    setObjectName(QStringLiteral("PlaceDialog"));
    setWindowTitle(tr("場所詳細"));
    FAddressEdit->setObjectName(QStringLiteral("AddressEdit"));
    FLatitudeEdit->setObjectName(QStringLiteral("LatitudeEdit"));
    FLongitudeEdit->setObjectName(QStringLiteral("LongitudeEdit"));
    FLatitudeLabel->setObjectName(QStringLiteral("LatitudeLabel"));
    FLongitudeLabel->setObjectName(QStringLiteral("LongitudeLabel"));
    FAddressEdit->setMinimumWidth(360);

    auto *addressLabel = new QLabel(tr("住所(&A)"), this);
    addressLabel->setBuddy(FAddressEdit);
    FLatitudeLabel->setBuddy(FLatitudeEdit);
    FLongitudeLabel->setBuddy(FLongitudeEdit);
    // The look-up hides behind a double-click on these labels; the hint tells it.
    for (QLabel *label : {FLatitudeLabel, FLongitudeLabel}) {
        label->setToolTip(tr("ダブルクリックで住所から緯度・経度を取得します"));
        // The dialog's eventFilter turns double-clicks on these labels into a look-up.
        label->installEventFilter(this);
    }

    auto *group = new QGroupBox(tr("緯度・経度"), this);
    auto *grid = new QGridLayout(group);
    grid->addWidget(FLatitudeLabel, 0, 0);
    grid->addWidget(FLatitudeEdit, 0, 1);
    // Example captions showing the format the numbers are read in.
    grid->addWidget(new QLabel(tr("例）　35.6817"), group), 0, 2);
    grid->addWidget(FLongitudeLabel, 1, 0);
    grid->addWidget(FLongitudeEdit, 1, 1);
    grid->addWidget(new QLabel(tr("例）　139.7676"), group), 1, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(addressLabel);
    layout->addWidget(FAddressEdit);
    layout->addWidget(group);
    layout->addWidget(MakeOkCancelButtons(this));
    // The dialog keeps the size of its layout and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TPlaceDialog::Address() const
{
    return FAddressEdit->text();
}

void TPlaceDialog::SetAddress(const QString &Value)
{
    FAddressEdit->setText(Value);
}

QString TPlaceDialog::LatitudeText() const
{
    return FLatitudeEdit->text();
}

void TPlaceDialog::SetLatitudeText(const QString &Value)
{
    FLatitudeEdit->setText(Value);
}

QString TPlaceDialog::LongitudeText() const
{
    return FLongitudeEdit->text();
}

void TPlaceDialog::SetLongitudeText(const QString &Value)
{
    FLongitudeEdit->setText(Value);
}

void TPlaceDialog::LoadPlace(const TPlace &Place)
{
    SetAddress(Place.Address());
    // Numbers go through FloatToStr so StorePlace and accept read them back with the matching
    // TryStrToFloat.
    SetLatitudeText(FloatToStr(Place.Latitude()));
    SetLongitudeText(FloatToStr(Place.Longitude()));
}

void TPlaceDialog::StorePlace(TPlace &Place) const
{
    Extended latitude = 0;
    Extended longitude = 0;
    // When either text does not parse, nothing is written, the address included; accept has
    // already refused such entries when the dialog closed with OK.
    if (!TryStrToFloat(LatitudeText(), latitude) || !TryStrToFloat(LongitudeText(), longitude))
        return;
    Place.SetAddress(Address());
    Place.SetLatitude(latitude);
    Place.SetLongitude(longitude);
}

void TPlaceDialog::LookUpAddress()
{
    // The nested event loop below can deliver another double-click; this flag keeps a second
    // look-up from starting inside the first.
    if (FLookingUp)
        return;
    const QString address = Address().trimmed();
    if (address.isEmpty()) {
        ShowErrorBox(this, tr("住所を入力してください"));
        return;
    }
    // Without a map window nothing is sent, so nothing is counted against the daily limit.
    if (FMapForm) {
        // Without settings no limit is checked.
        if (FAppData && FAppData->IsGoogleMapGeocodeLimit(Today())) {
            ShowErrorBox(this, tr("緯度・経度の変換回数制限に達しました"));
            return;
        }
        FLookingUp = true;
        TWaitCursor wait;
        FMapForm->StartLookup(address);
        // The page answers asynchronously; window messages keep running while it may answer.
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(20);
        // Every 20 ms the loop asks for an answer and ends as soon as one is there or LookupWait
        // (500 ms) has passed since the start.
        connect(&poll, &QTimer::timeout, &loop, [&] {
            double lat = 0, lon = 0;
            if (FMapForm->LookupResult(lat, lon) || clock.elapsed() >= LookupWait)
                loop.quit();
        });
        poll.start();
        loop.exec();
        FLookingUp = false;
        double latitude = 0;
        double longitude = 0;
        // Asked once more after the loop, because the loop may have ended by time alone.
        if (FMapForm->LookupResult(latitude, longitude)) {
            FLatitudeEdit->setText(FloatToStr(latitude));
            FLongitudeEdit->setText(FloatToStr(longitude));
            return;
        }
    }
    // Reached when no map window is set, or when no answer came in time.
    ShowErrorBox(this, tr("住所「%1」の緯度・経度が見つかりませんでした").arg(address));
}

void TPlaceDialog::accept()
{
    // Both entries are checked, each failure with its own message; the first bad one gets the
    // focus and everything typed stays.
    Extended value = 0;
    QLineEdit *firstBad = nullptr;
    // value is only a target for the parse; the dialog keeps the texts, not these numbers.
    if (!TryStrToFloat(LatitudeText(), value)) {
        ShowErrorBox(this, tr("緯度の設定が正しくありません"));
        firstBad = FLatitudeEdit;
    }
    if (!TryStrToFloat(LongitudeText(), value)) {
        ShowErrorBox(this, tr("経度の設定が正しくありません"));
        if (!firstBad)
            firstBad = FLongitudeEdit;
    }
    if (firstBad) {
        firstBad->setFocus();
        return;
    }
    // Reached only when both coordinates parse.
    QDialog::accept();
}

bool TPlaceDialog::eventFilter(QObject *Watched, QEvent *Event)
{
    // The double-click is consumed, so the label's buddy edit does not also react to it.
    if (Event->type() == QEvent::MouseButtonDblClick && (Watched == FLatitudeLabel || Watched == FLongitudeLabel)) {
        LookUpAddress();
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}
