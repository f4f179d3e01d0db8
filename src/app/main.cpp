#include "app/MainFrm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hangarix"));
    QApplication::setApplicationDisplayName(QStringLiteral("Hangarix"));
    QApplication::setOrganizationName(QStringLiteral("Hangarix"));
    QApplication::setApplicationVersion(QStringLiteral(HANGARIX_VERSION));
    // Lets the desktop match the window to the installed launcher entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("hangarix"));

    hx::MainFrm window;
    window.FormCreate();
    window.show();
    return app.exec();
}
