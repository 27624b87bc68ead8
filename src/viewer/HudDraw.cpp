/*
 * Flattens the UI object trees into rectangles and texts in paint order, measured in target
 * pixels. collectHud sorts the roots by canvas order, finds the object under the pointer once, and
 * hands each enabled screen-space canvas to Walk::visit, which recurses through the children with
 * the alpha gathered so far. An object's own items come before its children's, so later items
 * cover earlier ones. Items hold plain pointers to scene objects, so they must not be used after
 * those objects are gone.
 */
#include "viewer/HudDraw.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/ui/Ui.h"

namespace viewer {

using platform::Color;
using platform::SceneObject;

namespace {

// What one pass shares. It refers to the caller's target and output list, so it must not outlive
// the collectHud call; sx and sy turn UI pixels into target pixels.
struct Walk {
    const platform::Ui* ui;
    const HudTarget& target;
    float sx, sy;
    const SceneObject* hovered;
    std::vector<HudItem>& out;

    // Flips y as it scales, so the rect's upper edge r.max.y becomes y0. On a target 720 high with
    // sy = 1, a rect from y 20 to 70 gets y0 = 650 and y1 = 700.
    HudItem rectItem(const platform::ScreenRect& r, Color c, const SceneObject& o) const {
        HudItem it;
        it.x0 = r.min.x * sx;
        it.x1 = r.max.x * sx;
        it.y0 = target.height - r.max.y * sy;
        it.y1 = target.height - r.min.y * sy;
        it.color = c;
        it.object = &o;
        return it;
    }

    // Climbs from the hit object to its root, so a hit on a button's label counts as a hit on the
    // button. A null hit gives false.
    bool under(const SceneObject* hit, const SceneObject& o) const {
        for (const SceneObject* p = hit; p; p = p->parent())
            if (p == &o) return true;
        return false;
    }

    // Disabled wins over hovering, and pressing shows only while the pointer is over the button.
    // The brightening is capped: 0.9 * 1.15 = 1.035 becomes 1.
    Color buttonTint(const platform::Button& b, const SceneObject& o, Color c) const {
        if (!b.isInteractable()) return {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a * 0.6f};
        if (under(hovered, o)) {
            float k = target.pointerDown ? 0.7f : 1.15f;
            return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
        }
        return c;
    }

    // True when at least one component handles the pointer and is neither a Button nor an
    // EventTrigger, even if one of those sits beside it.
    static bool touchControl(const SceneObject& o) {
        for (const auto& c : o.components())
            if (dynamic_cast<const platform::PointerHandler*>(c.get()) &&
                !dynamic_cast<const platform::Button*>(c.get()) &&
                !dynamic_cast<const platform::EventTrigger*>(c.get()))
                return true;
        return false;
    }

    void visit(const SceneObject& o, float alpha) {
        if (!o.activeSelf() || o.pendingDestroy()) return;
        // alpha is a by-value parameter, so a factor reaches this object and its descendants but
        // not its siblings. Factors multiply: a touch control inside another is drawn at 0.25.
        if (auto* g = o.getComponent<platform::CanvasGroup>(); g && g->enabled()) alpha *= g->alpha();
        if (touchControl(o)) alpha *= kTouchRigAlpha;
        if (auto* rect = o.getComponent<platform::UiRect>(); rect && alpha > 0) {
            const platform::ScreenRect r = rect->screenRect();
            if (auto* img = o.getComponent<platform::Image>(); img && img->enabled()) {
                Color c = img->color;
                if (auto* b = o.getComponent<platform::Button>(); b && b->enabled()) c = buttonTint(*b, o, c);
                c.a *= alpha;
                platform::ScreenRect filled = r;
                // Only the right edge moves: a rect 200 wide at fill 0.25 keeps its left 50. The
                // sprite's name below still uses the full rect and appears even when the fill is
                // empty.
                filled.max.x = r.min.x + r.width() * img->fillAmount();
                if (filled.width() > 0 && c.a > 0) out.push_back(rectItem(filled, c, o));
                if (img->sprite) {
                    HudItem t = rectItem(r, {0.05f, 0.05f, 0.05f, alpha}, o);
                    t.kind = HudItem::Kind::Text;
                    t.text = img->sprite->name;
                    // The height counts up to 40 pixels, so names stay between 8 and 14: a box 30
                    // high gives 10.5, one 20 high gives 7, raised to 8.
                    t.fontSize = std::max(8.0f, std::min(t.y1 - t.y0, 40.0f) * 0.35f);
                    out.push_back(t);
                }
            }
            if (auto* s = o.getComponent<platform::Slider>(); s && s->enabled()) {
                float range = s->maxValue() - s->minValue();
                // A value of 3 between 2 and 6 gives 0.25. An empty or reversed range counts as 0
                // and avoids dividing by zero.
                float f = range > 0 ? (s->value() - s->minValue()) / range : 0.0f;
                out.push_back(rectItem(r, {0.15f, 0.15f, 0.15f, 0.8f * alpha}, o));
                platform::ScreenRect part = r;
                part.max.x = r.min.x + r.width() * f;
                out.push_back(rectItem(part, {0.85f, 0.85f, 0.85f, alpha}, o));
                // Half as wide as the slider is high and centred on the end of the filled part, so
                // at either extreme it sticks out by a quarter of the height.
                platform::ScreenRect handle{{part.max.x - r.height() * 0.25f, r.min.y},
                                            {part.max.x + r.height() * 0.25f, r.max.y}};
                out.push_back(rectItem(handle, {1, 1, 1, alpha}, o));
            }
            if (auto* txt = o.getComponent<platform::Text>(); txt && txt->enabled() && !txt->text.empty()) {
                Color c = txt->color;
                c.a *= alpha;
                HudItem t = rectItem(r, c, o);
                t.kind = HudItem::Kind::Text;
                t.text = txt->text;
                t.fontSize = (t.y1 - t.y0) * 0.6f;
                if (c.a > 0) out.push_back(t);
            }
        }
        for (const SceneObject* c : o.children()) visit(*c, alpha);
    }
};

}  // namespace

std::vector<HudItem> collectHud(const platform::Runtime& runtime, const HudTarget& target) {
    std::vector<HudItem> out;
    auto* ui = runtime.findService<platform::Ui>();
    // Without a UI or with an empty UI screen there is nothing to show, and the scale factors
    // below would divide by zero.
    if (!ui || ui->screenWidth() <= 0 || ui->screenHeight() <= 0) return out;
    std::vector<SceneObject*> roots = runtime.roots();
    // The sort is stable so that canvases of equal order keep the order of the roots. Roots
    // without a canvas count as 0 here and are skipped in the loop below.
    std::stable_sort(roots.begin(), roots.end(), [](SceneObject* a, SceneObject* b) {
        auto* ca = a->getComponent<platform::Canvas>();
        auto* cb = b->getComponent<platform::Canvas>();
        return (ca ? ca->sortingOrder : 0) < (cb ? cb->sortingOrder : 0);
    });
    // The raycast takes the pointer in UI pixels, so it is not scaled to the target.
    const SceneObject* hovered = target.pointerKnown ? ui->raycast(target.pointer) : nullptr;
    Walk walk{ui,
              target,
              target.width / static_cast<float>(ui->screenWidth()),
              target.height / static_cast<float>(ui->screenHeight()),
              hovered,
              out};
    for (SceneObject* r : roots) {
        auto* canvas = r->getComponent<platform::Canvas>();
        if (!canvas || canvas->worldSpace || !canvas->enabled()) continue;
        walk.visit(*r, 1.0f);
    }
    return out;
}

}  // namespace viewer
