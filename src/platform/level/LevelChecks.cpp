/*
 * Checks a built component against its type description: required fields must hold something, and
 * the type's own rules must accept the values. checkFields starts checkRecord with an empty path;
 * checkRecord and descend then call each other through nested records and lists of records,
 * extending the path as they go, as in "waves[2].count". Faults go out through the caller's
 * ReadScope, while warnings collect in the one vector handed down through the calls.
 */
#include "platform/level/LevelChecks.h"

#include "platform/ReflectionVisit.h"

namespace platform::level {

namespace {

// A report whose field names are those of the record being checked, seen from the component.
class ScopedReport final : public CheckReport {
public:
    // Scope and warnings are held by reference, so a report must not outlive the checkRecord call
    // that makes it.
    ScopedReport(const ReadScope& scope, std::vector<std::string>& warnings, std::string prefix)
        : scope_(scope), warnings_(warnings), prefix_(std::move(prefix)) {}

    void fault(std::string_view field, const std::string& message) override { scope_.fault(name(field), message); }
    // Borrows the scope's fault formatting: a temporary scope with the same object and prefix
    // writes into a local vector, so a warning is worded like a fault but never lands among the
    // errors.
    void warning(std::string_view field, const std::string& message) override {
        std::vector<std::string> line;
        ReadScope to{scope_.runtime, scope_.self, scope_.prefix, &line};
        to.fault(name(field), message);
        warnings_.insert(warnings_.end(), line.begin(), line.end());
    }

private:
    // With prefix "waves[2]", field "count" becomes "waves[2].count"; an empty field names the
    // record itself.
    std::string name(std::string_view field) const {
        if (prefix_.empty()) return std::string(field);
        return field.empty() ? prefix_ : prefix_ + "." + std::string(field);
    }

    const ReadScope& scope_;
    std::vector<std::string>& warnings_;
    std::string prefix_;
};

bool isReference(const TypeDesc& t) {
    return t.kind == FieldKind::ObjectRef || t.kind == FieldKind::ComponentRef || t.kind == FieldKind::Asset;
}

// What a required field of this value lacks; empty when it is set.
struct Missing {
    std::string operator()(ObjectRefValue<const void*> r) const {
        return r.get() ? "" : "required reference is not set";
    }
    std::string operator()(ComponentRefValue<const void*> r) const {
        return r.get() ? "" : "required reference is not set (a " + r.type.name + ")";
    }
    std::string operator()(AssetValue<const void*> a) const {
        return a.get() ? "" : "required " + a.kind() + " is not set";
    }
    std::string operator()(const std::string& s) const { return s.empty() ? "required text is empty" : ""; }
    std::string operator()(const Event& e) const { return e.bindings.empty() ? "required event has no binding" : ""; }
    // An empty list fails at once. Elements are looked at only when they are references, and the
    // first unset one ends the search: if the second of three is null, the result is "element 1:
    // required reference is not set". Elements of other kinds, such as empty strings, pass.
    std::string operator()(ListValue<const void*> l) const {
        if (l.size() == 0) return "required list is empty";
        if (!isReference(l.element())) return "";
        for (std::size_t i = 0; i < l.size(); ++i) {
            std::string m = visitValue(l.element(), static_cast<const void*>(l.at(i)), *this);
            if (!m.empty()) return "element " + std::to_string(i) + ": " + m;
        }
        return "";
    }
    template <class V>
    std::string operator()(const V&) const {
        return "";  // a number, vector or record is always "given"; rules say what it must be
    }
};

// Declared ahead because descend and checkRecord are mutually recursive.
void checkRecord(const TypeDesc& type, const void* value, const ReadScope& scope, std::vector<std::string>& warnings,
                 const std::string& prefix);

// Records and lists of records hold fields of their own.
void descend(const TypeDesc& type, const void* value, const ReadScope& scope, std::vector<std::string>& warnings,
             const std::string& field) {
    if (type.kind == FieldKind::Record && !type.isComponent) {
        checkRecord(type, value, scope, warnings, field);
    } else if (type.kind == FieldKind::List && type.element->kind == FieldKind::Record && !type.element->isComponent) {
        ListValue<const void*> list{{type, value}};
        for (std::size_t i = 0; i < list.size(); ++i)
            checkRecord(list.element(), list.at(i), scope, warnings, field + "[" + std::to_string(i) + "]");
    }
}

void checkRecord(const TypeDesc& type, const void* value, const ReadScope& scope, std::vector<std::string>& warnings,
                 const std::string& prefix) {
    for (const FieldDesc* f : type.allFields()) {
        // Skips the field together with everything nested in it, even when it is flagged required.
        if (!f->levelData()) continue;
        const std::string name = prefix.empty() ? f->name : prefix + "." + f->name;
        const void* v = f->get(value);
        if (f->required()) {
            std::string missing = requiredFault(*f->type, v);
            if (!missing.empty()) scope.fault(name, missing);
        }
        descend(*f->type, v, scope, warnings, name);
    }
    // The rules run after those of nested records, and also when a required field was just
    // reported missing, so a rule must cope with unset references and empty lists.
    ScopedReport report(scope, warnings, prefix);
    if (type.rules) type.rules(value, report);
}

}  // namespace

std::string requiredFault(const TypeDesc& type, const void* value) { return visitValue(type, value, Missing{}); }

void checkFields(const TypeDesc& type, const void* fields, const ReadScope& scope, std::vector<std::string>& warnings) {
    checkRecord(type, fields, scope, warnings, "");
}

}  // namespace platform::level
