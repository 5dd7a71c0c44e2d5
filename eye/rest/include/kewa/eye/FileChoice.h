#pragma once
#include <QString>

#include <array>
#include <functional>

namespace kewa::eye {

enum class MediaKind { Picture, Music };

struct FileChoiceInput {
    MediaKind kind;
    const std::array<QString, 10>& files;
    bool firstFlag;
    bool randomFlag;
    int runNumber;
    quint32 uptimeMs;
    QString fallback;                             // used without testing that it exists
    std::function<bool(const QString&)> exists;   // an empty entry never exists
    std::function<int()> randomEntry;             // 0 .. 8
};

struct ChosenFile {
    QString path;
    QString message; // for the message line when the fallback stands in; else empty
    int entry = -1;
};

// Entry 0 in the first hour after the machine started (when the first flag is set),
// else a random entry 0..8 or the last digit of the run number; a missing file gives
// way to the fallback with a message naming the entry.
ChosenFile chooseFile(const FileChoiceInput& input);

// The entry a sequential choice takes: the run number's last digit (with the sign of
// the run number, as the remainders keep it).
int sequentialEntry(int runNumber);

// Uniform over 0..8 from the process's generator; entry 9 is never drawn.
int randomEntry();

} // namespace kewa::eye
