/*
 * Declares the about dialog, whose title label is created with it and exposed through TitleLabel
 * so its text and font can be read.
 */
#pragma once
// "バージョン情報": the program's name and version.
#include <QDialog>

class QLabel;

class TAboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutDialog(QWidget *Parent = nullptr);

    QLabel *TitleLabel() const { return FTitleLabel; }

protected:
    void showEvent(QShowEvent *Event) override;

private:
    QLabel *FTitleLabel;
};
