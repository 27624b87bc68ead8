/*
 * Carries out one console line that has already been split into an InputEvent: it sets the time
 * scale, calls an operation on a component, or writes one of its fields. The component is found
 * first, then the value text is read by the level loader's own readers, which put their messages
 * in a shared ReadScope. An empty result means success, and other text is the problem to show.
 */
#include "platform/level/Console.h"

#include <fmt/format.h>

#include "platform/Component.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/level/ValueReaders.h"

namespace platform {

using level::Json;

namespace {

// The component that "Type" or "Type[N]" names on the line's object; null with `problem`.
Component* consoleComponent(const InputEvent& e, const level::ReadScope& scope, std::string& problem) {
    SceneObject* o = level::resolveObject(Json(e.name), scope, problem);
    if (!o) return nullptr;
    Json pick{{"component", e.component}};
    if (auto open = e.component.find('['); open != std::string::npos) {
        pick["component"] = e.component.substr(0, open);
        // For "Type[2]" the bracket is at 4 and the size is 7, so one character, "2", is taken.
        // For "Type[" the count wraps round to the largest size, the result is empty and the check
        // below refuses it.
        const std::string n = e.component.substr(open + 1, e.component.size() - open - 2);
        // Six digits at most keep stoi within int, so it cannot throw.
        if (e.component.back() != ']' || n.empty() || n.size() > 6 ||
            n.find_first_not_of("0123456789") != std::string::npos) {
            problem = "\"" + e.component + "\": write Type[N] for the N-th (from 0) component of a type";
            return nullptr;
        }
        pick["index"] = std::stoi(n);
    }
    return level::pickComponent(*o, pick, scope, nullptr, problem);
}

// The field at a dotted path below a component's fields ("Health.currentHealth").
std::pair<const TypeDesc*, void*> fieldAt(const TypeDesc& type, void* value, const std::string& path,
                                          std::string& problem) {
    const TypeDesc* t = &type;
    void* v = value;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        const std::string name = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // A path that goes on below a field that is not a record ends here as well, as a missing
        // field.
        const FieldDesc* f = t->kind == FieldKind::Record ? t->findField(name) : nullptr;
        if (!f) {
            problem = t->name + " has no field \"" + name + "\"";
            return {nullptr, nullptr};
        }
        t = f->type;
        // "Health.currentHealth" takes two rounds: the first steps into Health and sets `start` to
        // 7, the second finds no dot and returns. The pointer leads into the live component, so
        // writing through it changes the component itself.
        v = f->get(v);
        if (dot == std::string::npos) return {t, v};
        start = dot + 1;
    }
}

// The caller gets a single message, so later ones are dropped. The fallback covers a reader that
// failed without leaving one.
std::string firstOr(const std::vector<std::string>& errors, const std::string& fallback) {
    if (errors.empty()) return fallback;
    // The scope's prefix is empty, so the message starts at the field name.
    return errors.front();
}

}  // namespace

std::string runConsoleLine(Runtime& rt, const InputEvent& e) {
    using K = InputEvent::Kind;
    // Handled before the lookup because this kind of line uses no object or component.
    if (e.kind == K::TimeScale) {
        rt.time().setScale(e.value);
        rt.log().info(fmt::format("Console: timescale {}", e.value));
        return "";
    }
    std::vector<std::string> errors;
    level::ReadScope scope{rt, nullptr, "", &errors};
    std::string problem;
    Component* c = consoleComponent(e, scope, problem);
    if (!c) return problem;
    const TypeDesc* desc = c->typeDesc();
    Json value = e.valueText.empty() ? Json() : Json::parse(e.valueText);
    // Known only now: the lookup above ran with no self, while the value readers below get the
    // component's object.
    scope.self = &c->object();
    const std::string what =
        e.name + " " + e.component + " " + e.member + (e.valueText.empty() ? "" : " " + e.valueText);
    if (e.kind == K::Call) {
        const OperationDesc* op = desc ? desc->findOperation(e.member) : nullptr;
        if (!op) return std::string(c->typeName()) + " has no operation \"" + e.member + "\"";
        EventArg arg;
        // A null pointer tells the reader that no argument was written, which differs from a
        // written null.
        if (!level::readEventArg(e.valueText.empty() ? nullptr : &value, *op, arg, scope, e.member))
            return firstOr(errors, "bad argument");
        op->call(*c, arg);
        rt.log().info("Console: call " + what);
        return "";
    }
    auto [type, field] =
        desc ? fieldAt(*desc, fieldsOf(*c, *desc), e.member, problem) : std::pair<const TypeDesc*, void*>{};
    // `problem` is still empty when the component has no type description, because fieldAt was
    // never called.
    if (!type) return problem.empty() ? "the component has no fields" : problem;
    if (!level::readValue(*type, value, field, scope, e.member)) return firstOr(errors, "bad value");
    rt.log().info("Console: set " + what);
    return "";
}

}  // namespace platform
