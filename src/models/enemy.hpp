#pragma once

#include "libraries/event_dispatcher.hpp"
#include "models/events.hpp"
#include "models/model_services.hpp"
#include "platform/core/game_clock.hpp"

namespace morvane {

enum class EnemyType { Zako, BossS, BossM, BossL };

// One encounter. It cannot be hurt by generals for its first half second and, as a stage boss, runs away when
// its time is up. Always held by shared pointer, since a listener may replace it in the middle of its own
// event.
class Enemy : public EventDispatcher, public std::enable_shared_from_this<Enemy> {
public:
    static constexpr double bossTimeMax = 30;

    Enemy(double hp, EnemyType type, double lights, const ModelServices& services);

    bool isStageBoss() const { return type == EnemyType::BossM || type == EnemyType::BossL; }
    bool isDefeated() const { return hp <= 0; }
    bool isMuteki() const;
    void loseHp(double damage, Motion motion, bool isCritical);

    void startCountDown(Callback onRunAway);
    void stopCountDown() { bossCountDownTimer_.cancel(); }
    void addTime(double seconds);

    const EnemyType type;
    const double maxHp;
    const double lights;
    const Milliseconds appearedAt;
    double hp;
    double bossTimeLeft = bossTimeMax; // seconds
    double fighterHp = bossTimeMax;    // the time last shown, which trails the true time

private:
    void countDown(const Callback& onRunAway);

    ModelServices services_;
    Handle bossCountDownTimer_;
};

} // namespace morvane
