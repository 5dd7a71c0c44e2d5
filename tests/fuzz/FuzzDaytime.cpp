// Any bytes as a Daytime server's reply: a time, garbled, or waiting for more.
#include "kewa/options/NetworkTime.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView received(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const bool ended : {false, true}) {
        const auto reading = kewa::options::readDaytimeReply(received, ended);
        if (reading.outcome == kewa::options::DaytimeReading::Outcome::Time && !reading.utc.isValid())
            __builtin_trap();
    }
    return 0;
}
