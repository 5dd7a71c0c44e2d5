// Any bytes as a .reg file: decoding and parsing either give values or a StoreError.
#include "kewa/store/RegFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const QString text = kewa::store::decodeRegFile(bytes);
        const auto values = kewa::store::parseRegFile(text, QStringLiteral("\\SOFTWARE\\Varnel"));
        // What was accepted must come out of a dump and parse back the same.
        const QString again = kewa::store::formatRegFile(QStringLiteral("\\SOFTWARE\\Varnel"), values);
        const auto reparsed = kewa::store::parseRegFile(again, QStringLiteral("\\SOFTWARE\\Varnel"));
        if (reparsed.size() != values.size())
            __builtin_trap();
        for (qsizetype i = 0; i < values.size(); ++i)
            if (reparsed[i].name != values[i].name || reparsed[i].kind != values[i].kind
                || reparsed[i].data != values[i].data)
                __builtin_trap();
    } catch (const kewa::store::StoreError&) {
    }
    return 0;
}
