/*
 * Loads a TMapDefaultInfo record into a radio group and three line edits, and writes it back only
 * when OK finds all three entries numeric. The radio index and the MapTypes table share one order,
 * which links the stored type name to its button. Without a record the dialog still validates and
 * closes, but writes nothing.
 */
#include "dialogs/map_default_dialog.h"

#include "dialogs/dialog_tools.h"
#include "dialogs/radio_group.h"
#include "model/map_default_info.h"
#include "model/num_text.h"
#include "widgets/reading_order.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The map service's type names in the order of the radio buttons.
const char *const MapTypes[] = {"ROADMAP", "SATELLITE", "HYBRID", "TERRAIN"};

} // namespace

TMapDefaultDialog::TMapDefaultDialog(QWidget *Parent)
    : QDialog(Parent), FMapTypeRadio(new TRadioGroup(tr("種類"), this)), FLatitudeEdit(new QLineEdit(this)),
      FLongitudeEdit(new QLineEdit(this)), FZoomEdit(new QLineEdit(this))
{
    TReadingOrder::Install(this);
    setObjectName(QStringLiteral("MapDefaultDialog"));
    setWindowTitle(tr("地図初期表示設定"));
    FMapTypeRadio->setObjectName(QStringLiteral("MapTypeRadio"));
    // The order of these captions must match MapTypes, since the radio index selects the type
    // name.
    FMapTypeRadio->SetItems({tr("市街地図(&R)"), tr("航空写真(&S)"), tr("航空写真 + 道路(&H)"), tr("地形図(&T)")});
    FLatitudeEdit->setObjectName(QStringLiteral("LatitudeEdit"));
    FLongitudeEdit->setObjectName(QStringLiteral("LongitudeEdit"));
    FZoomEdit->setObjectName(QStringLiteral("ZoomEdit"));

    auto *group = new QGroupBox(tr("初期表示"), this);
    auto *grid = new QGridLayout(group);
    // Each edit moves into the group box and gets a fixed width and a labelled row whose mnemonic
    // focuses it.
    auto addRow = [&](int Row, const QString &Caption, QLineEdit *Edit) {
        Edit->setParent(group);
        Edit->setFixedWidth(140);
        auto *label = new QLabel(Caption, group);
        label->setBuddy(Edit);
        grid->addWidget(label, Row, 0);
        grid->addWidget(Edit, Row, 1);
    };
    addRow(0, tr("緯度(&L)"), FLatitudeEdit);
    addRow(1, tr("経度(&N)"), FLongitudeEdit);
    addRow(2, tr("ズーム(&Z)"), FZoomEdit);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FMapTypeRadio);
    layout->addWidget(group);
    layout->addWidget(MakeOkCancelButtons(this));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TMapDefaultDialog::SetMapDefaultInfo(TMapDefaultInfo *Value)
{
    FMapDefaultInfo = Value;
    if (!FMapDefaultInfo)
        return;
    int type = 0;
    // Any name not among the last three leaves ROADMAP selected; for example, "HYBRID" matches at
    // i = 2.
    for (int i = 1; i < 4; ++i)
        if (FMapDefaultInfo->MapType() == QLatin1String(MapTypes[i]))
            type = i;
    FMapTypeRadio->SetItemIndex(type);
    FZoomEdit->setText(QString::number(FMapDefaultInfo->Zoom()));
    FLatitudeEdit->setText(FloatToStr(FMapDefaultInfo->Latitude()));
    FLongitudeEdit->setText(FloatToStr(FMapDefaultInfo->Longitude()));
}

void TMapDefaultDialog::accept()
{
    // All three entries are checked, each failure with its own message; the first bad one
    // gets the focus and every entry keeps its text.
    Extended latitude = 0;
    Extended longitude = 0;
    int zoom = 0;
    QLineEdit *firstBad = nullptr;
    // The boxes appear one after another, so two bad entries give two messages before the focus
    // moves.
    auto fail = [&](QLineEdit *Edit, const QString &Message) {
        ShowErrorBox(this, Message);
        if (!firstBad)
            firstBad = Edit;
    };
    // Each value is parsed into its own local, and the record is touched only after all three
    // succeed.
    if (!TryStrToFloat(FLatitudeEdit->text(), latitude))
        fail(FLatitudeEdit, tr("[緯度]が数値ではありません"));
    if (!TryStrToFloat(FLongitudeEdit->text(), longitude))
        fail(FLongitudeEdit, tr("[経度]が数値ではありません"));
    if (!TryStrToInt(FZoomEdit->text(), zoom))
        fail(FZoomEdit, tr("[ズーム]が数値ではありません"));
    if (firstBad) {
        firstBad->setFocus();
        return;
    }
    if (FMapDefaultInfo) {
        const int type = FMapTypeRadio->ItemIndex();
        // An index outside 0 to 3 falls back to ROADMAP rather than reading past the table.
        FMapDefaultInfo->SetMapType(QString::fromLatin1(MapTypes[type >= 0 && type < 4 ? type : 0]));
        FMapDefaultInfo->SetZoom(zoom);
        FMapDefaultInfo->SetLatitude(latitude);
        FMapDefaultInfo->SetLongitude(longitude);
    }
    QDialog::accept();
}
