#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

TEST(LayerMatrix, DefaultsKeepTheGameRules) {
    LayerTable layers;
    const LayerMatrix m = LayerMatrix::defaults(layers);
    struct Pair {
        const char* a;
        const char* b;
        bool collides;
    };
    const Pair pairs[] = {
        {"ZombieSensor", "PlayerAwareness", true},  {"ZombieSensor", "AwarenessTrigger", true},
        {"Zombie", "Arrival", true},                 {"Zombie", "Destination", true},
        {"Zombie", "Food", true},                    {"ZombieSensor", "Arrival", false},
        {"ZombieSensor", "Destination", false},      {"ZombieSensor", "Food", false},
        {"ShooterAISensor", "PlayerAwareness", true}, {"ShooterAISensor", "AwarenessTrigger", true},
        {"ShooterAISensor", "Player", true},         {"ShooterAISensor", "Arrival", false},
        {"ShooterAISensor", "Destination", false},   {"ShooterAI", "Arrival", true},
        {"Player", "Pickup", true},                  {"Player", "Default", true},
        {"Projectile", "Arrival", false},            {"Projectile", "ZombieSensor", false},
        {"Projectile", "PlayerAwareness", false},    {"Projectile", "AwarenessTrigger", false},
        {"Projectile", "ShooterAISensor", false},    {"Projectile", "Zombie", true},
        {"Projectile", "Default", true},             {"ZombieSensor", "ZombieSensor", false},
        {"ZombieSensor", "Zombie", false},
    };
    for (const Pair& p : pairs) {
        const int a = layers.number(p.a), b = layers.number(p.b);
        ASSERT_GE(a, 0) << p.a;
        ASSERT_GE(b, 0) << p.b;
        EXPECT_EQ(m.collides(a, b), p.collides) << p.a << " / " << p.b;
        EXPECT_EQ(m.collides(b, a), p.collides) << "symmetric: " << p.b << " / " << p.a;
    }
}

TEST(LayerMatrix, RenamedLayersKeepTheirRulesAndOutOfRangeNeverCollides) {
    LayerTable layers;
    layers.setName(12, "");
    layers.setName(25, "ZombieSensor");
    const LayerMatrix m = LayerMatrix::defaults(layers);
    EXPECT_FALSE(m.collides(25, 11));
    EXPECT_TRUE(m.collides(12, 11));
    EXPECT_FALSE(m.collides(-1, 0));
    EXPECT_FALSE(m.collides(0, 32));
}

class MatrixInWorld : public PhysicsScene {};

TEST_F(MatrixInWorld, ChangingThePairAppliesFromTheNextStep) {
    auto& z = object("Zombie", {0, 0, 0}, 17);
    body(z, true);
    sphere(z, 1.0f, true);
    auto& log = z.addComponent<ContactLog>();
    auto& pickup = object("Pickup", {0.5f, 0, 0}, 20);
    sphere(pickup, 1.0f, true);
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
