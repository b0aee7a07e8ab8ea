/*
 * Runs an encounter: the enemy takes damage, and a countdown keeps two times, the true one and the
 * shown one that trails it. Defeat and running away both stop the countdown before they dispatch
 * their event, so it is over by the time listeners act.
 */
#include "models/enemy.hpp"

#include "platform/core/random.hpp"

namespace morvane {

namespace {

constexpr Milliseconds MutekiTime = 500;
constexpr Milliseconds CountDownStep = 100;
// The time shown catches up on one step in this many, so the hero's bar drops as if by blows.
constexpr int StepsPerBlow = 10;

} // namespace

Enemy::Enemy(double hp, EnemyType type, double lights, const ModelServices& services)
    : type(type), maxHp(hp), lights(lights), appearedAt(services.clock.now()), hp(hp), services_(services) {}

bool Enemy::isMuteki() const {
    return services_.clock.now() < appearedAt + MutekiTime;
}

void Enemy::loseHp(double damage, Motion motion, bool isCritical) {
    // Without this, a listener that drops the last other reference would destroy the enemy while
    // the method still runs.
    const auto self = shared_from_this();
    hp -= damage;
    if (isDefeated())
        stopCountDown();
    dispatchEvent(EnemyLoseHp{damage, motion, isCritical, *this, isDefeated()});
}

void Enemy::startCountDown(Callback onRunAway) {
    bossTimeLeft = fighterHp = bossTimeMax;
    bossCountDownTimer_ = services_.clock.every(
        CountDownStep, [this, onRunAway = std::move(onRunAway)] { countDown(onRunAway); });
    dispatchEvent(BossCountDown{CountDownPhase::Start, bossTimeLeft, bossTimeMax});
}

void Enemy::addTime(double seconds) {
    // Adds to the shown time, not the true one, so the gain also closes the gap: 12 shown, 11.4
    // left and 5 added make both 17. From 28, both stop at 30.
    bossTimeLeft = fighterHp = std::min(fighterHp + seconds, bossTimeMax);
    dispatchEvent(BossCountDown{CountDownPhase::Counting, fighterHp, bossTimeMax, true});
}

void Enemy::countDown(const Callback& onRunAway) {
    const auto self = shared_from_this();
    bossTimeLeft -= CountDownStep / 1000;
    if (bossTimeLeft <= 0) {
        stopCountDown();
        dispatchEvent(EnemyRunAway{*this});
        onRunAway();
    } else if (services_.random.between(1, StepsPerBlow) == 1) {
        fighterHp = bossTimeLeft;
        dispatchEvent(BossCountDown{CountDownPhase::Counting, fighterHp, bossTimeMax});
    }
}

} // namespace morvane
