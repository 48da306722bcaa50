/*
 * Builds the about dialog as a fixed-size column: a large bold title, the program version, a
 * one-line note and a centred OK button. The constructor only styles the title label. Its text is
 * filled from the application name on each show, so the dialog uses whatever name QCoreApplication
 * carries at that moment.
 */
#include "dialogs/about_dialog.h"

#include "nuvik_version.h"
#include "widgets/reading_order.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAboutDialog::TAboutDialog(QWidget *Parent) : QDialog(Parent), FTitleLabel(new QLabel(this))
{
    TReadingOrder::Install(this);
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(tr("バージョン情報"));
    FTitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    QFont font = FTitleLabel->font();
    // The title's point size is twice the inherited one, e.g. 9 pt becomes 18 pt, and it is made
    // bold.
    font.setPointSizeF(font.pointSizeF() * 2);
    font.setBold(true);
    FTitleLabel->setFont(font);
    FTitleLabel->setAlignment(Qt::AlignCenter);
    auto *version = new QLabel(tr("Ver.%1").arg(QStringLiteral(NUVIK_PROGRAM_VERSION)), this);
    version->setObjectName(QStringLiteral("VersionLabel"));
    version->setAlignment(Qt::AlignCenter);
    auto *note = new QLabel(tr("日々の活動を記録するライフログ日記"), this);
    note->setObjectName(QStringLiteral("NoteLabel"));
    note->setAlignment(Qt::AlignCenter);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    // Pressing OK, or Enter since the button is the default, closes the dialog as accepted.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    buttons->setCenterButtons(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 24, 40, 16);
    layout->setSpacing(10);
    layout->addWidget(FTitleLabel);
    layout->addWidget(version);
    layout->addWidget(note);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // With SetFixedSize the dialog takes its layout's size and cannot be resized, so a longer
    // application name widens it on the next show.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TAboutDialog::showEvent(QShowEvent *Event)
{
    // Set on every show rather than once, so a name changed after construction still appears in
    // the title.
    FTitleLabel->setText(QCoreApplication::applicationName());
    QDialog::showEvent(Event);
}
