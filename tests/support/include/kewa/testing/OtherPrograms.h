#pragma once
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

namespace kewa::testing {

// What other programs do to a store while the test process holds it: the store tool run
// as a program of its own, so that nothing of its SQLite state is shared with the test
// process (a forked child would inherit the parent's view of the file's locks).

struct ToolRun {
    int status = -1; // the exit status; -1 when it did not exit
    QString output;
};
// The tool on the store, with the settings of `extra` added to this process's environment.
ToolRun runStoreTool(const QString& storePath, const QStringList& arguments, const QProcessEnvironment& extra = {});

// Another program's short visit: it opens the store, reads its values and closes it. Its
// close folds the log into the file and deletes it when it takes itself for the last user.
bool visitAndCloseStore(const QString& storePath);

// The integer value as another program reads it now; nullopt when it cannot be read.
std::optional<qint32> integerSeenByAnotherProgram(const QString& storePath, const QString& name);

} // namespace kewa::testing
