#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"
#include "platform/physics/SimulationLink.h"

namespace Engine {

class Rigidbody;

// A ball-and-socket joint with limits, the joint of a limp limb: it ties the Rigidbody on its own
// object to `connectedBody` at `anchor`, lets the body twist about `axis` between the two twist
// limits and swing away from it within the two swing limits. The pose of both bodies when the
// joint enters the simulation is its rest pose.
//
// Without a connected body the joint ties its body to a fixed point in the world. A connected body
// that is set but gone (destroyed, disabled) leaves the joint out of the simulation until it is
// back. Bodies tied by a joint do not collide with each other.
class CharacterJoint : public ComponentOf<CharacterJoint> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("connectedBody", connectedBody);
        v.Field("anchor", anchor);
        v.Field("axis", axis);
        v.Field("swingAxis", swingAxis);
        v.Field("lowTwistLimit", lowTwistLimit);
        v.Field("highTwistLimit", highTwistLimit);
        v.Field("swing1Limit", swing1Limit);
        v.Field("swing2Limit", swing2Limit);
    }

    CharacterJoint() = default;
    ~CharacterJoint() override;

    Handle<Rigidbody> connectedBody;
    // The pivot in the object's local space (the object's scale applies).
    Vector3 anchor;
    // Twist axis in the object's local space.
    Vector3 axis = Vector3::Right();
    // The axis that swing 1 turns about, in the object's local space; swing 2 turns about the
    // axis square to both.
    Vector3 swingAxis = Vector3::Up();
    // Degrees; twist from -177 to 177 with the low below the high, swings from 0 to 177.
    float lowTwistLimit = -20.0f;
    float highTwistLimit = 70.0f;
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;

    // Call after changing a field of a joint that is already in the simulation: it is rebuilt at
    // the next step, with the poses of that moment as its rest pose.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LeaveSimulation();

    SimulationLink _link;
};

}  // namespace Engine
