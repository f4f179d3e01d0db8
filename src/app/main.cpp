#include "app/MainFrm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hangarix"));
    QApplication::setApplicationDisplayName(QStringLiteral("Hangarix"));
    QApplication::setOrganizationName(QStringLiteral("Hangarix"));
    QApplication::setApplicationVersion(QStringLiteral(HANGARIX_VERSION));

    hx::MainFrm window;
    window.FormCreate();
    window.show();
    return app.exec();
}
