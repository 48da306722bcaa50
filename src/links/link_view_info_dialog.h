#pragma once
// The view settings of the link window: icon view of thumbnails or detail list, the thumbnail
// size and the gaps between thumbnails.
#include <QDialog>

class QLineEdit;
class QRadioButton;
class TLinkViewInfo;

class TLinkViewInfoDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TLinkViewInfoDialog(QWidget *parent = nullptr);

    // The settings shown; after OK they hold the entries.
    TLinkViewInfo *LinkViewInfo() const { return FLinkViewInfo; }
    void SetLinkViewInfo(TLinkViewInfo *value);

    QRadioButton *IconRadio() const { return FIconRadio; }
    QRadioButton *ReportRadio() const { return FReportRadio; }
    QLineEdit *WidthEdit() const { return FWidthEdit; }
    QLineEdit *HeightEdit() const { return FHeightEdit; }
    QLineEdit *WidthBlankEdit() const { return FWidthBlankEdit; }
    QLineEdit *HeightBlankEdit() const { return FHeightBlankEdit; }

public slots:
    // Checks the four numbers (one error box per wrong entry) and stores them.
    void accept() override;

private:
    TLinkViewInfo *FLinkViewInfo = nullptr;
    QRadioButton *FIconRadio = nullptr;
    QRadioButton *FReportRadio = nullptr;
    QLineEdit *FWidthEdit = nullptr;
    QLineEdit *FHeightEdit = nullptr;
    QLineEdit *FWidthBlankEdit = nullptr;
    QLineEdit *FHeightBlankEdit = nullptr;
};
