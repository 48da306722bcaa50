/*
 * Edits one person's text fields, memo, category and photo on a three-page tab control built on
 * the shared thing dialog. The PersonFields table drives the work: the constructor makes one line
 * edit per entry in table order, LoadFields copies each getter's value into its edit, and
 * StoreFields writes each edit back through the matching setter. Because all three pair edits with
 * table entries by index, FEdits must stay in table order. CheckEntries requires a last or a first
 * name before the base dialog may store anything.
 */
#include "dialogs/person_dialog.h"

#include "dialogs/photo_view.h"
#include "model/link_data.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A text field of the person: its edit's name and caption, and the page it is on.
struct TPersonField
{
    // Object name given to the line edit built for this field.
    const char *Name;
    // Marked for translation only; the constructor translates it with tr() in the TPersonDialog
    // context.
    const char *Caption;
    // Member function of TPersonLink that reads the field's value; LoadFields calls it on
    // FPersonLink.
    const QString &(TPersonLink::*Get)() const;
    // Member function of TPersonLink that writes the field's value; StoreFields calls it with the
    // edit's text.
    void (TPersonLink::*Set)(const QString &);
    // True puts the edit on the company page, false on the general page.
    bool Company;
};

// The order of this table is the order of FEdits: index i of one is index i of the other.
// CheckEntries reads FEdits[0] and FEdits[1] as last and first name, so those two entries must
// stay first.
const TPersonField PersonFields[] = {
    {"LastNameEdit", QT_TRANSLATE_NOOP("TPersonDialog", "姓(&L)"), &TPersonLink::LastName,
     &TPersonLink::SetLastName, false},
    {"FirstNameEdit", QT_TRANSLATE_NOOP("TPersonDialog", "名(&F)"), &TPersonLink::FirstName,
     &TPersonLink::SetFirstName, false},
    {"PostCodeEdit", QT_TRANSLATE_NOOP("TPersonDialog", "郵便番号(&P)"), &TPersonLink::PostCode,
     &TPersonLink::SetPostCode, false},
    {"AddressEdit", QT_TRANSLATE_NOOP("TPersonDialog", "住所(&A)"), &TPersonLink::Address,
     &TPersonLink::SetAddress, false},
    {"TelEdit", QT_TRANSLATE_NOOP("TPersonDialog", "電話番号(&T)"), &TPersonLink::Tel, &TPersonLink::SetTel,
     false},
    {"FaxEdit", QT_TRANSLATE_NOOP("TPersonDialog", "FAX(&X)"), &TPersonLink::Fax, &TPersonLink::SetFax, false},
    {"CellPhoneNumberEdit", QT_TRANSLATE_NOOP("TPersonDialog", "携帯(&K)"), &TPersonLink::CellPhoneNumber,
     &TPersonLink::SetCellPhoneNumber, false},
    {"MailAddressEdit", QT_TRANSLATE_NOOP("TPersonDialog", "メール(&M)"), &TPersonLink::MailAddress,
     &TPersonLink::SetMailAddress, false},
    {"CompanyNameEdit", QT_TRANSLATE_NOOP("TPersonDialog", "会社名(&L)"), &TPersonLink::CompanyName,
     &TPersonLink::SetCompanyName, true},
    {"CompanyDepartmentEdit", QT_TRANSLATE_NOOP("TPersonDialog", "部署名(&D)"), &TPersonLink::CompanyDepartment,
     &TPersonLink::SetCompanyDepartment, true},
    {"CompanyPostCodeEdit", QT_TRANSLATE_NOOP("TPersonDialog", "郵便番号(&P)"), &TPersonLink::CompanyPostCode,
     &TPersonLink::SetCompanyPostCode, true},
    {"CompanyAddressEdit", QT_TRANSLATE_NOOP("TPersonDialog", "住所(&A)"), &TPersonLink::CompanyAddress,
     &TPersonLink::SetCompanyAddress, true},
    {"CompanyTelEdit", QT_TRANSLATE_NOOP("TPersonDialog", "電話番号(&T)"), &TPersonLink::CompanyTel,
     &TPersonLink::SetCompanyTel, true},
    {"CompanyFaxEdit", QT_TRANSLATE_NOOP("TPersonDialog", "FAX(&F)"), &TPersonLink::CompanyFax,
     &TPersonLink::SetCompanyFax, true},
    {"CompanyCellPhoneNumberEdit", QT_TRANSLATE_NOOP("TPersonDialog", "携帯(&C)"),
     &TPersonLink::CompanyCellPhoneNumber, &TPersonLink::SetCompanyCellPhoneNumber, true},
    {"CompanyMailAddressEdit", QT_TRANSLATE_NOOP("TPersonDialog", "メール(&M)"),
     &TPersonLink::CompanyMailAddress, &TPersonLink::SetCompanyMailAddress, true},
};

} // namespace

