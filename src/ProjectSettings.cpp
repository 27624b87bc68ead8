#include "ProjectSettings.h"

#include <iterator>

#include "platform/input/Input.h"

namespace Corvane {

namespace {

std::vector<platform::LayerName> layers() {
    return {
        {8, "AwarenessTrigger"}, {9, "Destination"},      {10, "Food"},   {11, "Arrival"}, {12, "ZombieSensor"},
        {13, "PlayerAwareness"}, {14, "ShooterAISensor"}, {15, "Weapon"}, {16, "Player"},  {17, "Zombie"},
        {18, "ShooterAI"},       {19, "Projectile"},      {20, "Pickup"},
    };
}

// Trigger contacts decide behaviour, so a pair is off wherever a contact would start the wrong
// thing:
// - a 10 m zombie or combatant sensor sphere would "arrive" at a waypoint, marker or expired
//   sound sphere, or start eating, from far away;
// - a pooled bullet goes back to its pool on the first trigger it meets, so projectiles pass
//   through every volume that is no target: sensors, awareness spheres, arrival and destination
//   triggers, food and pickups (it still meets bodies and level geometry, and trigger volumes on
//   the other layers);
// - sensors with each other (other than the zombie and combatant sensors with the player's
//   awareness sphere) and the zombie sensor with zombie bodies: nothing needs them, and crowds
//   would cost O(n^2) pairs.
std::vector<platform::LayerPair> separatedLayers() {
    std::vector<platform::LayerPair> pairs;
    const char* zombieSensor = "ZombieSensor";
    const char* shooterSensor = "ShooterAISensor";
    for (const char* target : {"Arrival", "Destination", "Food"}) pairs.push_back({zombieSensor, target});
    for (const char* target : {"Arrival", "Destination"}) pairs.push_back({shooterSensor, target});
    for (const char* target : {"Arrival", "ZombieSensor", "PlayerAwareness", "AwarenessTrigger", "ShooterAISensor",
                               "Destination", "Food", "Pickup"})
        pairs.push_back({"Projectile", target});
    pairs.push_back({zombieSensor, zombieSensor});
    pairs.push_back({zombieSensor, shooterSensor});
    pairs.push_back({shooterSensor, shooterSensor});
    pairs.push_back({"PlayerAwareness", "PlayerAwareness"});
    pairs.push_back({"AwarenessTrigger", "AwarenessTrigger"});
    pairs.push_back({zombieSensor, "Zombie"});
    return pairs;
}

// The runtime's movement and mouse axes and jump, then the game's own.
platform::InputConfig input() {
    using platform::KeyCode;
    platform::InputConfig c = platform::InputConfig::defaults();
    // The weapon switch is read both as a button and as an axis.
    c.axes.push_back({"NextWeapon", KeyCode::E, KeyCode::None, KeyCode::None, KeyCode::None});
    c.axes.push_back({"PreviousWeapon", KeyCode::Q, KeyCode::None, KeyCode::None, KeyCode::None});
    const platform::InputButtonConfig buttons[] = {
        {"Ironsight", KeyCode::Mouse1, KeyCode::None}, {"Reload", KeyCode::R, KeyCode::None},
        {"NextWeapon", KeyCode::E, KeyCode::None},     {"PreviousWeapon", KeyCode::Q, KeyCode::None},
        {"Inventory", KeyCode::I, KeyCode::Tab},       {"Interaction", KeyCode::F, KeyCode::None},
        {"Pause", KeyCode::Escape, KeyCode::P},        {"ThrowItem", KeyCode::G, KeyCode::None},
    };
    c.buttons.insert(c.buttons.end(), std::begin(buttons), std::end(buttons));
    return c;
}

}  // namespace

platform::ProjectSettings projectSettings() {
    platform::ProjectSettings s;
    s.layers = layers();
    s.separatedLayers = separatedLayers();
    s.input = std::make_shared<const platform::InputConfig>(input());
    return s;
}

}  // namespace Corvane
