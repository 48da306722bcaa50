/*
 * Holds a TColor, shows it as a framed swatch icon beside the caption and offers the standard
 * colour dialog on a click; every change goes through SetColor, which repaints and emits
 * ColorChanged only for a different value.
 */
#include "dialogs/color_button.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

TColorButton::TColorButton(const QString &Caption, QWidget *Parent) : QPushButton(Caption, Parent)
{
    setIconSize(QSize(24, 14));
    connect(this, &QPushButton::clicked, this, &TColorButton::ChooseColor);
    UpdateSwatch();
}

void TColorButton::SetColor(TColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    UpdateSwatch();
    emit ColorChanged(FColor);
}

void TColorButton::ChooseColor()
{
    const QColor chosen = QColorDialog::getColor(ColorToQColor(FColor), this, text().remove(QLatin1Char('&')));
    // Comparing in RGB keeps a system colour when the user confirms the shade it already shows.
    if (chosen.isValid() && QColorToColor(chosen) != ColorToRGB(FColor))
        SetColor(QColorToColor(chosen));
}

void TColorButton::UpdateSwatch()
{
    QPixmap swatch(iconSize());
    swatch.fill(ColorToQColor(FColor));
    QPainter painter(&swatch);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    setIcon(QIcon(swatch));
}
