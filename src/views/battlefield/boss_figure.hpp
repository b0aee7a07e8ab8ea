#pragma once

#include "models/enemy.hpp"
#include "platform/display/group.hpp"
#include "platform/display/sprite.hpp"

namespace morvane {

struct BossKind;

// One boss from its entrance to its exit: the body, and the back part, dust and dark air that go with it.
class BossFigure : public Group {
public:
    BossFigure(Group& parent, const BossKind& kind, int variant, EnemyType type);

    void flinch();
    // It stays in its fallen pose until it leaves.
    void fall();
    // Fades out and removes itself.
    void leave();

private:
    void addDarkAir();
    void addBackPart(Frame frame);
    void onBodyAnimation(SpritePhase phase);
    void flowDust();
    void dismissEscort();
    Point backPartPosition(int walkFrame) const;

    const BossKind& kind_;
    const bool isLarge_;
    const float scale_;
    Ref<Node> ashes_;
    Ref<Node> veil_;
    Ref<Node> aura_;
    Ref<Image> backPart_;
    Sprite* body_ = nullptr;
    Sprite* dust_ = nullptr;
};

} // namespace morvane
