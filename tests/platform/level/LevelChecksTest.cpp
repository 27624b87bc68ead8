// The checks the loader runs on a built level: required fields, type rules, component indices.
#include <gtest/gtest.h>

#include "LevelTestKit.h"
#include "platform/SceneObject.h"

namespace leveltest {
namespace {

// Each message ends in a newline, the last one too, so an exact comparison against the result must
// carry that newline as well. An empty list gives an empty string.
std::string lines(const std::vector<std::string>& messages) {
    std::string s;
    for (auto& m : messages) s += m + "\n";
    return s;
}

// A gate with every required field set; a case replaces one member of "fields".
std::string gateLevel(const std::string& fields) {
    // The text is spliced in unparsed, so it must be a list of JSON members without the outer
    // braces; an empty string gives an empty "fields" object. The audio asset "Bell" and the
    // object "Frame" with its Lamp are there so that the references written by gateFields resolve.
    return R"({"assets": {"audio": [{"name": "Bell", "length": 1}]}, "objects": [
        {"name": "Frame", "components": [{"type": "Lamp"}]},
        {"name": "Gate", "components": [{"type": "Gate", "fields": {)" +
           fields + R"(}}]}]})";
}
// Every required member of a gate, set; a case leaves one out or adds more.
std::string gateFields(const std::string& without = "", const std::string& extra = "") {
    // The values are raw JSON. "frame" and "lamp" both give the path "Frame": the first takes the
    // object itself, the second a Lamp component found on it.
    static const std::pair<const char*, const char*> members[] = {
        {"frame", R"("Frame")"},     {"lamp", R"("Frame")"},
        {"chime", R"("Bell")"},      {"waypoints", R"(["Frame"])"},
        {"keyName", R"("Red Key")"}, {"onOpen", R"({"target": "Frame", "operation": "Follow", "arg": "Frame"})"}};
    std::string out;
    // An empty "without" equals no member name, so all six are written. The comma depends on what
    // is already in the text rather than on the position, so leaving out the first member leaves
    // no stray comma.
    for (auto& [name, value] : members)
        if (without != name) out += (out.empty() ? "\"" : ", \"") + std::string(name) + "\": " + value;
    // The leading comma is valid because at most one of the six members can be left out, so the
    // text before it is never empty.
    if (!extra.empty()) out += ", " + extra;
    return out;
}

// One fault in an otherwise complete gate. To replace a member, a case names it in "without" and
// gives its new value in "extra"; with "extra" alone the key would stand twice, which the loader
// reports as a fault of its own.
struct CheckCase {
    const char* what;
    const char* without;  // the member of kAllSet left out ("" for none)
    const char* extra;    // members added after the others
    // The text after "Gate.", beginning with the field's name; the test puts the file, object and
    // type in front.
    const char* message;
};

class GateChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(GateChecks, AnUnsetRequiredFieldOrABrokenRuleRejectsTheLevelBeforeAnyHook) {
    const CheckCase& c = GetParam();
    LevelWorld w;
    auto res = w.load(gateLevel(gateFields(c.without, c.extra)));
    EXPECT_FALSE(res.ok);
    // Exactly one message: the five members left alone must pass their checks, and the faulty one
    // must not be reported twice. The assertion also guards the access to element 0.
    ASSERT_EQ(res.errors.size(), 1u) << lines(res.errors);
    EXPECT_EQ(res.errors[0], std::string("test.json: Gate: Gate.") + c.message);
    // A frame is run so that creation work put off until the first tick would show up in the
    // counter below.
    w.rt->tick(1.0 / 60);
    EXPECT_EQ(Gate::created, 0);
    EXPECT_EQ(w.rt->findByPath("Gate"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, GateChecks,
    ::testing::Values(CheckCase{"object reference", "frame", "", "frame: required reference is not set"},
                      CheckCase{"object reference given as null", "frame", R"("frame": null)",
                                "frame: required reference is not set"},
                      CheckCase{"component reference", "lamp", "", "lamp: required reference is not set (a Ref<Lamp>)"},
                      CheckCase{"asset", "chime", "", "chime: required AudioClip is not set"},
                      CheckCase{"empty list", "waypoints", R"("waypoints": [])", "waypoints: required list is empty"},
                      CheckCase{"list with an empty reference", "waypoints", R"("waypoints": ["Frame", null])",
                                "waypoints: element 1: required reference is not set"},
                      CheckCase{"empty text", "keyName", R"("keyName": "")", "keyName: required text is empty"},
                      CheckCase{"event without a binding", "onOpen", "", "onOpen: required event has no binding"},
                      CheckCase{"rule of the component", "", R"("width": 0)", "width: must be positive"},
                      CheckCase{"rule of a record it holds", "", R"("travel": {"from": 2, "to": 1})",
                                "travel.to: must be greater than from"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "empty list" becomes
        // "empty_list". The descriptions must stay distinct after this replacement.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(LevelChecks, AGateWithEverythingSetLoadsAndRuleWarningsNameTheField) {
    LevelWorld w;
    // The range -1 to 1 keeps the rule that "to" is greater than "from", so only the warning about
    // "from" is left, and a warning does not reject the level.
    auto res = w.load(gateLevel(gateFields("", R"("travel": {"from": -1, "to": 1})")));
    ASSERT_TRUE(res.ok) << lines(res.errors);
    EXPECT_EQ(lines(res.warnings), "test.json: Gate: Gate.travel.from: is below zero\n");
    EXPECT_EQ(Gate::created, 1);
}

TEST(LevelChecks, ComponentsWithoutFieldsTemplatesAndHooksAreCheckedToo) {
    LevelWorld w;
    // Spare sets only "width" and Bare has no "fields" member at all, so each lacks all six
    // required members. Spare is a template, which shows that the checks are not limited to the
    // placed objects.
    auto res = w.load(R"({"templates": [{"name": "Spare", "components": [{"type": "Gate", "fields": {"width": 1}}]}],
                         "objects": [{"name": "Bare", "components": [{"type": "Gate"}]}]})");
    EXPECT_FALSE(res.ok);
    const std::string all = lines(res.errors);
    EXPECT_NE(all.find("test.json: Spare: Gate.frame: required reference is not set"), std::string::npos) << all;
    EXPECT_NE(all.find("test.json: Bare: Gate.frame: required reference is not set"), std::string::npos) << all;
    EXPECT_EQ(res.errors.size(), 12u) << all;  // six required fields, twice
}

TEST(LevelChecks, AComponentWhoseFieldsDidNotReadIsNotCheckedAgain) {
    LevelWorld w;
    // The text in "width" is a read error. All required members are set, so a second message could
    // only come from running the checks on the half-read component.
    auto res = w.load(gateLevel(gateFields("", R"("width": "wide")")));
    ASSERT_EQ(res.errors.size(), 1u) << lines(res.errors);
    EXPECT_NE(res.errors[0].find("Gate.width: wrong type"), std::string::npos);
}

TEST(LevelChecks, CheckOnlyLoadsReportNothingLeftAndRunNoHook) {
    LevelWorld w;
    LevelLoadOptions options;
    options.checkOnly = true;
    auto good = loadLevelText(*w.rt, gateLevel(gateFields()), "test.json", {}, options);
    EXPECT_TRUE(good.ok) << lines(good.errors);
    // An empty field list leaves all six required members unset, one message for each.
    auto bad = loadLevelText(*w.rt, gateLevel(""), "test.json", {}, options);
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.errors.size(), 6u) << lines(bad.errors);
    w.rt->tick(1.0 / 60);
    EXPECT_EQ(Gate::created, 0);
    EXPECT_EQ(w.rt->findByPath("Gate"), nullptr);
    // Frame has no fault and was also part of the accepted level, so its absence shows that even a
    // good check leaves no objects behind.
    EXPECT_EQ(w.rt->findByPath("Frame"), nullptr);
}

TEST(LevelLoader, TheSchemaMemberIsAcceptedAndIgnored) {
    LevelWorld w;
    auto res = w.load(R"({"$schema": "level.schema.json", "objects": [{"name": "A"}]})");
    EXPECT_TRUE(res.ok) << lines(res.errors);
}

TEST(LevelLoader, AnIndexPicksOneOfSeveralComponentsOfAType) {
    struct Case {
        const char* ref;
        int lamp;             // which of the three lamps, or -1 for a fault
        const char* message;  // expected within the fault
    };
    const Case cases[] = {
        {R"({"object": "Lamps", "component": "Lamp"})", 0, ""},
        {R"({"object": "Lamps", "component": "Lamp", "index": 1})", 1, ""},
        {R"({"object": "Lamps", "index": 2})", 2, ""},
        {R"({"object": "Lamps", "component": "Lamp", "index": 3})", -1,
         "\"Lamps\" has 3 of that Lamp component, no index 3"},
        {R"({"object": "Lamps", "index": -1})", -1, "\"index\" must be a component number from 0, got -1"},
        {R"({"object": "Lamps", "index": "1"})", -1, "\"index\" must be a component number"},
    };
    for (const Case& c : cases) {
        // A world for each case keeps the objects of one case from being found under the same
        // paths in the next.
        LevelWorld w;
        // The reference under test is spliced in as the target of Ctl's event. Ctl has a Lamp of
        // its own, so a target resolved on the wrong object would leave all three lamps of "Lamps"
        // without a followed object.
        auto res = w.load(std::string(R"({"objects": [
            {"name": "Lamps", "components": [{"type": "Lamp"}, {"type": "Lamp"}, {"type": "Lamp"}]},
            {"name": "Door", "components": [{"type": "Door", "fields": {"onOpen": {"target": "Lamps", "operation": "Aim", "arg": null}}}]},
            {"name": "Ctl", "components": [{"type": "Lamp"}, {"type": "Door", "fields": {"onOpen": {"target": )") +
                          c.ref + R"(, "operation": "Follow", "arg": "Door"}}}]}]})");
        if (c.lamp < 0) {
            EXPECT_FALSE(res.ok) << c.ref;
            EXPECT_NE(lines(res.errors).find(c.message), std::string::npos) << c.ref << "\n" << lines(res.errors);
            continue;
        }
        ASSERT_TRUE(res.ok) << c.ref << "\n" << lines(res.errors);
        // Invoking the event calls Follow on the lamp that the index chose, which marks that lamp
        // and no other.
        w.rt->findByPath("Ctl")->getComponent<Door>()->onOpen.invoke();
        std::vector<Lamp*> lamps;
        for (auto& comp : w.rt->findByPath("Lamps")->components()) lamps.push_back(dynamic_cast<Lamp*>(comp.get()));
        // Checking all three lamps catches a call on the wrong lamp as well as a missing one: for
        // index 1 the expected pattern is unset, set, unset.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(lamps[i]->followed.get() != nullptr, i == c.lamp) << c.ref << " lamp " << i;
    }
}

}  // namespace
}  // namespace leveltest
