/*
 * A dialog for a thing: it adds a name, a start distance and a distance limit to the shared base
 * fields. LoadFields runs CalcThingMileage over FDayDataList for this one link and caches the use
 * count, distance, hours and first and last use dates. ShowMileage combines those cached values
 * with the two spin boxes and runs again on every change. CheckEntries requires a name, and
 * StoreFields writes the name and both distances back to FThingLink.
 */
#include "dialogs/thing_dialog.h"

#include "calc/thing_mileage.h"
#include "dialogs/photo_view.h"
#include "model/day_data.h"
#include "model/link_data.h"

#include <QDoubleSpinBox>
#include <QLocale>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TThingDialog::TThingDialog(QWidget *Parent)
    : TThingBaseDialog(Parent), FNameEdit(new QLineEdit(this)), FStartDistanceEdit(new QDoubleSpinBox(this)),
      FDistanceLimitEdit(new QDoubleSpinBox(this)), FMileageLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("ThingDialog"));
    setWindowTitle(tr("物設定"));
    FNameEdit->setObjectName(QStringLiteral("NameEdit"));
    FNameEdit->setMinimumWidth(280);
    Memo()->setMinimumHeight(120);

    auto *grid = new QGridLayout;
    auto addRow = [&](int row, const QString &caption, QWidget *field, Qt::Alignment align = Qt::AlignVCenter) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0, align);
        grid->addWidget(field, row, 1);
    };
    addRow(0, tr("名称(&N)"), FNameEdit);
    addRow(1, tr("カテゴリ(&C)"), CategoryCombo());
    addRow(2, tr("メモ(&M)"), Memo(), Qt::AlignTop);
    auto *photoRow = new QHBoxLayout;
    photoRow->addWidget(PhotoEdit(), 1);
    photoRow->addWidget(PhotoButton());
    auto *photoLabel = new QLabel(tr("写真ファイル名(&F)"), this);
    photoLabel->setBuddy(PhotoEdit());
    grid->addWidget(photoLabel, 3, 0);
    grid->addLayout(photoRow, 3, 1);
    // The photo view spans the four rows of name, category, memo and photo in the third column.
    grid->addWidget(PhotoView(), 0, 2, 4, 1, Qt::AlignTop);
    // What the thing has done: its distance before the diary and when it is worn out.
    for (QDoubleSpinBox *box : {FStartDistanceEdit, FDistanceLimitEdit}) {
        box->setRange(0, 1000000);
        box->setDecimals(1);
        box->setSuffix(QStringLiteral(" km"));
        // Each change reruns ShowMileage, so the total and the over-limit warning follow the typed
        // values before OK is pressed.
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] { ShowMileage(); });
    }
    FStartDistanceEdit->setObjectName(QStringLiteral("StartDistanceEdit"));
    FStartDistanceEdit->setToolTip(tr("日記を付ける前に使った距離"));
    FDistanceLimitEdit->setObjectName(QStringLiteral("DistanceLimitEdit"));
    // At the minimum of 0 the limit box shows "なし"; ShowMileage also treats 0 as no limit.
    FDistanceLimitEdit->setSpecialValueText(tr("なし"));
    FDistanceLimitEdit->setToolTip(tr("この距離を超えると、使い終わりの印が付きます (例: 靴は 800 km)"));
    addRow(4, tr("開始距離(&S)"), FStartDistanceEdit);
    addRow(5, tr("距離の上限(&L)"), FDistanceLimitEdit);
    FMileageLabel->setObjectName(QStringLiteral("MileageLabel"));
    FMileageLabel->setWordWrap(true);
    grid->addWidget(FMileageLabel, 6, 0, 1, 3);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(Buttons());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TThingDialog::LoadFields()
{
    FNameEdit->setText(FThingLink->Name());
    // The totals are reset first, so without a day list, or with no result, the label shows zero
    // uses.
    FUses = 0;
    FDistance = FHours = 0;
    FFirstUse = FLastUse = 0;
    if (FDayDataList) {
        // A list holding only this link limits the calculation to this thing, and front() is taken
        // as its result.
        TLinkDataList one;
        one.Add(FThingLink);
        const std::vector<TThingMileage> mileage = CalcThingMileage(*FDayDataList, one);
        if (!mileage.empty()) {
            FUses = mileage.front().Uses;
            FDistance = mileage.front().Distance;
            FHours = mileage.front().Hours;
            FFirstUse = mileage.front().FirstUse;
            FLastUse = mileage.front().LastUse;
        }
    }
    // The value changes fire ShowMileage only when a value actually changes, so ShowMileage is
    // called once more below.
    FStartDistanceEdit->setValue(static_cast<double>(FThingLink->StartDistance()));
    FDistanceLimitEdit->setValue(static_cast<double>(FThingLink->DistanceLimit()));
    ShowMileage();
    // The spin boxes are locked here so their arrows cannot change the values.
    if (IsReadOnly()) {
        FStartDistanceEdit->setReadOnly(true);
        FDistanceLimitEdit->setReadOnly(true);
    }
}

void TThingDialog::ShowMileage()
{
    const QLocale locale;
    // The total is the start distance plus the diary distance; for example, 120.5 + 300 gives
    // "420.5".
    const double total = FStartDistanceEdit->value() + static_cast<double>(FDistance);
    // Hours are rounded to whole minutes: 1.75 h gives 105 minutes, shown as "1:45" with the
    // minutes padded to two digits.
    const qint64 minutes = qRound64(static_cast<double>(FHours) * 60);
    QString text = tr("使用 %1 回、距離 %2 km、時間 %3:%4")
                       .arg(FUses)
                       .arg(locale.toString(total, 'f', 1))
                       .arg(minutes / 60)
                       .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    // The first and last dates are added only when the thing has been used at least once.
    if (FUses > 0)
        text += tr("、最初 %1、最後 %2").arg(DateToStr(FFirstUse), DateToStr(FLastUse));
    const double limit = FDistanceLimitEdit->value();
    // A limit of 0 means none. With a limit of 800 and a total of 820.0, a red bold heading goes
    // above the usual text; both parts are HTML-escaped because the label switches to rich text.
    if (limit > 0 && total > limit) {
        text = QStringLiteral("<b style=\"color:#c00000\">%1</b><br>%2")
                   .arg(tr("上限 %1 km を超えました").arg(locale.toString(limit, 'f', 1)).toHtmlEscaped(), text.toHtmlEscaped());
        FMileageLabel->setTextFormat(Qt::RichText);
    } else {
        FMileageLabel->setTextFormat(Qt::PlainText);
    }
    FMileageLabel->setText(text);
}

QString TThingDialog::CheckEntries()
{
    // A name made only of spaces is refused, but the untrimmed text is what gets stored.
    if (FNameEdit->text().trimmed().isEmpty()) {
        FNameEdit->setFocus();
        return tr("名称を入力してください");
    }
    return QString();
}

void TThingDialog::StoreFields()
{
    FThingLink->SetName(FNameEdit->text());
    // The stored values are the spin boxes' values, already kept within 0 to 1,000,000 with one
    // decimal.
    FThingLink->SetStartDistance(FStartDistanceEdit->value());
    FThingLink->SetDistanceLimit(FDistanceLimitEdit->value());
}
