#pragma once
// A push button that shows a colour beside its caption and lets the user pick another one.
// The colour is kept in the diary's own form, so a system colour stays a system colour
// until the user picks a new one.
#include <QPushButton>

#include "model/color.h"

class TColorButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TColorButton(const QString &Caption, QWidget *Parent = nullptr);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);

signals:
    void ColorChanged(TColor Value);

private:
    void ChooseColor();
    void UpdateSwatch();

    TColor FColor = 0;
};
