#pragma once
#include <QStringList>
#include <QTextStream>

namespace kewa::tools {

// The tool's usage lines, and what they leave unsaid.
extern const char* const kRegToolUsage;
extern const char* const kRegToolNotes;

// Exit statuses of the store tool.
enum ExitStatus { kOk = 0, kStoreFailure = 1, kBadInput = 2 };

// Runs one kewareg command (arguments without the program name) on the store at
// storePath. Output goes to `out`, messages to `err`.
int runRegTool(const QStringList& arguments, const QString& storePath, QTextStream& out, QTextStream& err);

} // namespace kewa::tools
