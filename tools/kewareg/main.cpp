#include "RegTool.h"

#include "kewa/store/StoreLocation.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = app.arguments();
    arguments.removeFirst();
    return kewa::tools::runRegTool(arguments, kewa::store::storePath(), out, err);
}
