#pragma once
// Named groups with volumes 0..1 and named snapshots of those volumes. A group's
// output volume is its own volume times its parent's, up to "Master".
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer {
public:
    static constexpr std::string_view kMasterGroup = "Master";

    AudioMixer();

    // False (with a logged error) when the name is taken or the parent is unknown.
    bool AddGroup(std::string_view name, std::string_view parent = kMasterGroup);
    bool HasGroup(std::string_view name) const;

    // Groups left out of a snapshot keep whatever volume they have when it is applied.
    // False (with a logged error) when a group is unknown; volumes are clamped to 0..1.
    bool AddSnapshot(std::string_view name, const std::map<std::string, float>& group_volumes);
    bool HasSnapshot(std::string_view name) const;

    // Moves every group named by the snapshot from its current volume to the snapshot's,
    // linearly over `seconds` (0 or less: at once). False for an unknown snapshot.
    bool TransitionTo(std::string_view snapshot, float seconds);
    bool IsTransitioning() const { return transition_.remaining > 0.0f; }
    // The snapshot last transitioned to; empty before the first.
    const std::string& CurrentSnapshot() const { return current_snapshot_; }

    // The group's own volume; 0 for an unknown group.
    float GroupVolume(std::string_view name) const;
    // The group's volume times its parents'; 0 for an unknown group.
    float OutputVolume(std::string_view name) const;
    // Groups are never removed, so an index stays valid for the mixer's life; -1 when unknown.
    int GroupIndex(std::string_view name) const;
    float OutputVolume(int group_index) const;
    std::string GroupName(int group_index) const;  // empty when unknown
    // Sets the group's own volume at once (clamped to 0..1); false for an unknown group.
    bool SetGroupVolume(std::string_view name, float volume);

    void Update(float unscaled_dt);

private:
    struct Group {
        std::string name;
        int parent = -1;
        float volume = 1.0f;
    };
    struct Target {
        int group;
        float from;
        float to;
    };
    struct Transition {
        std::vector<Target> targets;
        float duration = 0.0f;
        float remaining = 0.0f;
    };

    void ApplyTransition(float progress);

    std::vector<Group> groups_;
    std::map<std::string, std::map<int, float>, std::less<>> snapshots_;
    Transition transition_;
    std::string current_snapshot_;
};

}  // namespace engine
