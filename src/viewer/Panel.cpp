/*
 * Draws the viewer's side panel in ImGui's immediate mode: the widgets are issued again on each
 * call from the runtime's current state. Checkboxes and the speed slider write straight into the
 * caller's ViewState and SessionControls, while the step and restart buttons and the level list
 * only leave requests there, so the scene does not change under the panel while it is being drawn.
 * The selected object and the reveal flag last between calls and link select, draw and tree.
 */
#include "viewer/Panel.h"

#include <imgui.h>

#include <fmt/format.h>

#include "platform/Runtime.h"
#include "platform/level/StateDump.h"
#include "platform/Stats.h"

namespace viewer {

using platform::SceneObject;

// Draws one object as a tree node and recurses into its children only while the node is open. An
// object about to be destroyed is left out with its whole subtree.
void Panel::tree(platform::Runtime& runtime, SceneObject& o) {
    if (o.pendingDestroy()) return;
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (o.children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    // After select, each ancestor of the selected object is forced open. This must come before
    // TreeNodeEx, as it applies to the next item; parents are drawn before children, so the whole
    // chain opens in one pass.
    if (reveal_ && selected_.get() && selected_.get() != &o) {
        for (const SceneObject* p = selected_.get()->parent(); p; p = p->parent())
            if (p == &o) ImGui::SetNextItemOpen(true);
    }
    if (selected_.get() == &o) flags |= ImGuiTreeNodeFlags_Selected;
    if (!o.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(140, 140, 140, 255));
    // ImGui hides what follows ## but uses it for the item's id, so siblings with the same name
    // keep separate open states.
    std::string label = fmt::format("{}{}##{}", o.activeSelf() ? "" : "(off) ", o.name(), static_cast<const void*>(&o));
    bool open = ImGui::TreeNodeEx(label.c_str(), flags);
    // Pops under the same test that pushed; the two must stay in step or ImGui's colour stack is
    // left unbalanced.
    if (!o.activeInHierarchy()) ImGui::PopStyleColor();
    // These queries refer to the last item drawn, so they must stand before the tag text is added.
    // A click on the arrow only opens or closes the node; a click elsewhere on it selects.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = platform::Ref<SceneObject>(&o);
    if (o.tag() != "Untagged" || o.layer() != 0) {
        ImGui::SameLine();
        ImGui::TextDisabled("[%s | %s]", o.tag().c_str(), runtime.layers().name(o.layer()).c_str());
    }
    if (open) {
        for (SceneObject* c : o.children()) tree(runtime, *c);
        // TreePop belongs only to a node that TreeNodeEx reported as open.
        ImGui::TreePop();
    }
}

void Panel::draw(platform::Runtime& runtime, ViewState& view, SessionControls& c, const SessionFigures& f,
                 const std::deque<std::string>& log) {
    const ImGuiIO& io = ImGui::GetIO();
    // Two fifths of the window, at most 460 pixels: 1000 gives 400, while 1280 would give 512 and
    // is capped. Position and size are set on every call, so the panel follows a resized window.
    const float width = std::min(460.0f, io.DisplaySize.x * 0.4f);
    ImGui::SetNextWindowPos({io.DisplaySize.x - width, 0}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({width, io.DisplaySize.y}, ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.85f);
    ImGui::Begin("corvane-view", nullptr, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse);

    ImGui::Text("%s   frame %lld   t %.2f s", runtime.activeSceneName().c_str(), static_cast<long long>(f.frame),
                runtime.time().unscaledNow());
    ImGui::Text("draw %.2f ms (%.0f fps)   simulation %.2f ms/frame (%d steps)", f.drawMs, f.framesPerSecond, f.tickMs,
                f.stepsInTick);
    if (f.recording) ImGui::TextColored({1, 0.3f, 0.3f, 1}, "recording");

    if (ImGui::CollapsingHeader("Run", ImGuiTreeNodeFlags_DefaultOpen)) {
        ImGui::Checkbox("pause (F6)", &c.paused);
        ImGui::SameLine();
        // A button is true only in the frame of the click. The flag is raised here and not
        // lowered, so the caller has to reset it after acting on it.
        if (ImGui::Button("step (F7)")) c.stepRequested = true;
        ImGui::SameLine();
        if (ImGui::Button("restart (F5)")) c.restartRequested = true;
        ImGui::SliderFloat("speed", &c.speed, 0.1f, 4.0f, "%.2fx");
        ImGui::Text("game time scale %.2f", runtime.time().scale());
        if (ImGui::BeginCombo("level", runtime.activeSceneName().c_str())) {
            // Picking the level that is already active also sets a request, since Selectable
            // answers to the click and not to a change.
            for (const auto& e : runtime.catalogue().entries())
                if (ImGui::Selectable(e.name.c_str(), e.name == runtime.activeSceneName())) c.loadRequested = e.name;
            ImGui::EndCombo();
        }
        ImGui::Checkbox("mouse as touch (F3)", &c.mouseAsTouch);
        ImGui::SameLine();
        ImGui::Checkbox("free-fly camera (F2)", &view.freeFly);
    }
    if (ImGui::CollapsingHeader("Overlays", ImGuiTreeNodeFlags_DefaultOpen)) {
        // When the panel runs as the callback of FrameDrawer::draw, the world and HUD of that
        // frame have already been gathered, so a change here shows in the next one.
        ImGui::Checkbox("colliders", &view.overlays.colliders);
        ImGui::SameLine();
        ImGui::Checkbox("triggers (F11)", &view.overlays.triggers);
        ImGui::SameLine();
        ImGui::Checkbox("HUD", &view.hud);
        ImGui::Checkbox("nav mesh (F9)", &view.overlays.navMesh);
        ImGui::SameLine();
        ImGui::Checkbox("agent paths (F10)", &view.overlays.agentPaths);
        ImGui::Checkbox("debug shapes (F12)", &view.overlays.debugShapes);
        ImGui::SameLine();
        ImGui::Checkbox("off-mesh links", &view.overlays.offMeshLinks);
    }
    if (ImGui::CollapsingHeader("Counters")) {
        ImGui::Text("frames %lld   physics steps %lld", static_cast<long long>(runtime.time().frameCount()),
                    static_cast<long long>(runtime.time().physicsStepCount()));
        // Without a Stats service the list is skipped and only the time figures remain.
        if (auto* stats = runtime.findService<platform::Stats>())
            for (const auto& [name, v] : stats->counters()) ImGui::Text("%-18s %g", name.c_str(), v);
    }
    if (ImGui::CollapsingHeader("Objects", ImGuiTreeNodeFlags_DefaultOpen)) {
        ImGui::BeginChild("tree", {0, io.DisplaySize.y * 0.3f}, true);
        for (SceneObject* r : runtime.roots()) tree(runtime, *r);
        // Lowered after one pass, so the user can close the revealed nodes again. While the
        // Objects header is collapsed this is not reached, and the reveal waits until it is
        // opened.
        reveal_ = false;
        // ImGui wants EndChild after each BeginChild, whatever that returned, unlike TreePop and
        // EndCombo.
        ImGui::EndChild();
        if (SceneObject* s = selected_.get()) {
            ImGui::Text("%s", s->path().c_str());
            ImGui::TextDisabled("tag %s, layer %s, %s", s->tag().c_str(), runtime.layers().name(s->layer()).c_str(),
                                s->activeInHierarchy() ? "active" : "inactive");
            ImGui::BeginChild("components", {0, io.DisplaySize.y * 0.25f}, true);
            for (const auto& cs : platform::componentStates(runtime, *s)) {
                std::string head = fmt::format("{}{}", cs.type, cs.enabled ? "" : " (disabled)");
                if (ImGui::TreeNodeEx(head.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
                    for (const auto& [name, value] : cs.fields) ImGui::TextWrapped("%s: %s", name.c_str(), value.c_str());
                    ImGui::TreePop();
                }
            }
            ImGui::EndChild();
        }
    }
    if (ImGui::CollapsingHeader("Log", ImGuiTreeNodeFlags_DefaultOpen)) {
        ImGui::BeginChild("log", {0, 0}, true);
        // Printed without formatting, so a percent sign in a log line stays as it is.
        for (const auto& line : log) ImGui::TextUnformatted(line.c_str());
        // Follows new lines only while the view is already at the bottom; a reader who has
        // scrolled up is left in place.
        if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
        ImGui::EndChild();
    }
    ImGui::End();
}

// Looks the path up once and keeps the reference; the tree opens down to the object the next time
// it is drawn.
void Panel::select(platform::Runtime& runtime, const std::string& path) {
    selected_ = platform::Ref<SceneObject>(runtime.findByPath(path));
    reveal_ = true;
}

}  // namespace viewer