// FPages is created in the initializer list, so the pages built below can use it as their parent.
TPersonDialog::TPersonDialog(QWidget *Parent) : TThingBaseDialog(Parent), FPages(new QTabWidget(this))
{
    setObjectName(QStringLiteral("PersonDialog"));
    setWindowTitle(tr("人設定"));
    FPages->setObjectName(QStringLiteral("PageControl"));

    auto *general = new QWidget(FPages);
    auto *company = new QWidget(FPages);
    auto *generalGrid = new QGridLayout(general);
    auto *companyGrid = new QGridLayout(company);
    // Each call appends a row to the grid: a caption label whose buddy is the field, so the
    // caption's & shortcut moves the focus to it.
    auto addRow = [this](QGridLayout *grid, const QString &caption, QWidget *field,
                         Qt::Alignment align = Qt::AlignVCenter) {
        // rowCount() of a fresh grid is 0, so the first call fills row 0 and later calls go one
        // row lower each time.
        const int row = grid->rowCount();
        auto *label = new QLabel(caption, grid->parentWidget());
        label->setBuddy(field);
        grid->addWidget(label, row, 0, align);
        grid->addWidget(field, row, 1);
    };
    // Edits go onto their page in table order, so each page lists its fields in the order of the
    // table.
    for (const TPersonField &f : PersonFields) {
        QWidget *page = f.Company ? company : general;
        auto *edit = new QLineEdit(page);
        edit->setObjectName(QString::fromLatin1(f.Name));
        edit->setMinimumWidth(300);
        FEdits.append(edit);
        addRow(f.Company ? companyGrid : generalGrid, tr(f.Caption), edit);
    }
    // Memo and category widgets come from the base dialog and are moved onto the general page
    // below the text fields.
    Memo()->setParent(general);
    Memo()->setFixedHeight(90);
    CategoryCombo()->setParent(general);
    // Top alignment keeps the caption level with the first line of the 90-pixel-high memo.
    addRow(generalGrid, tr("メモ(&M)"), Memo(), Qt::AlignTop);
    addRow(generalGrid, tr("カテゴリ(&C)"), CategoryCombo());
    // An empty stretching row after the last one keeps the rows packed at the top of each page.
    generalGrid->setRowStretch(generalGrid->rowCount(), 1);
    companyGrid->setRowStretch(companyGrid->rowCount(), 1);

    auto *photo = new QWidget(FPages);
    auto *photoLayout = new QGridLayout(photo);
    auto *photoLabel = new QLabel(tr("写真ファイル名(&F)"), photo);
    photoLabel->setBuddy(PhotoEdit());
    PhotoEdit()->setParent(photo);
    PhotoButton()->setParent(photo);
    PhotoView()->setParent(photo);
    photoLayout->addWidget(photoLabel, 0, 0);
    photoLayout->addWidget(PhotoEdit(), 0, 1);
    photoLayout->addWidget(PhotoButton(), 0, 2);
    // The picture spans columns 1 and 2, under the edit and its button; row 2 takes the free
    // height.
    photoLayout->addWidget(PhotoView(), 1, 1, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    photoLayout->setRowStretch(2, 1);

    FPages->addTab(general, tr("一般"));
    FPages->addTab(company, tr("会社"));
    FPages->addTab(photo, tr("写真"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FPages);
    layout->addWidget(Buttons());
    // The dialog takes the size of its layout and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TThingLink *TPersonDialog::Link() const
{
    // The base dialog works on the person through this link.
    return FPersonLink;
}

void TPersonDialog::LoadFields()
{
    // Assumes FPersonLink is set; each edit gets the value of the getter at the same index of
    // PersonFields.
    for (int i = 0; i < FEdits.size(); ++i)
        FEdits[i]->setText((FPersonLink->*PersonFields[i].Get)());
}

QString TPersonDialog::CheckEntries()
{
    // Blank means empty after trimming: a name of only spaces counts as missing. The general page
    // and the last-name edit are brought forward so the person sees where to type.
    if (FEdits[0]->text().trimmed().isEmpty() && FEdits[1]->text().trimmed().isEmpty()) {
        FPages->setCurrentIndex(0);
        FEdits[0]->setFocus();
        return tr("姓か名のどちらかを入力してください");
    }
    // An empty string means the entries pass.
    return QString();
}

void TPersonDialog::StoreFields()
{
    // Writes every edit's text, changed or not, through the setter at the same index.
    for (int i = 0; i < FEdits.size(); ++i)
        (FPersonLink->*PersonFields[i].Set)(FEdits[i]->text());
}
