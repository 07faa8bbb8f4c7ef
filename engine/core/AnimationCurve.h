#pragma once
// AnimationCurve: a function of time given by keyframes with tangents, evaluated with cubic Hermite segments
// (the curves an animator draws). Before the first key and after the last the curve holds the end values.

#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    /// Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// Smooth start and stop from (t0, v0) to (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys; }
    void AddKey(const Keyframe& key);
    bool Empty() const { return keys.empty(); }

private:
    std::vector<Keyframe> keys; // sorted by time
};

} // namespace Engine
