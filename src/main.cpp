#include "app/main_form.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(TMainForm::AppTitle());
    TMainForm window(app.arguments().mid(1));
    window.show();
    return app.exec();
}
