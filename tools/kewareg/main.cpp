/*
 * Entry point of kewareg. It first lets the shared command-line handling answer the options it
 * recognises and exits with its status if it gives one. Otherwise it runs the tool on the
 * remaining arguments against the configured store path and returns the tool's status.
 */
#include "RegTool.h"

#include "kewa/platform/CommandLine.h"
#include "kewa/store/StoreLocation.h"

#include <QCoreApplication>

#include <string>

int main(int argc, char** argv)
{
    // The commands check their own arguments: a value may well begin with "-".
    const std::string summary = std::string("Reads and writes the values of kewa's settings store.\n") +
                                kewa::tools::kRegToolNotes;
    if (const auto status = kewa::platform::answerCommandLine(
            argc, argv, {"kewareg", kewa::tools::kRegToolUsage, summary.c_str()}, true))
        return *status;
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = app.arguments();
    // The program name is dropped so that runRegTool sees the command word first.
    arguments.removeFirst();
    return kewa::tools::runRegTool(arguments, kewa::store::storePath(), out, err);
}
