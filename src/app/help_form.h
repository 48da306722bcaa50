#pragma once
// The user's guide shipped inside the program (the README, with its pictures), shown in a
// window of its own that stays open beside the main window.
#include <QDialog>

class QTextBrowser;

class THelpForm : public QDialog
{
    Q_OBJECT
public:
    explicit THelpForm(QWidget *Parent = nullptr);

    QTextBrowser *Browser() const { return FBrowser; }

    // Where the guide lives in the program's resources.
    static QUrl GuideUrl();

private:
    QTextBrowser *FBrowser;
};
