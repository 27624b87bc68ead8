/*
 * Loads small levels written as JSON text or temporary files and checks what they leave in a
 * runtime: objects, field values, references, events, services and messages. The typical test
 * makes a LevelWorld, loads a level into it, looks at the result's ok flag and messages, then
 * finds objects by path and compares their components. Faulty levels run through a table that also
 * demands that nothing of the level survives and no creation hook runs. Tests of includes and
 * catalogues write their files into a folder that a fixture makes and removes around each test.
 * The last tests cover scene changes, resources that stay across loads, and blended animation
 * states.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "LevelTestKit.h"
#include "platform/animation/Animation.h"
#include "platform/input/Input.h"
#include "platform/level/Catalogue.h"
#include "platform/level/StateDump.h"
#include "platform/physics/GeometryStandIn.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"

using namespace leveltest;
namespace fs = std::filesystem;

namespace {

// Puts a newline after each message, so a failed expectation prints one per line and a search
// covers the whole list at once. An exact comparison has to include the final newline.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += l + "\n";
    return s;
}

// Front Door refers to Back Door, which comes later in the text, so references can only be
// resolved once all objects exist. The values use different spellings on purpose: vectors as lists
// and as objects, layers by name and by number, curve keys with two and with four numbers, and
// those keys out of time order.
constexpr const char* kSmallLevel = R"({
  "format": 1,
  "layers": {"15": "Weapon"},
  "assets": {
    "audio": [{"name": "Creak", "length": 1.25}],
    "sprites": ["DoorIcon"],
    "materials": [{"name": "Oak", "shader": "Wood", "color": "#FF000080"}]
  },
  "templates": [
    {"name": "Spare Door", "active": false, "children": [{"name": "Frame"}],
     "components": [{"type": "Door", "fields": {"target": "./Frame", "OpenAngle": 45}}]}
  ],
  "objects": [
    {"name": "House", "tag": "Building", "layer": "Weapon", "position": [1, 2, 3], "rotation": [0, 90, 0],
     "children": [
       {"name": "Front Door", "position": [0, 0, 1], "components": [
         {"type": "Door", "fields": {
            "OpenAngle": 110.5, "code": -7, "locked": true, "weight": 2.5, "label": "front",
            "mode": "Slide", "handle": [0.5, 1], "offset": {"x": 1, "z": 2}, "turn": [0, 180, 0],
            "tint": [0.1, 0.2, 0.3], "swing": [[1, 10], [0, 0, 0, 5]], "blocks": ["Default", 16],
            "codes": [1, 2, 3], "hinges": [{"stiffness": 2}, {"axis": [1, 0, 0]}],
            "mainHinge": {"stiffness": 4},
            "target": "House/Back Door", "partner": {"object": "House/Back Door", "component": "Door"},
            "creak": "Creak", "icon": "DoorIcon", "paint": {"asset": "Material", "name": "Oak"},
            "onOpen": [{"target": {"object": "House/Back Door", "component": "Door"}, "operation": "OpenDoor"},
                       {"target": "House/Back Door", "operation": "SetCode", "arg": 42}]}},
         {"type": "Lamp", "enabled": false}
       ]},
       {"name": "Back Door", "active": false, "components": [{"type": "Door", "fields": {"OpenAngle": 30}}]}
     ]},
    {"name": "Garden", "scale": [2, 2, 2]}
  ]
})";

TEST(LevelLoader, BuildsTheSceneWithEveryKindOfFieldValue) {
    LevelWorld w;
    auto res = w.load(kSmallLevel);
    // The checks below follow pointers into the scene, so a failed load has to end the test here.
    ASSERT_TRUE(res.ok) << joined(res.errors);
    EXPECT_TRUE(res.errors.empty());

    SceneObject* house = w.rt->findByPath("House");
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->tag(), "Building");
    // The layer is given as "Weapon", a name that the level's own "layers" section ties to 15.
    EXPECT_EQ(house->layer(), 15);
    EXPECT_EQ(house->position(), Vec3(1, 2, 3));
    EXPECT_TRUE(house->activeInHierarchy());
    SceneObject* front = w.rt->findByPath("House/Front Door");
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->position(), Vec3(2, 2, 3));  // (0,0,1) turned by the parent's 90 degrees of yaw
    SceneObject* back = w.rt->findByPath("House/Back Door");
    ASSERT_NE(back, nullptr);
    // Back Door is inactive but was still found by its path, and the references to it below
    // resolve too.
    EXPECT_FALSE(back->activeSelf());
    EXPECT_EQ(w.rt->findByPath("Garden")->localScale(), Vec3(2, 2, 2));

    Door* d = front->getComponent<Door>();
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->OpenAngle, 110.5f);
    EXPECT_EQ(d->code, -7);
    EXPECT_TRUE(d->locked);
    EXPECT_DOUBLE_EQ(d->weight, 2.5);
    EXPECT_EQ(d->label, "front");
    EXPECT_EQ(d->mode, DoorMode::Slide);
    EXPECT_EQ(d->handle, Vec2(0.5f, 1));
    // The object form leaves out "y", which reads as 0.
    EXPECT_EQ(d->offset, Vec3(1, 0, 2));
    EXPECT_TRUE(d->turn == Quat::euler(Vec3{0, 180, 0}));
    EXPECT_FLOAT_EQ(d->tint.b, 0.3f);
    // The tint has three numbers, so alpha takes its full value of 1.
    EXPECT_FLOAT_EQ(d->tint.a, 1.0f);
    ASSERT_EQ(d->swing.keys.size(), 2u);
    EXPECT_FLOAT_EQ(d->swing.keys[0].time, 0.0f);  // sorted by time
    // The key written second, [0, 0, 0, 5], now stands first; the last of its four numbers is the
    // outgoing tangent.
    EXPECT_FLOAT_EQ(d->swing.keys[0].outTangent, 5.0f);
    // The name "Default" gives the bit of layer 0 and the number 16 the bit of layer 16; both
    // forms can stand in one list.
    EXPECT_EQ(d->blocks.value, layerBit(0) | layerBit(16));
    EXPECT_EQ(d->codes, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(d->hinges.size(), 2u);
    EXPECT_FLOAT_EQ(d->hinges[0].stiffness, 2.0f);
    EXPECT_EQ(d->hinges[0].axis, Vec3::up());  // construction default kept
    EXPECT_EQ(d->hinges[1].axis, Vec3(1, 0, 0));
    // A single record is read in the same way as the elements of a list of records.
    EXPECT_FLOAT_EQ(d->mainHinge.stiffness, 4.0f);
    EXPECT_EQ(d->target.get(), back);
    // The same object is the goal of two fields: "target" holds the object, "partner" the Door
    // component on it.
    EXPECT_EQ(d->partner.get(), back->getComponent<Door>());
    ASSERT_TRUE(d->creak);
    EXPECT_FLOAT_EQ(d->creak->length, 1.25f);
    ASSERT_TRUE(d->icon);
    EXPECT_EQ(d->icon->name, "DoorIcon");
    ASSERT_TRUE(d->paint);
    EXPECT_EQ(d->paint->shader, "Wood");
    // The colour is written "#FF000080": its last two digits are hexadecimal 80, which is 128 of
    // 255, or about 0.502.
    EXPECT_NEAR(d->paint->color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FALSE(front->getComponent<Lamp>()->enabled());

    // Designer-bound events call the bound operations with their arguments.
    ASSERT_EQ(d->onOpen.bindings.size(), 2u);
    // The first binding calls OpenDoor without an argument, the second SetCode with 42. Both act
    // on the Door of Back Door, so they run although that object is inactive.
    d->onOpen.invoke();
    EXPECT_EQ(back->getComponent<Door>()->opened, 1);
    EXPECT_EQ(back->getComponent<Door>()->lastCode, 42);

    // Templates stay inactive; their references point inside the template and follow a clone.
    SceneObject* spare = w.rt->levelTemplates().child("Spare Door");
    ASSERT_NE(spare, nullptr);
    EXPECT_FALSE(spare->activeInHierarchy());
    // The template's reference is "./Frame", a path relative to the object that holds the
    // component.
    EXPECT_EQ(spare->getComponent<Door>()->target.get(), spare->child("Frame"));
    SceneObject& copy = w.rt->clone(*spare);
    // The clone must point at its own Frame. A plain copy of the reference would still name the
    // template's child.
    EXPECT_EQ(copy.getComponent<Door>()->target.get(), copy.child("Frame"));
}

TEST(LevelLoader, CreationHooksRunAfterEveryObjectAndFieldExists) {
    LevelWorld w;
    // A refers to B before B appears in the text. B's angle of 12 is the value A's creation hook
    // has to see, so fields must be filled in across the whole level before the first hook runs.
    auto res = w.load(R"({"objects": [
        {"name": "A", "components": [{"type": "Door", "fields": {"partner": "B"}}]},
        {"name": "B", "components": [{"type": "Door", "fields": {"OpenAngle": 12}}]}]})");
    ASSERT_TRUE(res.ok) << joined(res.errors);
    EXPECT_EQ(Door::created, 2);
    // A was created first but already saw B with its level value, not the construction default.
    EXPECT_FLOAT_EQ(w.rt->findByPath("A")->getComponent<Door>()->partnerAngleAtCreate, 12.0f);
}

TEST(LevelLoader, EventsPassObjectAndComponentArgumentsThatFollowAClone) {
    LevelWorld w;
    // The six bindings of Menu cover a path string, an object with and without a component, null
    // and a template path as arguments. Menu carries a Lamp before its Door, so a target given
    // only as "Menu" must be matched to the component that has the named operation.
    auto res = w.load(R"({
      "templates": [{"name": "Panel", "children": [{"name": "Start"}, {"name": "Quit", "components": [{"type": "Door"}]}],
        "components": [{"type": "Door", "fields": {"onOpen": [
          {"target": ".", "operation": "Select", "arg": {"object": "./Start"}},
          {"target": ".", "operation": "Pair", "arg": {"object": "./Quit", "component": "Door"}}]}}]}],
      "objects": [{"name": "Menu",
        "children": [{"name": "Play"}, {"name": "Back", "components": [{"type": "Lamp"}, {"type": "Door"}]}],
        "components": [{"type": "Lamp"}, {"type": "Door", "fields": {"onOpen": [
          {"target": "Menu", "operation": "Select", "arg": "Menu/Play"},
          {"target": "Menu", "operation": "Pair", "arg": "Menu/Back"},
          {"target": {"object": "Menu", "component": "Lamp"}, "operation": "Follow", "arg": {"object": "Menu/Play"}},
          {"target": "Menu", "operation": "Aim", "arg": {"object": "Menu/Back", "component": "Door"}},
          {"target": "Menu", "operation": "Select", "arg": null},
          {"target": "Menu", "operation": "Select", "arg": {"template": "Panel/Start"}}]}}]}]})");
    ASSERT_TRUE(res.ok) << joined(res.errors);
    SceneObject* menu = w.rt->findByPath("Menu");
    SceneObject* play = w.rt->findByPath("Menu/Play");
    Door* backDoor = w.rt->findByPath("Menu/Back")->getComponent<Door>();
    Door* door = menu->getComponent<Door>();
    Lamp* lamp = menu->getComponent<Lamp>();
    // Templates are not part of the placed scene, so the panel is fetched from their own root
    // instead of by scene path.
    SceneObject* panel = w.rt->levelTemplates().child("Panel");
    ASSERT_NE(panel, nullptr);

    door->onOpen.invoke();
    // Select is bound at positions 0, 4 and 5, so the list records those three calls in binding
    // order: the Play object, the null argument, then the template's Start.
    EXPECT_EQ(door->selections, (std::vector<SceneObject*>{play, nullptr, panel->child("Start")}));
    // Back holds a Lamp and then a Door. Pair takes a Door, so the Lamp has to be passed over.
    EXPECT_EQ(door->paired, backDoor) << "the first component of the argument's object that fits";
    EXPECT_EQ(lamp->followed.get(), play);
    EXPECT_EQ(lamp->aimedAt.get(), backDoor);

    // The state snapshot shows the arguments as references.
    auto state = nlohmann::json::parse(stateSnapshotJson(*w.rt, "t"));
    const nlohmann::json* bindings = nullptr;
    // The loop variable must be a reference: the pointer kept from it is used after the loop and
    // has to point into "state", not into a copy. Component 1 is the Door, because the Lamp comes
    // first on Menu.
    for (auto& o : state["objects"])
        if (o["path"] == "Menu") bindings = &o["components"][1]["fields"]["onOpen"];
    ASSERT_NE(bindings, nullptr);
    EXPECT_EQ((*bindings)[0]["arg"], "Menu/Play");
    // The level gave only the path "Menu/Back"; the snapshot writes the component that was chosen
    // for it, in the long form.
    EXPECT_EQ((*bindings)[1]["arg"], nlohmann::json::parse(R"({"object": "Menu/Back", "component": "Door"})"));
    EXPECT_EQ((*bindings)[4]["arg"], nullptr);
    EXPECT_EQ((*bindings)[5]["arg"], nlohmann::json::parse(R"({"template": "Panel/Start"})"));

    // An argument that is destroyed reaches the operation as none.
    w.rt->destroy(*play);
    // A frame is run after the destruction so that it has taken effect before the event is invoked
    // again.
    w.rt->tick(1.0 / 60);
    // Select adds to this list on each call, so without clearing it the second invocation would
    // bring it to six entries.
    door->selections.clear();
    door->onOpen.invoke();
    ASSERT_EQ(door->selections.size(), 3u);
    // Position 0 held Play. The binding is still called, with a null object, so the list keeps its
    // three entries.
    EXPECT_EQ(door->selections[0], nullptr);

    // A copy's bindings pass the copy's own objects, not the template's.
    SceneObject& copy = w.rt->clone(*panel);
    // The copy's event is invoked through the copy. Its target "." has to follow the clone as
    // well, or the calls would be recorded on the template's Door.
    Door* copied = copy.getComponent<Door>();
    copied->onOpen.invoke();
    EXPECT_EQ(copied->selections, (std::vector<SceneObject*>{copy.child("Start")}));
    EXPECT_EQ(copied->paired, copy.child("Quit")->getComponent<Door>());
    // The template's own Door must have received no call, which an untouched list of selections
    // proves.
    EXPECT_TRUE(panel->getComponent<Door>()->selections.empty());
}

// One faulty level and a piece of the message it must produce. The text is searched for in all
// messages together, so it may leave out the file and object at the front, and other messages may
// stand beside it.
struct BadCase {
    const char* what;
    const char* level;
    const char* message;  // expected within one of the messages
};

class BadLevelData : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadLevelData, IsRejectedWithAMessageNamingTheFaultAndNothingRuns) {
    const BadCase& c = GetParam();
    LevelWorld w;
    // Only the "ok" flag and the message are checked here; the number of messages is not, since
    // one fault may lead to others.
    auto res = w.load(c.level);
    EXPECT_FALSE(res.ok);
    EXPECT_NE(joined(res.errors).find(c.message), std::string::npos) << "expected \"" << c.message << "\" in:\n"
                                                                     << joined(res.errors);
    // Nothing of the faulty level is left running, and no component hook ran.
    w.rt->tick(1.0 / 60);
    EXPECT_EQ(Door::created, 0);
    EXPECT_EQ(w.rt->findByPath("Good"), nullptr);
    // Searching by type as well as by name also finds a Door left behind under another path.
    EXPECT_TRUE(w.rt->findObjectsOfType<Door>().empty());
}

// Every level below also holds a valid object "Good" with a Door, which must not survive.
#define GOOD R"({"name": "Good", "components": [{"type": "Door"}]})"

// GOOD is a macro because adjacent string literals are joined at compile time, which a variable
// could not take part in. Misspelt names such as "OpenAngel", "postion" and "objcts" are the
// faults under test and must stay as they are. The integer case uses 3000000000, which is above
// 2147483647, the largest value of a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadLevelData,
    ::testing::Values(
        BadCase{"unknown type", R"({"objects": [)" GOOD R"(, {"name": "X", "components": [{"type": "Window"}]}]})",
                "test.json: X: Window: unknown component type"},
        BadCase{"unknown field",
                R"({"objects": [)" GOOD
                R"(, {"name": "X", "components": [{"type": "Door", "fields": {"OpenAngel": 1}}]}]})",
                "test.json: X: Door.OpenAngel: unknown field"},
        BadCase{
            "wrong type",
            R"({"objects": [)" GOOD
            R"(, {"name": "X", "children": [{"name": "Y", "components": [{"type": "Door", "fields": {"OpenAngle": "wide"}}]}]}]})",
            "test.json: X/Y: Door.OpenAngle: wrong type: expected a number, got a string"},
        BadCase{
            "wrong type in a list element",
            R"({"objects": [)" GOOD
            R"(, {"name": "X", "components": [{"type": "Door", "fields": {"hinges": [{}, {"stiffness": true}]}}]}]})",
            "test.json: X: Door.hinges[1].stiffness: wrong type"},
        BadCase{"dangling object reference",
                R"({"objects": [)" GOOD
                R"(, {"name": "X", "components": [{"type": "Door", "fields": {"target": "House/Attic"}}]}]})",
                "test.json: X: Door.target: dangling reference: \"House/Attic\" names no object"},
        BadCase{
            "dangling component reference",
            R"({"objects": [)" GOOD
            R"(, {"name": "X", "components": [{"type": "Door", "fields": {"partner": {"object": "Good", "component": "Lamp"}}}]}]})",
            "Door.partner: dangling reference: \"Good\" has no Lamp component"},
        BadCase{
            "ambiguous reference",
            R"({"objects": [)" GOOD
            R"(, {"name": "Twin"}, {"name": "Twin"}, {"name": "X", "components": [{"type": "Door", "fields": {"target": "Twin"}}]}]})",
            "\"Twin\" is ambiguous"},
        BadCase{"unknown asset",
                R"({"objects": [)" GOOD
                R"(, {"name": "X", "components": [{"type": "Door", "fields": {"creak": "Squeak"}}]}]})",
                "Door.creak: dangling reference: no AudioClip asset named \"Squeak\""},
        BadCase{"unknown enum value",
                R"({"objects": [)" GOOD
                R"(, {"name": "X", "components": [{"type": "Door", "fields": {"mode": "Fold"}}]}]})",
                "Door.mode: unknown value \"Fold\" (one of: Swing, Slide)"},
        BadCase{"integer out of range",
                R"({"objects": [)" GOOD
                R"(, {"name": "X", "components": [{"type": "Door", "fields": {"code": 3000000000}}]}]})",
                "Door.code: integer out of range"},
        BadCase{"run-time field",
                R"({"objects": [)" GOOD
                R"(, {"name": "X", "components": [{"type": "Door", "fields": {"opened": 3}}]}]})",
                "Door.opened: is run-time state"},
        BadCase{
            "unknown operation",
            R"({"objects": [)" GOOD
            R"(, {"name": "X", "components": [{"type": "Door", "fields": {"onOpen": [{"target": "Good", "operation": "Slam"}]}}]}]})",
            "Door.onOpen[0]: no operation \"Slam\" on \"Good\""},
        BadCase{
            "operation argument",
            R"({"objects": [)" GOOD
            R"(, {"name": "X", "components": [{"type": "Door", "fields": {"onOpen": {"target": "Good", "operation": "SetCode", "arg": "one"}}}]}]})",
            "operation \"SetCode\" takes an integer argument, got a string"},
        BadCase{
            "dangling object argument",
            R"({"objects": [)" GOOD
            R"(, {"name": "X", "components": [{"type": "Door", "fields": {"onOpen": [{"target": "Good", "operation": "Select", "arg": "Nowhere"}]}}]}]})",
            "test.json: X: Door.onOpen[0].arg: dangling reference: \"Nowhere\" names no object"},
        BadCase{
            "missing object argument",
            R"({"objects": [)" GOOD
            R"(, {"name": "X", "components": [{"type": "Door", "fields": {"onOpen": {"target": "Good", "operation": "Select"}}}]}]})",
            "test.json: X: Door.onOpen: operation \"Select\" takes an object argument, got no \"arg\""},
        BadCase{
            "number as an object argument",
            R"({"objects": [)" GOOD
            R"(, {"name": "X", "components": [{"type": "Door", "fields": {"onOpen": {"target": "Good", "operation": "Select", "arg": 3}}}]}]})",
            "Door.onOpen.arg: dangling reference: a reference must be a path"},
        BadCase{
            "component argument of another type",
            R"({"objects": [)" GOOD
            R"(, {"name": "L", "components": [{"type": "Lamp"}]}, {"name": "X", "components": [{"type": "Door", "fields": {"onOpen": [{"target": "Good", "operation": "Pair", "arg": {"object": "L", "component": "Lamp"}}]}}]}]})",
            "Door.onOpen[0].arg: wrong type: the Lamp on \"L\" is not what Ref<Door> holds"},
        BadCase{
            "component argument with nothing that fits",
            R"({"objects": [)" GOOD
            R"(, {"name": "L", "components": [{"type": "Lamp"}]}, {"name": "X", "components": [{"type": "Door", "fields": {"onOpen": [{"target": "Good", "operation": "Pair", "arg": "L"}]}}]}]})",
            "Door.onOpen[0].arg: dangling reference: \"L\" has no component of the referenced type"},
        BadCase{
            "missing component argument",
            R"({"objects": [)" GOOD
            R"(, {"name": "X", "components": [{"type": "Lamp"}, {"type": "Door", "fields": {"onOpen": [{"target": "X", "operation": "Aim"}]}}]}]})",
            "operation \"Aim\" takes a component argument (Ref<Door>), got no \"arg\""},
        BadCase{"section given twice", R"({"objects": [)" GOOD R"(], "objects": []})",
                "test.json: objects: duplicate key \"objects\""},
        BadCase{"object member given twice",
                R"({"objects": [)" GOOD
                R"(, {"name": "Hall", "children": [{"name": "Door", "tag": "A", "tag": "B"}]}]})",
                "test.json: Hall/Door: tag: duplicate key \"tag\""},
        BadCase{
            "field given twice",
            R"({"objects": [)" GOOD
            R"(, {"name": "X", "components": [{"type": "Door", "fields": {"OpenAngle": 1, "code": 2, "OpenAngle": 3}}]}]})",
            "test.json: X: Door.OpenAngle: duplicate key \"OpenAngle\""},
        BadCase{"component member given twice",
                R"({"objects": [)" GOOD
                R"(, {"name": "X", "components": [{"type": "Door", "fields": {}, "fields": {"code": 1}}]}]})",
                "test.json: X: Door: fields: duplicate key \"fields\""},
        BadCase{
            "record member given twice in a list",
            R"({"objects": [)" GOOD
            R"(, {"name": "X", "components": [{"type": "Lamp"}, {"type": "Door", "fields": {"hinges": [{}, {"stiffness": 1, "stiffness": 2}]}}]}]})",
            "test.json: X: Door.hinges[1].stiffness: duplicate key \"stiffness\""},
        BadCase{"setting given twice",
                R"({"physics": {"fixedStep": 0.02, "gravity": [0, -9, 0], "fixedStep": 0.01}, "objects": [)" GOOD
                R"(]})",
                "test.json: physics.fixedStep: duplicate key \"fixedStep\""},
        BadCase{
            "template child member given twice",
            R"({"templates": [{"name": "T", "children": [{"name": "A"}, {"name": "B", "active": true, "active": false}]}], "objects": [)" GOOD
            R"(]})",
            "test.json: T/B: active: duplicate key \"active\""},
        BadCase{"duplicate template name", R"({"templates": [{"name": "T"}, {"name": "T"}], "objects": [)" GOOD R"(]})",
                "T: duplicate template name"},
        BadCase{"duplicate asset name", R"({"assets": {"sprites": ["S", "S"]}, "objects": [)" GOOD R"(]})",
                "duplicate Sprite name \"S\""},
        BadCase{"unknown layer", R"({"objects": [)" GOOD R"(, {"name": "X", "layer": "Lava"}]})",
                "test.json: X: layer: unknown layer \"Lava\""},
        BadCase{"unknown object member", R"({"objects": [)" GOOD R"(, {"name": "X", "postion": [0, 0, 0]}]})",
                "test.json: X: unknown member \"postion\""},
        BadCase{"object without a name", R"({"objects": [)" GOOD R"(, {"tag": "Player"}]})",
                "every object needs a non-empty \"name\""},
        BadCase{"unknown section", R"({"objcts": [], "objects": [)" GOOD R"(]})",
                "test.json: unknown section \"objcts\""},
        BadCase{
            "mesh index outside",
            R"({"geometry": [{"kind": "mesh", "vertices": [[0,0,0],[1,0,0],[0,0,1]], "indices": [0, 1, 3]}], "objects": [)" GOOD
            R"(]})",
            "geometry[0].indices: an index is outside the vertex list"},
        BadCase{"geometry tag not a string",
                R"({"geometry": [{"kind": "box", "size": [1, 1, 1], "tag": 3}], "objects": [)" GOOD R"(]})",
                "geometry[0].tag: expected a string"},
        BadCase{"duplicate input axis",
                R"({"input": {"axes": [{"name": "Horizontal"}, {"name": "Horizontal"}]}, "objects": [)" GOOD R"(]})",
                "input.axes: duplicate name \"Horizontal\""},
        BadCase{"unknown animation controller",
                R"({"objects": [)" GOOD
                R"(, {"name": "X", "components": [{"type": "Animator", "fields": {"controller": "Walker"}}]}]})",
                "X: Animator.controller: dangling reference: no animation controller named \"Walker\""},
        BadCase{"malformed JSON", R"({"objects": [)" GOOD R"(,]})", "test.json: not valid JSON"},
        BadCase{"includes without a file", R"({"include": ["parts/x.json"], "objects": [)" GOOD R"(]})",
                "includes need a level file on disk"}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
        // The test framework accepts only letters, digits and underscores in names, and each name
        // must be unique, so two descriptions must not differ in punctuation alone.
        std::string n = info.param.what;
        for (auto& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

#undef GOOD

TEST(LevelLoader, HostileNestingAndRepeatsCostNoMoreThanAHundredMessages) {
    struct Row {
        const char* what;
        std::string level;
        std::size_t errors;  // 0: the level loads
        const char* last;    // the last message
    };
    // Builds a level around the given number of arrays nested in each other. They sit inside the
    // level's own object, so the depth is one more than the argument: 512 gives 513, one past the
    // limit.
    auto nested = [](std::size_t arrays) {
        return R"({"description": )" + std::string(arrays, '[') + std::string(arrays, ']') + R"(, "objects": [])" + "}";
    };
    // Left open at the end; the row in the table closes the object, the list and the level. The
    // first "tag" is no duplicate, so 250 of them make 249 faults: 100 are reported one by one and
    // a last message counts the other 149, which gives 101.
    std::string repeated = R"({"objects": [{"name": "X")";
    for (int i = 0; i < 250; ++i) repeated += R"(, "tag": "T")";
    const Row rows[] = {
        {"nesting at the limit", nested(511), 0, ""},  // with the level's own object: 512
        {"nesting past the limit", nested(512), 1, "test.json: nested deeper than 512 arrays and objects"},
        {"very deep nesting", nested(200000), 1, "test.json: nested deeper than 512 arrays and objects"},
        {"a key given 250 times", repeated + "}]}", 101, "test.json: 149 more duplicate keys"},
    };
    for (const Row& r : rows) {
        // All rows share the same expectations, so the trace is what tells which row failed.
        SCOPED_TRACE(r.what);
        LevelWorld w;
        auto res = w.load(r.level);
        EXPECT_EQ(res.ok, r.errors == 0) << joined(res.errors);
        EXPECT_EQ(res.errors.size(), r.errors) << joined(res.errors);
        // A level that loads has no last message, and back() must not be called on an empty list.
        if (!res.errors.empty()) {
            EXPECT_EQ(res.errors.back(), r.last);
        }
    }
}

TEST(LevelLoader, ReportsEveryFaultNotJustTheFirst) {
    LevelWorld w;
    // Three separate faults: text for a number, a fraction for an integer, and an unknown
    // component type on another object. Reading must go on after each of them, within a component
    // and across objects.
    auto res = w.load(R"({"objects": [
        {"name": "A", "components": [{"type": "Door", "fields": {"OpenAngle": "x", "code": 1.5}}]},
        {"name": "B", "components": [{"type": "Nope"}]}]})");
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.errors.size(), 3u) << joined(res.errors);
}

// Gives each test an empty folder with "levels/parts" in it. The levels folder is one step below
// the root, so a test can put a file just outside it.
class LevelFiles : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // The process number keeps test processes that run at the same time out of each other's
        // folder. Tests in one process share the path and rely on it being cleared between them.
        dir = fs::path(::testing::TempDir()) / ("level_files_" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process number may have left; a folder that
        // does not exist is no error.
        fs::remove_all(dir);
        fs::create_directories(dir / "levels" / "parts");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The path is relative to the test's folder and its parent must exist already. The stream is a
    // temporary, so the file is flushed and closed when the statement ends and can be read right
    // after the call.
    void write(const fs::path& p, const std::string& text) { std::ofstream(dir / p) << text; }
};

TEST_F(LevelFiles, IncludesAddObjectsAndSettingsAndAMissingOneIsSkippedWithAWarning) {
    // The partner "Shed" exists only in the included file, so references must be resolved after
    // the includes are merged. "parts/later.json" is deliberately not written.
    write("levels/base.json", R"({"include": ["parts/door.json", "parts/later.json"],
        "objects": [{"name": "Base", "components": [{"type": "Door", "fields": {"partner": "Shed"}}]}]})");
    // The included file brings its own layer name and sprite and uses both itself.
    write("levels/parts/door.json", R"({"layers": {"22": "Sheds"},
        "assets": {"sprites": ["ShedIcon"]},
        "objects": [{"name": "Shed", "layer": "Sheds", "components": [{"type": "Door", "fields": {"icon": "ShedIcon"}}]}]})");
    LevelWorld w;
    // Loaded by file path rather than as text, because includes are looked up from a level file on
    // disk.
    auto res = loadLevelFile(*w.rt, (dir / "levels/base.json").string());
    ASSERT_TRUE(res.ok) << joined(res.errors);
    // The missing include must be the only warning, and the load still succeeds.
    ASSERT_EQ(res.warnings.size(), 1u);
    EXPECT_NE(res.warnings[0].find("include \"parts/later.json\" not found; skipped"), std::string::npos)
        << res.warnings[0];
    SceneObject* shed = w.rt->findByPath("Shed");
    ASSERT_NE(shed, nullptr);
    EXPECT_EQ(shed->layer(), 22);
    EXPECT_EQ(w.rt->findByPath("Base")->getComponent<Door>()->partner.get(), shed->getComponent<Door>());
}

TEST_F(LevelFiles, FaultsNameTheIncludedFileAndIncludesStayInsideTheLevelsFolder) {
    // From the levels folder, "../secret.json" leads to a file that is written below. It exists,
    // so the refusal must come from its place and not from a missing file.
    write("levels/base.json", R"({"include": ["parts/bad.json", "../secret.json"], "objects": []})");
    write("levels/parts/bad.json",
          R"({"objects": [{"name": "Bad", "components": [{"type": "Door", "fields": {"locked": 1}}]}]})");
    write("secret.json", R"({"objects": [{"name": "Secret"}]})");
    LevelWorld w;
    auto res = loadLevelFile(*w.rt, (dir / "levels/base.json").string());
    EXPECT_FALSE(res.ok);
    std::string all = joined(res.errors);
    // The message starts from the included file's name, not from base.json, so the fault can be
    // found where it was written. The number 1 is not accepted as true.
    EXPECT_NE(all.find("parts/bad.json: Bad: Door.locked: wrong type: expected true or false"), std::string::npos)
        << all;
    EXPECT_NE(all.find("include \"../secret.json\" is outside the levels directory"), std::string::npos) << all;
    // The object of the refused file must not have entered the scene.
    EXPECT_EQ(w.rt->findByPath("Secret"), nullptr);
}

TEST_F(LevelFiles, AnIncludeCycleIsAFault) {
    // The two files include each other and hold nothing else, so the cycle is the only fault. The
    // loader has to notice the second visit to a.json instead of following it again.
    write("levels/a.json", R"({"include": ["b.json"]})");
    write("levels/b.json", R"({"include": ["a.json"]})");
    LevelWorld w;
    auto res = loadLevelFile(*w.rt, (dir / "levels/a.json").string());
    EXPECT_FALSE(res.ok);
    EXPECT_NE(joined(res.errors).find("included twice"), std::string::npos) << joined(res.errors);
}

TEST(LevelLoader, SettingsReachTheServices) {
    LevelWorld w;
    // The layer names used under "ignoreCollisions" come from the same level's "layers" section,
    // and the Animator refers to a controller defined in the same text, so the test also covers
    // that these sections work together.
    auto res = w.load(R"({
      "layers": {"15": "Weapon", "16": "Player"},
      "physics": {"fixedStep": 0.01, "gravity": [0, -5, 0], "ignoreCollisions": [["Player", "Weapon"]]},
      "input": {"axes": [{"name": "Turn", "positive": "E", "negative": "Q"}], "buttons": [{"name": "Fire", "key": "Mouse0"}]},
      "animators": [{"name": "Walker", "parameters": [{"name": "Speed", "type": "Float"}],
                     "states": [{"name": "Idle", "clipLength": 2}, {"name": "Walk", "loop": true}],
                     "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]}]}],
      "objects": [{"name": "Walker", "components": [{"type": "Animator", "fields": {"controller": "Walker"}}]}]})");
    ASSERT_TRUE(res.ok) << joined(res.errors);
    // The step is written in the physics section but is read from the runtime's clock.
    EXPECT_FLOAT_EQ(w.rt->time().fixedStep(), 0.01f);
    auto& physics = w.rt->service<PhysicsWorld>();
    EXPECT_EQ(physics.gravity(), Vec3(0, -5, 0));
    // Player is 16 and Weapon 15, so the pair of names has become an entry in the matrix of layer
    // numbers.
    EXPECT_FALSE(physics.layerMatrix().collides(16, 15));
    auto& cfg = w.rt->service<Input>().config();
    ASSERT_EQ(cfg.axes.size(), 1u);
    // Key names in the level become key codes; the button below does the same with a mouse button.
    EXPECT_EQ(cfg.axes[0].positive, KeyCode::E);
    ASSERT_EQ(cfg.buttons.size(), 1u);
    EXPECT_EQ(cfg.buttons[0].key, KeyCode::Mouse0);
    // The controller is looked up by its own name. The scene object called "Walker" has no part in
    // this.
    const AnimatorControllerData* c = w.rt->service<Animation>().controller("Walker");
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->states.size(), 2u);
    EXPECT_FLOAT_EQ(c->states[0].clipLength, 2.0f);
    ASSERT_EQ(c->transitions.size(), 1u);
    EXPECT_EQ(c->transitions[0].conditions[0].mode, AnimatorConditionMode::Greater);
}

TEST(LevelLoader, StaticGeometryReachesPhysicsAndNavigation) {
    LevelWorld w;
    // The box's centre is at -0.5 with a height of 1, so its top lies at 0. The single triangle of
    // the plate floats above it at height 1.
    auto res = w.load(R"({
      "navigation": {"agentRadius": 0.3, "cellSize": 0.2},
      "geometry": [{"kind": "box", "name": "Floor", "center": [0, -0.5, 0], "size": [20, 1, 20]},
                   {"kind": "mesh", "name": "Plate", "vertices": [[0,1,0],[1,1,0],[1,1,1]], "indices": [0, 2, 1]}]})");
    ASSERT_TRUE(res.ok) << joined(res.errors);
    // A box adds two triangles for each of its six sides, 12 in all, and the plate adds one.
    EXPECT_EQ(res.geometry.triangleCount(), 13u);
    RaycastHit hit;
    // The point (3, 3) lies on the floor but clear of the plate, which covers only x from 0 to 1.
    ASSERT_TRUE(w.rt->service<PhysicsWorld>().raycastStatic({3, 5, 3}, Vec3::down(), hit, 10.0f));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    // At x 0.8 and z 0.2 the ray falls inside the triangle, where z is not above x. The index
    // order 0, 2, 1 makes the plate face up: (1, 0, 1) cross (1, 0, 0) is (0, 1, 0).
    ASSERT_TRUE(w.rt->service<PhysicsWorld>().raycastStatic({0.8f, 5, 0.2f}, Vec3::down(), hit, 10.0f));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);  // the mesh plate above the floor
    auto& nav = w.rt->service<NavigationWorld>();
    // No separate call to bake is made, so the load itself must have built the navigation mesh
    // from the geometry.
    EXPECT_TRUE(nav.baked());
    Vec3 onMesh;
    // The sample point is half a unit above the floor, within the search distance of 1.
    EXPECT_TRUE(nav.samplePosition({2, 0.5f, 2}, 1.0f, onMesh));
}

TEST(LevelLoader, EachGeometryPieceGetsAStandInObjectThatRaysReport) {
    LevelWorld w;
    auto res = w.load(R"({
      "layers": {"25": "Walls"},
      "geometry": [{"kind": "box", "name": "Floor", "center": [0, -0.5, 0], "size": [20, 1, 20]},
                   {"kind": "box", "name": "Board", "tag": "Target", "layer": "Walls", "center": [0, 1, 5],
                    "size": [2, 2, 0.2]},
                   {"kind": "mesh", "vertices": [[0,1,0],[1,1,0],[1,1,1]], "indices": [0, 2, 1]}]})");
    ASSERT_TRUE(res.ok) << joined(res.errors);
    // What to expect of each piece, with a ray that meets that piece first. The mesh has no name,
    // so it is called after its place in the list, counted from 0: "Geometry 2". Pieces without a
    // tag or layer get "Untagged" and 0.
    struct Row {
        const char* path;
        const char* tag;
        int layer;
        Vec3 origin, direction, position;
    } rows[] = {{"Level Geometry/Floor", "Untagged", 0, {3, 5, 3}, Vec3::down(), {0, -0.5f, 0}},
                {"Level Geometry/Board", "Target", 25, {0, 1, 0}, Vec3::forward(), {0, 1, 5}},
                {"Level Geometry/Geometry 2", "Untagged", 0, {0.8f, 5, 0.2f}, Vec3::down(), {}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        SceneObject* o = w.rt->findByPath(r.path);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->tag(), r.tag);
        EXPECT_EQ(o->layer(), r.layer);
        ASSERT_NE(o->getComponent<GeometryStandIn>(), nullptr);
        EXPECT_EQ(o->position(), r.position) << "a box's centre, a mesh's origin";
        RaycastHit hit;
        // The ray towards Board starts at its height and meets the near face at z 4.9, half its
        // depth of 0.2 before the centre at 5, well within the length of 10.
        ASSERT_TRUE(w.rt->service<PhysicsWorld>().raycast(r.origin, r.direction, hit, 10.0f));
        EXPECT_EQ(hit.bodyObject, o);
        EXPECT_EQ(hit.collider, o->getComponent<GeometryStandIn>());
    }
}

TEST(LevelLoader, StateHooksArePlacedAsPrototypesUnderTheTemplates) {
    LevelWorld w;
    // The animation area's own hooks are not known here, so a registered StateHook subclass is
    // needed: the base type itself can be placed (it has no pure operations).
    w.rt->registry().add<StateHook>();
    auto res = w.load(R"({"animators": [{"name": "Zed", "states": [
        {"name": "Attack", "hooks": [{"type": "StateHook"}]},
        {"name": "Idle"}]}]})");
    ASSERT_TRUE(res.ok) << joined(res.errors);
    const AnimatorControllerData* c = w.rt->service<Animation>().controller("Zed");
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->states[0].hooks.size(), 1u);
    // Below the templates' root the hooks are grouped by controller name, here "Zed".
    SceneObject* holder = w.rt->levelTemplates().findChild("Animator Hooks/Zed");
    ASSERT_NE(holder, nullptr);
    // The state refers to the very component on the holder and not to a second instance.
    EXPECT_EQ(c->states[0].hooks[0].get(), holder->getComponent<StateHook>());

    // A new world keeps the controller and the hook holder of the first load out of the failing
    // case. Lamp is a known component type, so the fault is its kind and not its name.
    LevelWorld w2;
    auto bad = w2.load(R"({"animators": [{"name": "Zed", "states": [{"name": "A", "hooks": [{"type": "Lamp"}]}]}]})");
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(joined(bad.errors).find("Lamp: is not a state hook"), std::string::npos) << joined(bad.errors);
}

}  // namespace

namespace {

// Covers the whole path from a catalogue file to a running scene: the catalogue gives the entries,
// the scene builder loads each entry's file from the levels folder, and the runtime changes scenes
// through that builder.
TEST_F(LevelFiles, TheGameLoadsCataloguedScenesThroughTheLevelLoader) {
    write("levels/catalogue.json", R"({"scenes": [{"name": "one", "buildIndex": 0, "file": "one.json"},
                                                  {"name": "two", "buildIndex": 1, "file": "two.json"}]})");
    write("levels/one.json", R"({"objects": [{"name": "First", "components": [{"type": "Door"}]}]})");
    write("levels/two.json",
          R"({"objects": [{"name": "Second", "components": [{"type": "Lamp", "fields": {"intensity": 3}}]}]})");
    LevelWorld w;
    std::vector<std::string> errors;
    // Fills the runtime's own catalogue, which the lookups by name and by build index below depend
    // on.
    ASSERT_TRUE(loadCatalogueFile((dir / "levels/catalogue.json").string(), w.rt->catalogue(), errors))
        << joined(errors);
    int loads = 0;
    // The builder must be set before the first scene is requested. Its callback counts the loads
    // and checks each result; it holds "loads" by reference, so that variable has to live as long
    // as the builder can be called.
    w.rt->setSceneBuilder(
        levelSceneBuilder((dir / "levels").string(), [&](const SceneEntry&, const LevelLoadResult& r) {
            ++loads;
            EXPECT_TRUE(r.ok) << joined(r.errors);
        }));
    // This form loads before it returns, so First can be looked for on the next line without a
    // frame in between.
    ASSERT_TRUE(w.rt->loadSceneNow(*w.rt->catalogue().byName("one")));
    EXPECT_NE(w.rt->findByPath("First"), nullptr);
    // The argument is the build index, which is 1 for scene "two". A true result only means that
    // the request was accepted.
    ASSERT_TRUE(w.rt->loadScene(1));
    w.rt->tick(1.0 / 60);  // the load happens at the end of the frame
    EXPECT_EQ(loads, 2);
    // Changing the scene removes the objects of the one before.
    EXPECT_EQ(w.rt->findByPath("First"), nullptr);
    ASSERT_NE(w.rt->findByPath("Second"), nullptr);
    EXPECT_FLOAT_EQ(w.rt->findByPath("Second")->getComponent<Lamp>()->intensity, 3.0f);
    EXPECT_EQ(w.rt->activeSceneName(), "two");
}

TEST(Catalogue, RejectsDuplicatesAndFilesOutsideItsFolder) {
    SceneCatalogue c;
    std::vector<std::string> errors;
    // Entry a is good; the others have one fault each: a name used before, a build index used
    // before, an absolute path, a path that climbs out of the folder, and no file. In
    // "sub/../../e.json" the first step up only undoes "sub" and the second leaves the folder.
    EXPECT_FALSE(parseCatalogue(R"({"scenes": [{"name": "a", "buildIndex": 0, "file": "a.json"},
        {"name": "a", "buildIndex": 1, "file": "b.json"}, {"name": "c", "buildIndex": 0, "file": "c.json"},
        {"name": "d", "file": "/etc/d.json"}, {"name": "e", "file": "sub/../../e.json"}, {"name": "f"}]})",
                                "catalogue.json", c, errors));
    EXPECT_EQ(errors.size(), 5u) << joined(errors);
    // A faulty catalogue still keeps its good entries, so callers must go by the return value and
    // not by whether entries are present.
    ASSERT_EQ(c.entries().size(), 1u);
    EXPECT_EQ(c.entries()[0].name, "a");

    SceneCatalogue twice;
    // The list is used again and the exact comparison below must not see the earlier messages.
    errors.clear();
    EXPECT_FALSE(
        parseCatalogue(R"({"scenes": [{"name": "a", "file": "a.json"}, {"name": "b", "file": "b.json", "name": "c"}],
                                   "scenes": []})",
                       "catalogue.json", twice, errors));
    // The whole text is compared, which fixes the number and the order of the messages: the fault
    // inside the list comes before the repeated section that follows it.
    EXPECT_EQ(joined(errors),
              "catalogue.json: scenes[1]: duplicate key \"name\"\ncatalogue.json: duplicate key \"scenes\"\n");
}

}  // namespace

namespace {

TEST(LevelLoader, ResourcesOutliveTheLevelAndAreProvidedOnce) {
    LevelWorld w;
    // The resource refers to its own child by a path that starts with the resource's name, while
    // the scene object names the resource in the form {"resource": ...}.
    const char* level = R"({"resources": [{"name": "Fader", "children": [{"name": "Panel"}],
                             "components": [{"type": "Door", "fields": {"target": "Fader/Panel", "OpenAngle": 5}}]}],
                            "objects": [{"name": "User", "components": [{"type": "Door", "fields": {"target": {"resource": "Fader"}}}]}]})";
    auto first = w.load(level);
    ASSERT_TRUE(first.ok) << joined(first.errors);
    SceneObject* fader = w.rt->resources().child("Fader");
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(w.rt->resource("Fader"), fader);
    EXPECT_EQ(fader->getComponent<Door>()->target.get(), fader->child("Panel"));
    EXPECT_EQ(w.rt->findByPath("User")->getComponent<Door>()->target.get(), fader);

    // The same level again (a restart): the resource already there is kept, not doubled.
    fader->getComponent<Door>()->OpenAngle = 77;
    // Loaded into the same world, because the resource has to be found there from the first load.
    auto again = w.load(level);
    ASSERT_TRUE(again.ok) << joined(again.errors);
    EXPECT_EQ(w.rt->resources().children().size(), 1u);
    EXPECT_FLOAT_EQ(w.rt->resources().child("Fader")->getComponent<Door>()->OpenAngle, 77.0f);
}

TEST(LevelLoader, BlendStatesReadTheirParameterAndChildMotions) {
    LevelWorld w;
    // The first motion gives no "rootTurnSpeed", which then counts as 0 in the blend checked
    // below.
    auto res = w.load(R"({"animators": [{"name": "Walker", "parameters": [{"name": "Vertical", "type": "Float"}],
        "states": [{"name": "Locomotion", "blendParameter": "Vertical",
                    "motions": [{"threshold": 0, "rootMotionSpeed": [0, 0, 0]},
                                {"threshold": 2, "rootMotionSpeed": [0, 0, 3], "rootTurnSpeed": 20}]}]}]})");
    ASSERT_TRUE(res.ok) << joined(res.errors);
    const AnimatorControllerData* c = w.rt->service<Animation>().controller("Walker");
    ASSERT_NE(c, nullptr);
    const AnimatorState& s = c->states[0];
    EXPECT_EQ(s.blendParameter, "Vertical");
    ASSERT_EQ(s.motions.size(), 2u);
    EXPECT_FLOAT_EQ(s.motions[1].threshold, 2.0f);
    // The value 1 is halfway between the thresholds 0 and 2, so both motions weigh one half: the
    // speed is 0.5 * 3 = 1.5, and the turn on the next line is 0.5 * 20 = 10.
    EXPECT_FLOAT_EQ(s.rootMotionAt(1.0f).velocity.z, 1.5f);
    EXPECT_FLOAT_EQ(s.rootMotionAt(1.0f).turn, 10.0f);

    LevelWorld w2;
    auto bad =
        w2.load(R"({"animators": [{"name": "Walker", "states": [{"name": "L", "motions": [{"treshold": 1}]}]}]})");
    EXPECT_FALSE(bad.ok) << "a misspelt motion field is a fault";
}

}  // namespace
