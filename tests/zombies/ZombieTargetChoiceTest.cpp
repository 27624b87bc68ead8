/*
 * Checks which offered object a zombie takes up as its target. The tests hand objects straight to
 * CanChaseThisTarget, which weighs the offered tag's priority against that of
 * currentChasingTargetTag and, for food, also looks at hunger and availability. A switch writes
 * the target, the tag and the Chasing state and raises a counter. Chased food is also reserved,
 * through the zombie's currentFoodSource and the food's own _availability, and the two must be
 * released together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Stats.h"
#include "support/ZombieScene.h"
#include "zombies/MorvidZombieFood.h"

using namespace platform;
using Morvid::FoodAvailability;
using Morvid::MorvidZombieFood;
using Morvid::MorvidZombieStateManager;
using Morvid::ZombieStates;
using testsupport::ZombieScene;

namespace {

// A zombie (no sight, no periodic changes) and an offered object per case.
struct Choice : ZombieScene {
    MorvidZombieStateManager* z = nullptr;
    Choice() {
        // ASSERT_ macros cannot be used in a constructor, so a failed bake is reported here and
        // the setup goes on.
        EXPECT_TRUE(bake());
        z = &zombie({0, 0, 0}, [](MorvidZombieStateManager& b) {
            // With an empty mask sight finds nothing, so it cannot replace the target a test has
            // set up.
            b.sightBehaviour.targetMask = 0;
            b.sightBehaviour.targetsToDetect = {
                {"Player", 1}, {"Player", 2}, {"AwarenessTrigger", 1}, {"Food", 1}, {"Dog", 3}};
        });
        frames(1);
    }
    // The object gets no collider, so it reaches the brain through a direct call and not by
    // contact. Its name is built from the tag, such as "Food object", which a later warning check
    // relies on.
    SceneObject& offered(const std::string& tag, const char* layer = "Default") {
        SceneObject& o = rt.createObject(tag + " object");
        o.setTag(tag);
        o.setLayer(rt.layers().number(layer));
        return o;
    }
    SceneObject& food(FoodAvailability a = FoodAvailability::Available) {
        SceneObject& o = offered("Food", "Food");
        o.addComponent<MorvidZombieFood>()._availability = a;
        return o;
    }
    // Writes the fields of a running chase directly, without CanChaseThisTarget, so the chase
    // counter stays at 0 until the offer under test.
    void follow(const std::string& tag) {
        SceneObject& o = offered(tag);
        z->chaseBehaviour.targetPosition = &o;
        z->chaseBehaviour.currentChasingTargetTag = tag;
        z->currentZombieState = ZombieStates::Chasing;
    }
    double chases() { return rt.service<Stats>().get("chases started"); }
};

// Priorities: Player 2 (its second entry counts), AwarenessTrigger 1, Food 1, Dog 3, others 0.
TEST(ZombieTargetChoice, PrioritiesDecideWhetherANewTargetReplacesTheCurrentOne) {
    struct Case {
        const char* following;
        const char* offered;
        bool switches;
        const char* line;  // expected log line, or empty
    };
    // An offer wins when its priority is at least the current one: Dog 3 against Player 2
    // switches, AwarenessTrigger 1 against Player 2 does not, and Crate 0 against Untagged 0 does.
    // An equal tag is the exception, or Player on Player would switch as a tie.
    const std::vector<Case> cases = {
        {"Player", "AwarenessTrigger", false, "Can't chase : AwarenessTrigger because of low priority then : Player"},
        {"Player", "Untagged", false, "Can't chase : Untagged because of low priority then : Player"},
        {"Player", "Dog", true, "Started chasing : Dog instead of : Player"},
        {"AwarenessTrigger", "Player", true, "Started chasing : Player instead of : AwarenessTrigger"},
        {"Untagged", "Crate", true, "Started chasing : Crate instead of : Untagged"},  // ties switch
        {"Player", "Player", false, ""},                                               // the same tag: nothing
        {"", "Untagged", true, ""},
    };
    for (const Case& c : cases) {
        Choice s;
        if (*c.following) s.follow(c.following);
        SceneObject* before = s.z->chaseBehaviour.targetPosition.get();
        SceneObject& t = s.offered(c.offered);
        s.z->chaseBehaviour.CanChaseThisTarget(&t);
        const std::string what = std::string(c.following) + " <- " + c.offered;
        EXPECT_EQ(s.z->chaseBehaviour.targetPosition.get(), c.switches ? &t : before) << what;
        EXPECT_EQ(s.z->chaseBehaviour.currentChasingTargetTag, c.switches ? c.offered : c.following) << what;
        if (*c.line) {
            EXPECT_EQ(s.logged(c.line), 1) << what;
        }
        EXPECT_EQ(s.chases(), c.switches ? 1.0 : 0.0) << what;
        if (c.switches) {
            EXPECT_EQ(s.z->currentZombieState, ZombieStates::Chasing) << what;
        }
    }
}

// Looks up priorities without a scene. Player is listed with 1 and later with 2, and the lookup
// gives 2. An unlisted tag or an empty table gives 0, so such a tag loses to one with a positive
// priority.
TEST(ZombieTargetChoice, LookupOfPriorities) {
    const std::vector<Morvid::TargetsToDetect> table = {{"Player", 1}, {"Food", 4}, {"Player", 2}};
    EXPECT_EQ(Morvid::detectionPriority(table, "Player"), 2) << "the last entry counts";
    EXPECT_EQ(Morvid::detectionPriority(table, "Food"), 4);
    EXPECT_EQ(Morvid::detectionPriority(table, "Dog"), 0) << "unlisted";
    EXPECT_EQ(Morvid::detectionPriority({}, "Player"), 0);
}

// Food: chased only when free and the zombie is hungry; reserved when chased. Objects on the
// "Food" layer that are not food are never chased.
TEST(ZombieTargetChoice, FoodIsChasedWhenFreeAndHungry) {
    struct Case {
        const char* what;
        const char* following;
        bool hungry;
        FoodAvailability availability;
        bool chased;
        const char* line;
    };
    // The refusal depends on what is followed. Behind a noise, food ties at 1 and passes the
    // priority check, so a full zombie or a reserved food ends in "Food is Un Available"; with
    // nothing followed the same refusal prints nothing. Behind the player, 1 against 2 fails on
    // priority and that line is printed instead.
    const std::vector<Case> cases = {
        {"hungry, free, following nothing", "", true, FoodAvailability::Available, true, "Started chasing FOOD"},
        {"full", "", false, FoodAvailability::Available, false, ""},
        {"reserved, following nothing", "", true, FoodAvailability::UnAvailable, false, ""},
        {"hungry, free, following a noise", "AwarenessTrigger", true, FoodAvailability::Available, true,
         "Started chasing FOOD"},
        {"reserved, following a noise", "AwarenessTrigger", true, FoodAvailability::UnAvailable, false,
         "Food is Un Available"},
        {"full, following a noise", "AwarenessTrigger", false, FoodAvailability::Available, false,
         "Food is Un Available"},
        {"following the player", "Player", true, FoodAvailability::Available, false,
         "Can't chase : Food because of low priority then : Player"},
    };
    for (const Case& c : cases) {
        Choice s;
        if (*c.following) s.follow(c.following);
        // A new zombie counts as full; the rows marked full rely on its untouched hunger.
        if (c.hungry) s.z->eatingBehaviour.currentHunger = 50.0f;
        SceneObject& f = s.food(c.availability);
        s.z->chaseBehaviour.CanChaseThisTarget(&f);
        EXPECT_EQ(s.z->chaseBehaviour.targetPosition.get() == &f, c.chased) << c.what;
        EXPECT_EQ(s.z->eatingBehaviour.currentFoodSource.get() == &f, c.chased) << c.what;
        if (c.chased) {
            EXPECT_EQ(f.getComponent<MorvidZombieFood>()->_availability, FoodAvailability::UnAvailable) << c.what;
        }
        if (*c.line) {
            EXPECT_EQ(s.logged(c.line), 1) << c.what;
        }
        if (!*c.line) {
            EXPECT_EQ(s.logged("Food is Un Available") + s.logged("Started chasing FOOD"), 0) << c.what;
        }
    }

    Choice s;
    // The tag is Crate but the layer is Food. With nothing followed, an unlisted tag on the
    // Default layer is taken up, as the Untagged row of the priority test shows, so the refusal
    // here comes from the layer.
    SceneObject& notFood = s.offered("Crate", "Food");
    s.z->chaseBehaviour.CanChaseThisTarget(&notFood);
    EXPECT_FALSE(s.z->chaseBehaviour.targetPosition) << "a food-layer object that is not food";
    s.follow("AwarenessTrigger");
    s.z->chaseBehaviour.CanChaseThisTarget(&notFood);
    EXPECT_EQ(s.z->chaseBehaviour.currentChasingTargetTag, "AwarenessTrigger");
}

// A second zombie finds the first one's food reserved.
TEST(ZombieTargetChoice, ReservedFoodServesOneZombie) {
    Choice s;
    // This zombie does not get the fixture's priority table and runs on the brain's defaults,
    // under which food must rank no lower than a noise for the last offer to get past the priority
    // check.
    MorvidZombieStateManager& second =
        s.zombie({3, 0, 0}, [](MorvidZombieStateManager& b) { b.sightBehaviour.targetMask = 0; });
    s.frames(1);
    // Both are hungry, so hunger cannot be what turns the second zombie away.
    s.z->eatingBehaviour.currentHunger = 10.0f;
    second.eatingBehaviour.currentHunger = 10.0f;
    SceneObject& f = s.food();
    s.z->chaseBehaviour.CanChaseThisTarget(&f);
    ASSERT_EQ(s.z->eatingBehaviour.currentFoodSource.get(), &f);

    second.chaseBehaviour.CanChaseThisTarget(&f);
    EXPECT_FALSE(second.chaseBehaviour.targetPosition) << "following nothing: silently ignored";
    EXPECT_EQ(s.logged("Food is Un Available"), 0);
    SceneObject& noise = s.offered("AwarenessTrigger");
    second.chaseBehaviour.CanChaseThisTarget(&noise);
    second.chaseBehaviour.CanChaseThisTarget(&f);
    EXPECT_EQ(s.logged("Food is Un Available"), 1) << "following a noise of the food's priority";
    EXPECT_EQ(second.chaseBehaviour.targetPosition.get(), &noise);

    // The first zombie's meal ends (here through the marker): the food is free again.
    s.z->eatingBehaviour.ExitEatBehaviour();
    // Both halves of the reservation are undone, the food's flag and the zombie's reference. With
    // the flag left set, other zombies would go on being refused.
    EXPECT_EQ(f.getComponent<MorvidZombieFood>()->_availability, FoodAvailability::Available);
    EXPECT_FALSE(s.z->eatingBehaviour.currentFoodSource);
    EXPECT_EQ(s.z->currentZombieState, ZombieStates::Patrolling);
    EXPECT_EQ(s.logged("Belly Full"), 1);
}

// A food-tagged object without the food component is not chased, and the level is told.
TEST(ZombieTargetChoice, FoodTaggedObjectsWithoutFoodAreSkippedWithAWarning) {
    // Refusals differ with and without a current target, as the log lines above show, so the
    // missing component is tried both ways.
    for (const char* following : {"", "AwarenessTrigger"}) {
        Choice s;
        if (*following) s.follow(following);
        s.z->eatingBehaviour.currentHunger = 10.0f;
        SceneObject& fake = s.offered("Food", "Food");
        s.z->chaseBehaviour.CanChaseThisTarget(&fake);
        EXPECT_NE(s.z->chaseBehaviour.targetPosition.get(), &fake) << "following '" << following << "'";
        EXPECT_TRUE(
            s.rt.log().contains("\"Food object\" is tagged as food but has no MorvidZombieFood; it is not chased"))
            << "following '" << following << "'";
    }
}

// Walking to the marker with food reserved drops the reservation.
TEST(ZombieTargetChoice, ChasingTheMarkerReleasesReservedFood) {
    Choice s;
    s.z->eatingBehaviour.currentHunger = 10.0f;
    SceneObject& f = s.food();
    s.z->chaseBehaviour.CanChaseThisTarget(&f);
    ASSERT_TRUE(s.z->eatingBehaviour.currentFoodSource);
    // Sets the marker as the target by hand, which leaves the reservation in place, so that the
    // release can be put down to the single Chase() call.
    s.z->chaseBehaviour.targetPosition = s.z->chaseBehaviour.lastPlayerPosition;
    s.z->chaseBehaviour.Chase();
    EXPECT_FALSE(s.z->eatingBehaviour.currentFoodSource);
    EXPECT_EQ(f.getComponent<MorvidZombieFood>()->_availability, FoodAvailability::Available);
}

}  // namespace
