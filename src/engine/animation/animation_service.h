#pragma once
// Advances every enabled animator and clip player once a frame, in the
// animation phase, each on its own clock (game time or real time).
#include <algorithm>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class Animator;
class Animation;

class AnimationService final : public WorldService {
public:
    explicit AnimationService(World& world) : world_(world) {}

    // The world's animation service; throws std::logic_error when the world has none.
    static AnimationService& Of(World& world);

    void Add(Animator& animator) { animators_.Add(&animator); }
    void Remove(Animator& animator) { animators_.Remove(&animator); }
    void Add(Animation& animation) { animations_.Add(&animation); }
    void Remove(Animation& animation) { animations_.Remove(&animation); }

    void OnAnimate() override;

private:
    // Removal while the list is walked (event handlers may disable components)
    // leaves a hole, swept after the walk; additions wait for the next frame.
    template <class T>
    class Members {
    public:
        void Add(T* item) {
            if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
        }
        void Remove(T* item) {
            auto it = std::find(items_.begin(), items_.end(), item);
            if (it == items_.end()) return;
            if (walking_) *it = nullptr;
            else items_.erase(it);
        }
        template <class F>
        void Walk(F&& visit) {
            walking_ = true;
            const size_t count = items_.size();
            for (size_t i = 0; i < count; ++i)
                if (items_[i] != nullptr) visit(*items_[i]);
            walking_ = false;
            std::erase(items_, nullptr);
        }

    private:
        std::vector<T*> items_;
        bool walking_ = false;
    };

    World& world_;
    Members<Animator> animators_;
    Members<Animation> animations_;
};

}  // namespace engine
