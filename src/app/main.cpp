#include "app/MainFrm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hangarix"));
    QApplication::setApplicationDisplayName(QStringLiteral("Hangarix"));
    QApplication::setOrganizationName(QStringLiteral("Hangarix"));

    hx::MainFrm window;
    window.FormCreate();
    window.show();
    return app.exec();
}
