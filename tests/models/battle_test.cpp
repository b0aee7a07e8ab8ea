/*
 * Plays the battle model through a fighter, its stage and the current enemy, on a clock that the
 * tests move by hand and with dice whose draws can be set beforehand, so that times and chances
 * come out exactly. A test usually puts the fighter in some state, subscribes with watch() or
 * trace(), then taps or advances the clock and compares the events and fields. The list from
 * watch() is held by reference and grows as events arrive, so it is taken before the action. The
 * last test runs the tutorial's own fighter beside the real one and checks that it writes nothing
 * to disk.
 */
#include "model_test.hpp"

#include "models/tutorial_fighter.hpp"

namespace morvane::testing {

namespace {

using Stages = ModelTest;

TEST_F(Stages, StrengthAndLightsFollowFromTheNumber) {
    const auto figures = [&](int id) {
        // The stage is made with no fighter behind it, so the figures can depend on the number
        // alone.
        const BattleStage made(id, nullptr, services());
        return std::array{made.zakoHp, made.bossHp, made.zakoLights, made.bossLights, made.getLightsForAd()};
    };
    EXPECT_THAT(figures(1), ElementsAre(25, 49, 1, 1, 6));
    EXPECT_THAT(figures(5), ElementsAre(91, 729, 1, 3, 22));
    EXPECT_THAT(figures(10), ElementsAre(472, 3788, 4, 12, 114));
    // From stage 115 to 116 hit points grow by a factor of 1.13. The comparison allows the last
    // few bits to differ, as the two sides may be rounded in a different order.
    EXPECT_DOUBLE_EQ(figures(116)[0], figures(115)[0] * 1.13);
}

TEST_F(Stages, ElevenEncountersLeadToTheNextStage) {
    using enum EnemyType;
    std::vector<EnemyType> types;
    // The loop stops before the last enemy is recorded, so ten types are listed and the eleventh
    // encounter is the boss. Each of the ten adds 10 to the rate, which makes the 100 below.
    while (!stage().isLastEnemy()) {
        types.push_back(enemy().type);
        fell();
    }
    EXPECT_THAT(types, ElementsAre(Zako, Zako, Zako, BossS, Zako, Zako, Zako, BossS, Zako, Zako));
    EXPECT_EQ(stage().overwhelmRate, 100);

    trace<FighterFindLights, FighterGoToNewStage>(*fighter);
    // The new stage does not exist until this event carries it, so its own events can be traced
    // only from inside the listener. The order expected below shows that the first enemy is
    // created after the event has gone out.
    scope += fighter->addEventListener<FighterGoToNewStage>(
        [&](const FighterGoToNewStage& event) { trace<StageCreateNextEnemy>(event.stage); });
    // A new boss ignores hits for its first 500 milliseconds, so without this wait the blow would
    // not count.
    clock.advance(500);
    fell();
    EXPECT_THAT(traced,
                ElementsAre("fighter-find-lights", "fighter-go-to-new-stage", "stage-create-next-enemy"));
    EXPECT_EQ(stage().id, 2);
    // Eight Zako and two BossS make the ten: a BossS counts as a Zako here, and only the eleventh
    // enemy counts as a boss.
    EXPECT_EQ(fighter->totalKillZako, 10);
    EXPECT_EQ(fighter->totalKillBoss, 1);
}

TEST_F(Stages, ANewEnemyIgnoresGeneralsAndANewBossIgnoresTapsToo) {
    firstBusho().level = 1;
    const auto& hits = watch<EnemyLoseHp>(enemy());
    firstBusho().attack(stage(), 1, 0);
    EXPECT_THAT(hits, IsEmpty());
    // The enemy is as new as it was for the general's attack, but a tap lands at once. The hit
    // reports the 25 hit points that were left and not the 1000 asked for.
    fighter->damageCurrentEnemy(1000, Motion::Left, false);
    ASSERT_THAT(hits, SizeIs(1));
    EXPECT_EQ(hits[0].damage, 25);
    EXPECT_EQ(stage().overwhelmRate, 10);

    while (!stage().isLastEnemy())
        fell();
    // One millisecond short of the boss's 500, the tap is counted but does no damage. The next
    // tap, at exactly 500, takes one hit point.
    clock.advance(499);
    fighter->slash();
    EXPECT_EQ(enemy().hp, 49);
    EXPECT_EQ(fighter->tapCount, 1);
    clock.advance(1);
    fighter->slash();
    EXPECT_EQ(enemy().hp, 48);
}

TEST_F(Stages, ABossRunsAwayAfterThirtySecondsAndCanBeCalledBack) {
    reachBoss();
    const auto& escapes = watch<EnemyRunAway>(enemy());
    // The limit is held to a tenth of a second: the boss is still there 29,400 milliseconds after
    // reachBoss(), and gone at 29,500.
    clock.advance(29'400);
    EXPECT_THAT(escapes, IsEmpty());
    clock.advance(100);
    EXPECT_THAT(escapes, SizeIs(1));
    EXPECT_EQ(enemy().type, EnemyType::Zako);

    // The boss was the eleventh encounter and the Zako that followed its escape the twelfth. These
    // three calls together may add just one more, so calling the boss back twice does not bring
    // two.
    stage().quitBossBattleAndCreateNextEnemy();
    stage().recreateBoss();
    stage().recreateBoss();
    EXPECT_EQ(stage().encounteredEnemies, 13);
    EXPECT_EQ(enemy().bossTimeLeft, 30);
}

TEST_F(Stages, AReplacedBossStopsCountingEvenIfAViewStillHoldsIt) {
    // These are four ways for a boss to leave the field without dying. Each must end its
    // countdown.
    const Callback replacements[] = {[&] { stage().quitBossBattleAndCreateNextEnemy(); },
                                     [&] { fighter->joinOcho(Ocho::Go); }, [&] { fighter->goToNextStage(); },
                                     [&] { fighter->tensei(); }};
    for (const Callback& replace : replacements) {
        jumpToStage(1);
        reachBoss();
        // Holding the stage and the boss keeps both alive after the replacement, as a view would.
        // The countdown therefore has to be stopped explicitly and cannot rely on their
        // destruction.
        const auto heldStage = fighter->stage;
        const auto heldBoss = heldStage->enemy;
        const auto& escapes = watch<EnemyRunAway>(*heldBoss);
        replace();
        // This is longer than the thirty seconds of a boss, so a countdown still running would
        // have announced an escape.
        clock.advance(31'000);
        EXPECT_THAT(escapes, IsEmpty());
    }
}

TEST_F(Stages, AListenerMayReplaceTheStageInTheMiddleOfAHit) {
    // The listener runs while the old stage is still working through the hit. What remains of that
    // work must not reach the new stage, which has to start with its first enemy and no damage.
    scope += enemy().addEventListener<EnemyLoseHp>([&] { fighter->goToNextStage(); });
    fell();
    EXPECT_EQ(stage().id, 2);
    EXPECT_EQ(stage().encounteredEnemies, 1);
    EXPECT_EQ(stage().totalDamage, 0);
}

TEST_F(Stages, ABattlefieldWaitsForItsStoryAndOpensOnce) {
    fighter->joinOcho(Ocho::Gi);
    // The result is dereferenced unchecked, so the list must contain a battlefield that is the
    // last of its Ocho.
    const Ikusaba& last = *std::ranges::find_if(fighter->ikusabas.findAll(), &Ikusaba::isLastOfOcho);
    trace<FighterOpenLastIkusaba, FighterKilledBossInIkusaba, FighterObtainEquipment>(*fighter);
    for (int time = 0; time < 2; ++time) {
        jumpToStage(last.stageId);
        reachBoss();
        fell();
        // The boss has already fallen. A further tap must neither move the fighter on nor count as
        // a second kill.
        fighter->slash();
        EXPECT_EQ(stage().id, last.stageId);
    }
    // The opening is announced on the first victory alone, the kill on both. No equipment event
    // arrives in either round.
    EXPECT_THAT(traced, ElementsAre("fighter-open-last-ikusaba", "fighter-killed-boss-in-ikusaba",
                                    "fighter-killed-boss-in-ikusaba"));
    EXPECT_THAT(fighter->openIkusabaIds, ElementsAre(last.ikusabaId));
    EXPECT_EQ(fighter->totalClearIkusaba, 2);
    // Bosses of a battlefield go into totalClearIkusaba and are left out of totalKillBoss.
    EXPECT_EQ(fighter->totalKillBoss, 0);
}

TEST_F(Stages, DropsTakeEveryFactorAndAreOnlyAnnounced) {
    fighter->zakoLightMagnification = 1.5;
    fighter->jingiProps.allLights = 3;
    fighter->tenTimesLightRate = 5;
    wear(EquipmentKey::AllLight, Rarity::Legendary, 1);
    const auto& finds = watch<FighterFindLights>(*fighter);
    // With a rate of 5, a draw of 6 misses the tenfold drop and a draw of 5 still gets it. The
    // plain drop is 1 light x 1.5 x 3 x 2 from the equipment, which is 9, and the lucky one is 90.
    dice.draws = {6, 5};
    fell();
    fell();
    EXPECT_EQ(finds.at(0).lights, 9);
    EXPECT_EQ(finds.at(1).lights, 90);
    EXPECT_TRUE(finds.at(1).isTenTimes);
    // The event carries the amount, and felling the enemy does not itself pay it out.
    EXPECT_EQ(fighter->lights, 0);
}

TEST_F(Stages, BanterNeedsEveryGeneralOfItsCombination) {
    const TalkSelector& selector = fighter->talkSelector;
    EXPECT_EQ(selector.selectTalkLines({}, dice), nullptr);
    Random random;
    for (Busho& busho : fighter->bushos) {
        for (int draw = 0; draw < 5; ++draw) {
            // Each general is offered alone. If a combination that needs a second general were
            // chosen, some line would carry another name. The choice is random, so it is tried
            // five times per general.
            if (const auto* lines = selector.selectTalkLines({&busho}, random)) {
                EXPECT_THAT(*lines, ::testing::Each(::testing::Field(&TalkLine::name, busho.name)));
            }
        }
        // By the end of the loop the generals all have a level, so the fallen boss below finds
        // someone to talk.
        busho.level = 1;
    }
    const auto& talks = watch<FighterHearTalk>(*fighter);
    reachBoss();
    fell();
    EXPECT_THAT(talks, SizeIs(1));
}

using Attack = ModelTest;

TEST_F(Attack, TapDamageMultipliesItsFactors) {
    EXPECT_EQ(fighter->calcSlashDamage(), 1);
    fighter->level = 100;
    const double plain = std::pow(100, 1.3) * 32;
    EXPECT_EQ(fighter->calcSlashDamage(), plain);
    // The second argument asks for the damage at another level, without changing the fighter's
    // own.
    EXPECT_EQ(fighter->calcSlashDamage(false, 110), std::pow(110, 1.3) * 32);

    fighter->criticalDamageMagnification = 5;
    fighter->jingiProps.damage = 7;
    wear(EquipmentKey::CriticalDamage, Rarity::Legendary, 1);
    wear(EquipmentKey::FighterDamage, Rarity::Common, 20);
    // The plain hit is multiplied by 7 and by 11 from the FighterDamage equipment. The critical
    // factors, 5 and 3 from the equipment, enter only when a critical hit is asked for.
    EXPECT_DOUBLE_EQ(fighter->calcSlashDamage(), plain * 7 * 11);
    EXPECT_DOUBLE_EQ(fighter->calcSlashDamage(true), plain * 7 * 11 * 5 * 3);
}

TEST_F(Attack, TheCriticalChanceIsInHundredthsOfAPercent) {
    fighter->criticalRate = 5;
    const auto& hits = watch<EnemyLoseHp>(enemy());
    // Each tap draws its motion first and its chance second. A rate of 5 percent is 500
    // hundredths, so 500 is still critical and 501 is not.
    dice.draws = {3, 500, 1, 501};
    fighter->slash();
    fighter->slash();
    EXPECT_TRUE(hits.at(0).isCritical);
    EXPECT_EQ(hits.at(0).motion, Motion::UpperLeft);
    EXPECT_FALSE(hits.at(1).isCritical);
}

TEST_F(Attack, AGeneralStrikesOnceASecondInItsOwnStepHoweverOftenTheLoopIsStarted) {
    firstBusho().level = 1;
    const auto& strikes = watch<BushoAttack>(firstBusho());
    fighter->startBushosAutoAttack();
    // A general's first strike is delayed by the last digit of its id in tenths of a second. With
    // an id ending in 2, nothing happens in the first 200 milliseconds and the strike comes by
    // 300.
    clock.advance(firstBusho().id % 10 * 100);
    EXPECT_THAT(strikes, IsEmpty());
    // Starting the loop again must neither reset the general's step nor add a second loop. Either
    // would change the count of one strike now and four in the end.
    fighter->startBushosAutoAttack();
    clock.advance(100);
    EXPECT_THAT(strikes, SizeIs(1));
    clock.advance(3000);
    fighter->stopBushosAutoAttack();
    clock.advance(3000);
    EXPECT_THAT(strikes, SizeIs(4));
}

TEST_F(Attack, TheReportAddsTheTapsSinceTheLastOneToTheGenerals) {
    firstBusho().level = 1;
    const auto& reports = watch<FighterDpsUpdated>(*fighter);
    fighter->startCalculateDps();
    fighter->slash();
    fighter->slash();
    clock.run(1000);
    EXPECT_THAT(reports, IsEmpty());
    clock.run(1100);
    ASSERT_THAT(reports, SizeIs(2));
    // The generals did 3 and the two taps 1 each, which makes 5. The taps are used up by that
    // report, so the second one is back to 3.
    EXPECT_EQ(reports[0].bushoDamage, 3);
    EXPECT_EQ(reports[0].sumDamage, 5);
    EXPECT_EQ(reports[1].sumDamage, 3);
}

using KillerTechs = ModelTest;
using enum KillerTechId;

TEST_F(KillerTechs, LearningNeedsTheLevelAndGivesMpOnlyOnce) {
    // With this many lights, the level is the only thing that can hold the learning back.
    fighter->lights = 1e9;
    fighter->level = 99;
    EXPECT_FALSE(fighter->unlockableKillerTechExists());
    fighter->level = 100;
    const double mpMax = fighter->mpMax;
    EXPECT_NEAR(tech(Chikara).getLevelUpCost(), 4897.79, 0.01);
    fighter->levelUpKillerTech(tech(Chikara));
    fighter->levelUpKillerTech(tech(Chikara));
    EXPECT_EQ(tech(Chikara).level, 2);
    // Two level-ups add the 35 only once, and the current MP rises together with the maximum.
    EXPECT_EQ(fighter->mpMax, mpMax + 35);
    EXPECT_EQ(fighter->mp, mpMax + 35);
}

TEST_F(KillerTechs, AUseCostsMpRunsItsTimeAndRecovers) {
    KillerTech& moukou = tech(Moukou);
    moukou.level = 1;
    fighter->mp = moukou.getCostMp() - 1;
    fighter->useKillerTech(Moukou);
    EXPECT_EQ(fighter->killerTechCount, 0);

    fighter->mp = fighter->mpMax = 100;
    const auto& steps = watch<KillerTechUsing>(moukou);
    fighter->useKillerTech(Moukou);
    // The second use falls within the first one's effect and must cost nothing, as the single
    // deduction below shows.
    fighter->useKillerTech(Moukou);
    EXPECT_EQ(fighter->mp, 100 - moukou.getCostMp());
    EXPECT_EQ(fighter->calcSlashDamage(), moukou.getEffectValue());
    EXPECT_EQ(logged.events.back(), "useKillerTech id=2 stage=1 tensei=0");

    // A pause stops the effect's time, so this minute takes nothing from it. The effect then sends
    // one event each tenth of a second, ten for each second of its duration.
    fighter->pauseKillerTechs();
    clock.advance(60'000);
    fighter->resumeKillerTechs();
    clock.advance(moukou.effectDuration * 1000);
    EXPECT_EQ(steps.size(), moukou.effectDuration * 10);
    EXPECT_EQ(fighter->calcSlashDamage(), 1);

    // The pause holds only the effect and not the recovery, which ends on time although nothing
    // resumes it.
    fighter->pauseKillerTechs();
    clock.advance(moukou.recoverDuration * 1000 - 100);
    EXPECT_EQ(moukou.phase, KillerTechPhase::Recovering);
    clock.advance(100);
    EXPECT_TRUE(moukou.canUse());
}

TEST_F(KillerTechs, AFreeUseExtendsAnEffectAndCutsARecoveryShort) {
    KillerTech& gourei = tech(Gourei);
    trace<KillerTechUsed, KillerTechExtended>(gourei);
    fighter->useKillerTech(Gourei, true);
    fighter->useKillerTech(Gourei, true);
    EXPECT_THAT(traced, ElementsAre("killer-tech-used", "killer-tech-extended"));
    // The second use added a whole duration to the first, so the effect still holds a tenth of a
    // second before twice its length.
    clock.advance(2 * gourei.effectDuration * 1000 - 100);
    EXPECT_EQ(firstBusho().magnificationByKillerTech, gourei.getEffectValue());
    clock.advance(1000);
    EXPECT_EQ(firstBusho().magnificationByKillerTech, 1);
    fighter->useKillerTech(Gourei, true);
    EXPECT_EQ(gourei.phase, KillerTechPhase::Used);
    // The free use came during the recovery. Its timer has to be dropped when the new effect
    // starts, or two would be running.
    EXPECT_EQ(clock.timerCount(), 1);
}

TEST_F(KillerTechs, StrengthStrikesAtItsEndAndRichesPayForTheEnemyThatIsThen) {
    const auto& strikes = watch<FighterKillerTechChikara>(*fighter);
    fighter->useKillerTech(Chikara, true);
    clock.advance(1000);
    EXPECT_EQ(strikes.at(0).damage, tech(Chikara).getEffectValue());
    EXPECT_EQ(stage().encounteredEnemies, 2);

    jumpToStage(10);
    while (stage().encounteredEnemies < 10)
        fell();
    fighter->level = 100;
    const auto& finds = watch<FighterFindLights>(*fighter);
    fighter->useKillerTech(Tomi, true);
    // The fighter's tap at level 100 does far more than the 472 hit points of stage 10, so it
    // fells the tenth enemy. The technique then pays for the one that has just appeared, the boss.
    fighter->slash();
    EXPECT_EQ(finds.back().source, LightSource::KillerTech);
    EXPECT_EQ(finds.back().lights, stage().bossLights);
}

TEST_F(KillerTechs, HealingNeedsABossAndAddsToTheTimeShown) {
    fighter->useKillerTech(Iyashi, true);
    // Without a boss the use is refused, and the technique is not spent.
    EXPECT_EQ(tech(Iyashi).phase, KillerTechPhase::NotUsed);
    reachBoss();
    clock.advance(19'400);
    dice.draws = {1};
    clock.advance(5100);
    fighter->useKillerTech(Iyashi, true);
    EXPECT_NEAR(enemy().bossTimeLeft, 10 + tech(Iyashi).getEffectValue(), 1e-9);
    enemy().addTime(100);
    // Added time is capped at the thirty seconds that a boss starts with.
    EXPECT_EQ(enemy().bossTimeLeft, 30);
}

using FirstBattle = ModelTest;

TEST_F(FirstBattle, EachStepTakesItsShareOfTheBossAndNothingIsSaved) {
    // A player who has progress, and sees the tutorial again, must still be able to unlock its first general.
    firstBusho().level = 5;
    fighter->save();
    // Saves are written in the background. They must all be on disk before the count is taken, or
    // the real fighter's own save would look like the tutorial's.
    loadsave->flush();
    const int operations = files.operations;

    TutorialFighter pupil(services());
    const auto percentLeft = [&] { return 100 * pupil.enemy->hp / TutorialFighter::BOSS_HP; };
    const auto tap = [&](int times) {
        for (int i = 0; i < times; ++i)
            pupil.slash();
    };
    trace<TutorialFighterUnlockFirstBusho, TutorialFighterLevelUp, TutorialFighterLevelUpKillerTech,
          TutorialFighterUseKillerTech>(pupil);
    // None of this may get ahead of the tutorial's steps: the level-ups announce nothing, the
    // minute costs the boss nothing, and taps beyond the limit are ignored. Only the tapping share
    // of 10 percent is gone.
    pupil.startBushosAutoAttack();
    pupil.levelUpBusho(pupil.bushos[0]);
    pupil.levelUp();
    tap(TutorialFighter::TAP_LIMIT);
    clock.advance(60'000);
    pupil.updateTutorial(TutorialFlow::BushoUnlock);
    tap(3);
    EXPECT_NEAR(percentLeft(), 90, 1e-6);
    EXPECT_THAT(traced, IsEmpty());

    pupil.levelUpBusho(pupil.bushos[0]);
    pupil.updateTutorial(TutorialFlow::OneBushoAttack);
    clock.advance(20'000);
    // The later shares depend on when strikes fall, so the bounds are loose: one general leaves
    // about 79 percent, all of them about 50, and the fighter's thirty taps about 19.
    EXPECT_NEAR(percentLeft(), 79, 1.01);
    pupil.updateTutorial(TutorialFlow::AllBushoUnlock);
    pupil.levelUpAllBusho();
    clock.advance(20'000);
    EXPECT_NEAR(percentLeft(), 50, 0.21);

    pupil.updateTutorial(TutorialFlow::LevelUpFighter);
    pupil.levelUp();
    tap(30);
    EXPECT_NEAR(percentLeft(), 19, 1.01);
    pupil.levelUpKillerTech(pupil.killerTechs[0]);
    pupil.updateTutorial(TutorialFlow::KillerTech);
    pupil.useKillerTech(Tomi);
    clock.advance(1000);
    EXPECT_TRUE(pupil.enemy->isDefeated());
    EXPECT_THAT(traced, ElementsAre("tutorialFighter-unlock-first-busho", "tutorialFighter-level-up",
                                    "tutorialFighter-levelUpKillerTech", "tutorialFighter-useKillerTech"));
    loadsave->flush();
    EXPECT_EQ(files.operations, operations);
}

} // namespace

} // namespace morvane::testing
