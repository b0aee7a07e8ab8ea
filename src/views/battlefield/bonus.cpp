/*
 * Flies birds with bonus boxes across the field and lets a touch drop a box. Each carrier shares
 * ownership of its bonus and ends in one of two ways: it fades out unopened, or its box falls, the
 * fighter opens the bonus and the bird fades after that. `fall_` holds the running drop and bars a
 * second one on any bird. The children of the view are carriers and nothing else, and the loops
 * rely on it.
 */
#include "views/battlefield/bonus.hpp"

#include "config/sheets/sheets.hpp"
#include "libraries/display/emitter.hpp"
#include "models/bonus.hpp"
#include "models/fighter.hpp"

namespace morvane {

namespace {

constexpr float FlightHeight = -350;

// Null for what a phoenix carries.
const char* boxFrameOf(BonusType type) {
    switch (type) {
    case BonusType::Phoenix:
    case BonusType::PhoenixLight:
        return nullptr;
    case BonusType::Crystal:
        return "英傑石";
    case BonusType::MpRecover:
        return "MP回復";
    case BonusType::KillerTech:
        return "必殺技";
    default:
        return "光";
    }
}

} // namespace

// A bird with one bonus in its box.
class BonusView::Carrier : public Group {
public:
    // The frame name also picks the bird: with one it is a pigeon, without one a phoenix, which
    // brings its own box and emitter and crosses in 4 seconds instead of 5.
    Carrier(Group& parent, std::shared_ptr<Bonus> bonus) : Group(parent), bonus_(std::move(bonus)) {
        const char* boxFrame = boxFrameOf(bonus_->type);
        if (boxFrame) {
            box_ = &add<Image>(boxes_image_config.frame(display(), boxFrame));
            pegion_image_config.addSprite(*this).scaled(0.8F).play();
        } else {
            newEmitterFromJsonFile(*this, "houou.json").at(0, 30);
            box_ = &newImage(*this, "houou_box.png");
            houou_image_config.addSprite(*this).play();
        }
        box_->at(-10, 30);
        at(W / 2, FlightHeight);
        flyLeg(boxFrame ? 5000 : 4000);
        tween(1000).y(FlightHeight - 20).ease(Ease::ContinuousLoop).forever();
    }

    bool carries(const Bonus& bonus) const { return bonus_.get() == &bonus; }
    bool isTouched() const { return isTouched_; }

    // A box that has been let go is opened whatever happens to its bonus meanwhile.
    void disappear() {
        // A second call during the 200 ms fade must not start another.
        if (!isTouched_ && !fade_.isActive())
            fadeAway();
    }

    Script drop(Fighter& fighter) {
        // Set before the first wait, so that `disappear` leaves this bird alone while its box is
        // falling.
        isTouched_ = true;
        bonus_->cancelDisappearing();
        // Flight and bobbing stop here, so `x` and `y` hold still during the fall and `x` is still
        // right for the origin.
        cancelTweens();
        // The box moves in the bird's own coordinates: with the bird at y -350 it falls to 350,
        // which is 0 on the field.
        co_await box_->tween(600).y(-y).ease(Ease::InQuad);
        bonus_->origin = BonusOrigin{x, 0};
        fighter.openBonus(*bonus_);
        fadeAway();
    }

private:
    // The bird faces left until it is mirrored.
    void flyLeg(Milliseconds time) {
        // At xScale 1 the goal is -W / 2, the left edge. There the bird is mirrored, and -1 makes
        // the next goal W / 2.
        tween(time).x(-xScale * W / 2).ease(Ease::InOutQuad).then([this, time] {
            xScale = -xScale;
            flyLeg(time);
        });
    }

    void fadeAway() { fade_ = tween(200).alpha(0).thenRemove().task(); }

    std::shared_ptr<Bonus> bonus_;
    Image* box_ = nullptr;
    Task fade_;
    bool isTouched_ = false;
};

void BonusView::showNewBonus(std::shared_ptr<Bonus> bonus) {
    Carrier& added = add<Carrier>(std::move(bonus));
    added.onTouch([this, &added](const Touch&) {
        // `fall_` is over once the bird begins to fade, so `isTouched` is what keeps a fading bird
        // from dropping its box twice.
        if (!fall_.isActive() && !added.isTouched())
            fall_ = added.run(added.drop(context.fighter));
        return true;
    });
}

void BonusView::disappearBonus(const Bonus& bonus) {
    // `disappear` starts a fade and removes the carrier later, so the indices hold during the
    // loop.
    for (std::size_t i = 0; i < numChildren(); ++i) {
        if (carrier(i).carries(bonus))
            carrier(i).disappear();
    }
}

void BonusView::clear() {
    for (std::size_t i = 0; i < numChildren(); ++i)
        carrier(i).disappear();
}

BonusView::Carrier& BonusView::carrier(std::size_t index) const {
    // The cast is valid only as long as `showNewBonus` alone adds children, and adds carriers.
    return static_cast<Carrier&>(child(index));
}

} // namespace morvane
