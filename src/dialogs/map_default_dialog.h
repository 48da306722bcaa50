#pragma once
// "地図初期表示設定": the map window's start view — map type, centre and zoom.
#include <QDialog>

class QLineEdit;
class TMapDefaultInfo;
class TRadioGroup;

class TMapDefaultDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TMapDefaultDialog(QWidget *Parent = nullptr);

    // The record to edit (not owned); loads the controls. Changed when closed with OK.
    void SetMapDefaultInfo(TMapDefaultInfo *Value);
    TMapDefaultInfo *MapDefaultInfo() const { return FMapDefaultInfo; }

public slots:
    void accept() override;

private:
    TMapDefaultInfo *FMapDefaultInfo = nullptr;
    TRadioGroup *FMapTypeRadio;
    QLineEdit *FLatitudeEdit;
    QLineEdit *FLongitudeEdit;
    QLineEdit *FZoomEdit;
};
