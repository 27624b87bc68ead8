/*
 * Exercises the layer collision matrix on three levels: built directly from a layer table, read
 * from a runtime made with project settings, and changed while a scene is running. The first two
 * tests need no runtime: layer names are resolved to numbers while the matrix is built, and the
 * checks then ask by number. The scene test edits the world's own matrix between steps and reads
 * the effect from the contact log.
 */
#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

TEST(LayerMatrix, SeparatedPairsAreOffBothWaysAndEveryOtherPairCollides) {
    LayerTable layers;
    layers.setName(11, "Marker");
    layers.setName(12, "Sensor");
    layers.setName(17, "Body");
    // The table must hold the names before this call. "Nowhere" matches no layer, so the "Body"
    // rule has no effect: 17 against 17, 11 and 12 all stay on.
    const LayerMatrix m =
        LayerMatrix::separating(layers, {{"Sensor", "Marker"}, {"Sensor", "Sensor"}, {"Body", "Nowhere"}});
    struct Pair {
        int a, b;
        bool collides;
    };
    const Pair pairs[] = {
        {12, 11, false}, {12, 12, false}, {12, 17, true}, {11, 17, true},
        {17, 17, true},  {11, 11, true},  {0, 12, true},  {17, 31, true},  // an unknown name switches nothing off
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(m.collides(p.a, p.b), p.collides) << p.a << " / " << p.b;
        EXPECT_EQ(m.collides(p.b, p.a), p.collides) << "symmetric: " << p.b << " / " << p.a;
    }
    EXPECT_TRUE(LayerMatrix::separating(layers, {}).collides(12, 11)) << "no pairs: everything collides";
}

TEST(LayerMatrix, RenamedLayersKeepTheirRulesAndOutOfRangeNeverCollides) {
    LayerTable layers;
    layers.setName(11, "Marker");
    layers.setName(25, "Sensor");
    const LayerMatrix m = LayerMatrix::separating(layers, {{"Sensor", "Marker"}});
    EXPECT_FALSE(m.collides(25, 11));
    EXPECT_TRUE(m.collides(12, 11));
    EXPECT_FALSE(m.collides(-1, 0));
    // Valid layers run from 0 to 31: 17 against 31 collides in the test above, while 32 and -1
    // give false even against layer 0.
    EXPECT_FALSE(m.collides(0, 32));
}

// The project's layer names are in the table before the physics service is made, which looks its
// separated pairs up by those names.
TEST(LayerMatrix, ThePhysicsServiceStartsFromTheProjectsPairs) {
    RuntimeSettings s;
    s.installServices = &installPhysicsServices;
    s.project.layers = {{19, "Shot"}, {20, "Loot"}};
    s.project.separatedLayers = {{"Shot", "Loot"}};
    Runtime rt(s);
    EXPECT_EQ(rt.layers().name(19), "Shot");
    EXPECT_EQ(rt.layers().name(0), "Default") << "the runtime's own names stay";
    const LayerMatrix& m = rt.service<PhysicsWorld>().layerMatrix();
    EXPECT_FALSE(m.collides(19, 20));
    EXPECT_TRUE(m.collides(19, 0));
    EXPECT_TRUE(m.collides(20, 20));
}

class MatrixInWorld : public PhysicsScene {};

TEST_F(MatrixInWorld, ChangingThePairAppliesFromTheNextStep) {
    auto& z = object("Zombie", {0, 0, 0}, 17);
    body(z, true);
    sphere(z, 1.0f, true);
    auto& log = z.addComponent<ContactLog>();
    auto& pickup = object("Pickup", {0.5f, 0, 0}, 20);
    sphere(pickup, 1.0f, true);
    // The sphere centres are 0.5 m apart and the radii add up to 2 m, so the two overlap
    // throughout. Nothing moves in this test; the matrix alone decides between enter and leave.
    world().layerMatrix().set(17, 20, false);
    step(2);
    EXPECT_EQ(log.count("enter:Pickup"), 0);
    world().layerMatrix().set(17, 20, true);
    step();
    EXPECT_EQ(log.count("enter:Pickup"), 1);
    world().layerMatrix().set(17, 20, false);
    step();
    EXPECT_EQ(log.count("leave:Pickup"), 1) << "the pair stopped touching";
}

}  // namespace
