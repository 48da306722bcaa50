#pragma once
// Asks for a text to search and the text to put in its place; the file-link variant has a
// folder browser beside each box.
#include <QDialog>

class QLineEdit;
class QToolButton;
class QGridLayout;

class TReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TReplaceDialog(QWidget *parent = nullptr);

    QString SourceText() const;
    void SetSourceText(const QString &text);
    QString DestText() const;
    void SetDestText(const QString &text);

    QLineEdit *SourceEdit() const { return FSourceEdit; }
    QLineEdit *DestEdit() const { return FDestEdit; }

protected:
    QGridLayout *Grid() const { return FGrid; }

private:
    QLineEdit *FSourceEdit = nullptr;
    QLineEdit *FDestEdit = nullptr;
    QGridLayout *FGrid = nullptr;
};

class TReplaceFileLinkDialog : public TReplaceDialog
{
    Q_OBJECT
public:
    explicit TReplaceFileLinkDialog(QWidget *parent = nullptr);

    QToolButton *SourceBtn() const { return FSourceBtn; }
    QToolButton *DestBtn() const { return FDestBtn; }

private:
    void BrowseInto(QLineEdit *edit);

    QToolButton *FSourceBtn = nullptr;
    QToolButton *FDestBtn = nullptr;
};
