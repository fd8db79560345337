#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// One point of a contact, as seen by the object receiving the callback.
struct ContactPoint {
    glm::vec3 point{0.0f};   // world position, halfway between the two surfaces
    glm::vec3 normal{0.0f};  // unit, from the other collider towards this one
    float separation = 0.0f; // negative while the shapes overlap
};

// What OnCollisionEnter / OnCollisionExit receive. Every pointer is valid for the duration of the
// callback only; keep a Handle to anything needed later.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other collider's body; null for a static collider
    int layer = 0;                     // the other collider's object layer
    // Enter: the contact points of this collider pair (up to four). Exit: empty.
    std::vector<ContactPoint> contacts;
    // Velocity of the other body minus this one, from just before the step in which the contact
    // began (metres per second). Zero on exit.
    glm::vec3 relativeVelocity{0.0f};
    // Total impulse the solver applied to this object in that step (newton-seconds). Zero on exit.
    glm::vec3 impulse{0.0f};
};

}  // namespace engine
