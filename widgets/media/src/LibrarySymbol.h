#pragma once
#include <QString>

#include <dlfcn.h>

namespace kewa::media::detail {

// Audio libraries are opened with dlopen only when music first plays, so a rest without
// music never maps them. Resolves one function; the first missing name is kept as the
// failure, and a null handle (the library did not open) resolves nothing.
template <typename Function>
bool resolveSymbol(void* handle, const char* name, Function& function, QString& failure)
{
    function = reinterpret_cast<Function>(handle ? dlsym(handle, name) : nullptr);
    if (function == nullptr && failure.isEmpty())
        failure = QStringLiteral("%1 not found").arg(QString::fromLatin1(name));
    return function != nullptr;
}

} // namespace kewa::media::detail
