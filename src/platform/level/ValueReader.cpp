/*
 * Walks level JSON and writes it into reflected values, collecting faults as it goes. readValue()
 * bundles the JSON, scope and field name into a ReadSite and lets the value's type choose a read()
 * overload; lists and records come back through readValue(), extending the field name at each
 * step. Reading continues after a fault so that one pass reports as many as it can, and the
 * boolean result says whether there were any.
 */
#include "platform/level/ValueReader.h"

#include <cstdint>

#include "platform/Runtime.h"
#include "platform/level/ValueReaders.h"

namespace platform::level {

void ReadScope::fault(const std::string& field, const std::string& message) const {
    // Without an error list the message is dropped; the caller still learns of the failure from
    // the return value.
    if (!errors) return;
    // "file: Path: Type" + ".field"; an object's own members: "file: Path:" + " member".
    std::string line = prefix;
    if (!field.empty()) line += (line.empty() ? "" : line.back() == ':' ? " " : ".") + field;
    errors->push_back(line + ": " + message);
}

int layerOf(const Json& j, const Runtime& rt) {
    if (j.is_number_integer()) {
        // An unsigned value of 2^63 or more turns negative in this conversion and so ends as -1
        // too.
        auto v = j.get<std::int64_t>();
        return v >= 0 && v < kLayerCount ? static_cast<int>(v) : -1;
    }
    if (j.is_string()) return rt.layers().number(j.get<std::string>());
    return -1;
}

std::string describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

// Lists and records recurse, so their readers live here with readValue.
bool read(ListValue<void*> list, const ReadSite& at) {
    if (!at.j.is_array()) return at.wrong("a list");
    list.clear();
    bool ok = true;
    for (std::size_t i = 0; i < at.j.size(); ++i) {
        void* element = list.append();
        // readValue() stands before && so that it runs even when an earlier element failed;
        // swapped, the first fault would hide the rest.
        ok = readValue(list.element(), at.j[i], element, at.scope, at.field + "[" + std::to_string(i) + "]") && ok;
    }
    return ok;
}

bool read(RecordValue<void*> record, const ReadSite& at) {
    if (record.type.isComponent) return at.fault("a component cannot be held by value");
    return readFields(record.type, at.j, record.value, at.scope, at.field);
}

// Members missing from `obj` leave their fields as they were. For prefix "items[2]" and key
// "count", messages name "items[2].count".
bool readFields(const TypeDesc& type, const Json& obj, void* value, const ReadScope& scope,
                const std::string& fieldPrefix) {
    if (!obj.is_object()) {
        scope.fault(fieldPrefix, "expected an object of " + type.name + " fields, got " + describe(obj));
        return false;
    }
    bool ok = true;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const std::string name = fieldPrefix.empty() ? it.key() : fieldPrefix + "." + it.key();
        const FieldDesc* f = type.findField(it.key());
        if (!f) {
            scope.fault(name, "unknown field (" + type.name + " has no field \"" + it.key() + "\")");
            ok = false;
            continue;
        }
        if (!f->levelData()) {
            scope.fault(name, "is run-time state, not level data");
            ok = false;
            continue;
        }
        ok = readValue(*f->type, it.value(), f->get(value), scope, name) && ok;
    }
    return ok;
}

bool readValue(const TypeDesc& type, const Json& j, void* value, const ReadScope& scope, const std::string& field) {
    const ReadSite at{j, scope, field};
    return visitValue(type, value, [&at](auto&& v) { return read(v, at); });
}

}  // namespace platform::level
