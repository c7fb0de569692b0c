#pragma once
// Tweens for game code, by parameter name:
//   Tween::moveTo(crate, {{"y", 3.0f}, {"time", 0.8f}, {"easetype", "easeOutBounce"},
//                         {"oncomplete", "Landed"}, {"oncompletetarget", level}});
// Parameters: "x" "y" "z", "position" / "scale" / "rotation" (a Vec3 or an object to copy it
// from), "amount" (By tweens; rotations count whole turns), "from" "to" (valueTo), "time",
// "speed" (units or degrees a second, instead of time), "delay", "easetype" (default
// easeOutExpo), "looptype" (none, loop, pingPong), "islocal", "ignoretimescale", "name",
// "onstart" / "onupdate" / "oncomplete" with "...target" and "...params".
// Callbacks are methods called by name on the target object (default: the tweened object);
// a float valueTo passes each value to its "onupdate" method.
// Start and end values are taken when the tween starts, after its delay. A newer
// non-looping tween replaces a running one of the same kind (moveTo and moveTo, say),
// unless its parameters are identical: then the running one is kept.
// Tweens need the TweenModule in the world.
#include <functional>

#include "platform/tween/TweenModule.h"
#include "platform/tween/TweenParams.h"

namespace eng {

class GameObject;

class Tween {
public:
    static TweenId moveTo(GameObject* object, const TweenParams& params);
    static TweenId moveFrom(GameObject* object, const TweenParams& params);
    static TweenId moveBy(GameObject* object, const TweenParams& params);
    static TweenId scaleTo(GameObject* object, const TweenParams& params);
    static TweenId scaleFrom(GameObject* object, const TweenParams& params);
    static TweenId scaleBy(GameObject* object, const TweenParams& params);
    static TweenId rotateTo(GameObject* object, const TweenParams& params);
    static TweenId rotateFrom(GameObject* object, const TweenParams& params);
    static TweenId rotateBy(GameObject* object, const TweenParams& params);
    static TweenId valueTo(GameObject* object, const TweenParams& params,
                           std::function<void(float)> onUpdate = {});
    static TweenId valueTo(GameObject* object, const TweenParams& params, std::function<void(Vec3)> onUpdate);

    // Removes every tween of the object; returns how many.
    static int stop(GameObject* object);
    static int stopByName(GameObject* object, const std::string& name);
    static bool stop(TweenId id);
    static int count(const GameObject* object);

private:
    static TweenId create(const char* label, TweenKind kind, TweenMode mode, GameObject* object,
                          const TweenParams& params, std::function<void(float)> onFloat,
                          std::function<void(Vec3)> onVector);
};

}  // namespace eng
