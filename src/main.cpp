#include "app/main_form.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(TMainForm::AppTitle());
    TMainFormOptions options;
    options.Arguments = app.arguments().mid(1);
    TMainForm window(options);
    window.show();
    return app.exec();
}
