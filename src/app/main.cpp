#include <QApplication>
#include <QMainWindow>

#include "model/tax/TaxLibrary.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZARQ"));
    QApplication::setOrganizationName(QStringLiteral("Marrowind, Inc."));
    RegisterTaxLibrary();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("The Zarq Planning Suite"));
    window.resize(1200, 800);
    window.show();
    return app.exec();
}
