/*
 * Runs the kewareg commands against the settings store's default key. runRegTool checks the
 * command word and argument count, then dispatches to one of five handlers; get, set, dump and
 * import open the key, read or write raw values, and close it again. Problems with the user's
 * input are thrown as BadInput and store problems as StoreError, which runRegTool maps to the
 * kBadInput and kStoreFailure exit statuses. set and import finish parsing before the store is
 * opened, so a malformed value or file leaves the store untouched.
 */
#include "RegTool.h"

#include "kewa/store/DateTime.h"
#include "kewa/store/InitialValues.h"
#include "kewa/store/PasswordCodec.h"
#include "kewa/store/RegFile.h"
#include "kewa/store/Registry.h"
#include "kewa/store/StoreLocation.h"
#include "kewa/store/ValueKinds.h"

#include <QFile>

#include <cmath>

namespace kewa::tools {

// Printed with kRegToolNotes whenever the command word or argument count is wrong; main also
// passes it on as the program's usage text.
const char* const kRegToolUsage = "usage: kewareg init\n"
                                  "       kewareg get NAME\n"
                                  "       kewareg set NAME text|integer|flag|datetime VALUE\n"
                                  "       kewareg dump\n"
                                  "       kewareg import FILE.reg\n";
const char* const kRegToolNotes = "A date-time is a day count since 1899-12-30 or \"yyyy-mm-dd hh:mm:ss\".\n"
                                  "The store is $KEWA_STORE, else $XDG_CONFIG_HOME/kewa/store.sqlite.\n";

namespace {

using store::Registry;
using store::StoreError;
using store::ValueKind;

// Errors in the user's arguments or file, kept apart from StoreError so they exit with kBadInput.
// The message travels as UTF-8 through std::string and is turned back with fromStdString.
class BadInput : public std::runtime_error {
public:
    explicit BadInput(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Reading commands pass canCreate false: a mistyped store path must not leave an empty
// store behind that the next command takes for the real one.
void openOrThrow(Registry& registry, bool canCreate = true)
{
    if (!registry.openKey(QString::fromLatin1(Registry::kDefaultKey), canCreate))
        throw StoreError(registry.lastError());
}

void closeOrThrow(Registry& registry)
{
    registry.closeKey();
    // closeKey reports failure only through lastError, so a non-empty message after closing is
    // what marks the failure.
    if (!registry.lastError().isEmpty())
        throw StoreError(registry.lastError());
}

double parseDateTime(const QString& text)
{
    bool ok = false;
    const double days = text.toDouble(&ok);
    if (ok && std::isfinite(days))
        return days;
    // The format is strict: a date without its seconds part parses as invalid and is rejected.
    const QDateTime parsed = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!parsed.isValid())
        throw BadInput(QStringLiteral("'%1' is neither a day count nor \"yyyy-mm-dd hh:mm:ss\"").arg(text));
    return store::toDayCount(parsed);
}

// Maps the kind word to a raw store value: text becomes UTF-8 bytes, integer and flag a Dword, and
// datetime a Binary day count. Kind words match exactly and case-sensitively. For example, "flag
// 1" gives a Dword of 1, while "flag 2" is rejected.
Registry::RawValue parseSetArguments(const QString& name, const QString& kind, const QString& value)
{
    if (name.isEmpty())
        throw BadInput(QStringLiteral("the value name is empty"));
    if (kind == u"text")
        return {name, ValueKind::Text, value.toUtf8()};
    if (kind == u"integer" || kind == u"flag") {
        qint32 number = 0;
        try {
            number = store::parseInteger(value);
        } catch (const StoreError& error) {
            // parseInteger's StoreError is re-thrown as BadInput, so a malformed number counts as
            // bad input rather than a store failure.
            throw BadInput(error.message());
        }
        if (kind == u"flag" && number != 0 && number != 1)
            throw BadInput(QStringLiteral("a flag is 0 or 1, not '%1'").arg(value));
        return {name, ValueKind::Dword, Registry::dwordData(number)};
    }
    if (kind == u"datetime") {
        return {name, ValueKind::Binary, Registry::dateTimeData(parseDateTime(value))};
    }
    throw BadInput(QStringLiteral("unknown kind '%1' (text, integer, flag or datetime)").arg(kind));
}

Registry::RawValue checkedSetArguments(const QString& name, const QString& kind, const QString& value)
{
    Registry::RawValue raw = parseSetArguments(name, kind, value);
    // valueProblem applies the store's own rules on top of the syntax check; its message becomes
    // the BadInput text.
    if (const auto problem = store::valueProblem(raw))
        throw BadInput(*problem);
    return raw;
}

QString describe(const Registry::RawValue& value)
{
    // Reuses the .reg formatting so that get and set print a value as dump would. Only the fourth
    // line (index 3) of the formatted text is kept.
    return store::formatRegFile(QString(), {value}).section(u'\n', 3, 3);
}

int init(Registry& registry, QTextStream& out)
{
    // No key is opened here: the store work is left to installInitialValues, and its result is
    // printed as the count of values added.
    const int added = store::installInitialValues(registry);
    out << "kewareg: " << added << " value(s) added to " << registry.path() << "\n";
    return kOk;
}

int get(Registry& registry, const QString& name, QTextStream& out, QTextStream& err)
{
    openOrThrow(registry, false);
    const auto value = registry.readRaw(name);
    // The key is closed before the result is tested, so it is closed even when the name is
    // missing.
    closeOrThrow(registry);
    if (!value) {
        err << "kewareg: no value named '" << name << "'\n";
        return kBadInput;
    }
    out << describe(*value) << "\n";
    return kOk;
}

int set(Registry& registry, const QStringList& args, QTextStream& out)
{
    // runRegTool has already checked that args has exactly four entries. The value is checked
    // before the store is opened, so a bad value neither creates nor touches the store.
    const Registry::RawValue value = checkedSetArguments(args[1], args[2], args[3]);
    openOrThrow(registry);
    registry.writeRaw(value);
    closeOrThrow(registry);
    out << describe(value) << "\n";
    return kOk;
}

int dump(Registry& registry, QTextStream& out)
{
    openOrThrow(registry, false);
    const auto values = registry.allValues();
    closeOrThrow(registry);
    out << store::formatRegFile(QString::fromLatin1(Registry::kDefaultKey), values);
    return kOk;
}

int import(Registry& registry, const QString& fileName, QTextStream& out)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw BadInput(QStringLiteral("cannot read '%1': %2").arg(fileName, file.errorString()));
    // Read with a bound: the file may be anything, /dev/zero included.
    const QByteArray bytes = file.read(store::kMaxRegFileBytes + 1);
    // Closed before the store is opened: were it a file of the store, closing it later would
    // drop the locks of our own connection.
    file.close();
    // Reading one byte more than the limit tells a file that is too large from one exactly at the
    // limit.
    if (bytes.size() > store::kMaxRegFileBytes)
        throw BadInput(QStringLiteral("'%1' is larger than %2 KiB, far more than a store's values")
                           .arg(fileName)
                           .arg(store::kMaxRegFileBytes / 1024));
    QList<Registry::RawValue> values;
    try {
        values = store::parseRegFile(store::decodeRegFile(bytes), QString::fromLatin1(Registry::kDefaultKey));
    } catch (const StoreError& error) {
        // Parse errors carry the file name in front and count as bad input, not as a store
        // failure.
        throw BadInput(fileName + QStringLiteral(", ") + error.message());
    }
    openOrThrow(registry);
    try {
        // Every value is written within one open key. If a write fails, the key is abandoned and
        // the StoreError re-thrown, which runRegTool reports as a store failure.
        for (const auto& value : values)
            registry.writeRaw(value);
    } catch (const StoreError&) {
        registry.abandonKey(); // an import lands whole or not at all
        throw;
    }
    closeOrThrow(registry);
    out << "kewareg: " << values.size() << " value(s) imported\n";
    return kOk;
}

} // namespace

int runRegTool(const QStringList& args, const QString& storePath, QTextStream& out, QTextStream& err)
{
    // value(0) gives an empty string when there are no arguments, which falls into the -1 case.
    const QString command = args.value(0);
    // The expected counts include the command word itself, so "set NAME flag 1" is four entries.
    const qsizetype expected = command == u"init" || command == u"dump" ? 1
                               : command == u"get" || command == u"import" ? 2
                               : command == u"set"                         ? 4
                                                                           : -1;
    if (expected < 0 || args.size() != expected) {
        err << kRegToolUsage << kRegToolNotes;
        return kBadInput;
    }
    Registry registry(storePath);
    try {
        if (command == u"init")
            return init(registry, out);
        if (command == u"get")
            return get(registry, args[1], out, err);
        if (command == u"set")
            return set(registry, args, out);
        if (command == u"dump")
            return dump(registry, out);
        // After the count check only import is left, so it needs no test.
        return import(registry, args[1], out);
    } catch (const BadInput& error) {
        err << "kewareg: " << QString::fromStdString(error.what()) << "\n";
        return kBadInput;
    } catch (const StoreError& error) {
        err << "kewareg: " << error.message() << "\n";
        return kStoreFailure;
    }
}

} // namespace kewa::tools
