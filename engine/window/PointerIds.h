#pragma once
// PointerIds: which pointer id each finger holds. The mouse, when it is down, holds the primary pointer
// (id 0); the first finger down gets the primary pointer when it is free, further fingers get 1, 2, ...,
// the lowest id free, while they stay down. A finger is any platform's touch identifier.

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Engine {

class PointerIds {
public:
    /// The id of a finger that is down, if it is.
    std::optional<int> Find(long long finger) const {
        const auto it = fingers.find(finger);
        return it == fingers.end() ? std::nullopt : std::optional<int>(it->second);
    }
    /// Gives a finger going down its id (the same one again if it is already down).
    int Press(long long finger, bool mouseDown) {
        if (const auto id = Find(finger))
            return *id;
        int id = 0;
        while ((id == 0 && mouseDown) || Taken(id))
            ++id;
        fingers[finger] = id;
        return id;
    }
    /// Frees a finger's id; nothing when it was not down.
    std::optional<int> Release(long long finger) {
        const auto id = Find(finger);
        fingers.erase(finger);
        return id;
    }
    /// Whether a finger holds the primary pointer (the mouse then waits its turn).
    bool FingerHoldsPrimary() const { return Taken(0); }
    void Clear() { fingers.clear(); }
    /// Lets every finger go at once; returns the ids they held, lowest first.
    std::vector<int> ReleaseAll() {
        std::vector<int> ids;
        for (const auto& finger : fingers)
            ids.push_back(finger.second);
        std::sort(ids.begin(), ids.end());
        fingers.clear();
        return ids;
    }

private:
    bool Taken(int id) const {
        return std::any_of(fingers.begin(), fingers.end(), [id](const auto& f) { return f.second == id; });
    }
    std::unordered_map<long long, int> fingers;
};

} // namespace Engine
