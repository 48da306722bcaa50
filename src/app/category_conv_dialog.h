#pragma once
// Dialog that picks the category the selected actions are changed to ("カテゴリ変更").
#include <QDialog>

class QComboBox;

class TCategoryConvDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TCategoryConvDialog(QWidget *Parent = nullptr);

    // The box is filled by the caller.
    QComboBox *CategoryCombo() const { return FCategoryCombo; }
    // The kind code of the box text (0 for any text that is not a kind name).
    int Category() const;
    // Selects the item that is the kind's name; none when absent.
    void SetCategory(int Code);
    QString CategoryText() const;

private:
    QComboBox *FCategoryCombo;
};
