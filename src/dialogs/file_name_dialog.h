#pragma once
// "ファイル名": one file name or file-name pattern.
#include <QDialog>

class QLineEdit;

class TFileNameDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TFileNameDialog(QWidget *Parent = nullptr);

    QLineEdit *Edit() const { return FEdit; }
    QString Text() const;
    void SetText(const QString &Value);

private:
    QLineEdit *FEdit;
};
