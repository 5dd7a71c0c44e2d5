/*
 * Test doubles that record each call in public lists or counters and answer with a preset succeed
 * flag, so a test can check what the code under test asked for. The pointer and keyboard doubles
 * also keep their current state. RecordingDialogs answers file requests from a queue, first in
 * first out, and returns no answer once the queue is empty.
 */
#include "kewa/testing/Doubles.h"

namespace kewa::testing {

bool RecordingProcessStarter::startDetached(const QString& program, const QStringList& arguments)
{
    starts.append({program, arguments});
    return succeed;
}

bool RecordingClockSetter::setUtc(const QDateTime& utc)
{
    calls.append(utc);
    return succeed;
}

void RecordingPointerConfiner::confine(const QRect& rect)
{
    confinements.append(rect);
    confined = true;
}

void RecordingPointerConfiner::release()
{
    ++releases;
    confined = false;
}

void RecordingKeyboardBlocker::block()
{
    ++blocks;
    blocked = true;
}

void RecordingKeyboardBlocker::unblock()
{
    ++unblocks;
    blocked = false;
}

std::optional<QString> RecordingDialogs::chooseFile(const QString& title, const QString& folder,
                                                    const QString& filter)
{
    fileRequests.append({title, folder, filter});
    if (fileAnswers.isEmpty())
        return std::nullopt;
    return fileAnswers.takeFirst();
}

} // namespace kewa::testing
