/*
 * Places the unlocked generals on the field and plays their attacks and ground effects. `appear`
 * looks the name up in the skeleton table and files the figure in `unlockedBushos_`, where the
 * other methods find it. The figures and effects are children of this group; the map only refers
 * to them, so both must be emptied together.
 */
#include "views/battlefield/busho.hpp"

#include "libraries/display/emitter.hpp"
#include "libraries/spine/spine_helper.hpp"
#include "views/battlefield/busho_skeletons.hpp"

namespace morvane {

void BushoView::appear(std::string_view name) {
    const BushoSkeleton* row = findBushoSkeleton(name);
    // Unknown names and generals already on the field are passed over, so repeated calls add no
    // second figure.
    if (!row || unlockedBushos_.contains(name))
        return;
    SkeletonObject& figure = loadSkeleton(*this, {.family = row->skeleton,
                                                  .position = row->place,
                                                  .scale = row->scale,
                                                  .animation = row->animation,
                                                  .skin = row->skin});
    figure.startAnimation();
    if (row->place.x < 0)
        figure.xScale = -1;
    // Behind those who stand nearer, whoever came first.
    const auto isFurther = [row](const auto& other) { return other.second.row.place.y <= row->place.y; };
    // A smaller y is further away. With generals at -240 and -90, one at -160 counts one further
    // and is inserted at index 1, between them.
    insert(figure, static_cast<std::size_t>(std::ranges::count_if(unlockedBushos_, isFurther)));
    // The key is the table's own string, because the map keeps only a view and the caller's text
    // may not last.
    unlockedBushos_.emplace(row->name, Actor{*row, figure, {}, {}});
}

void BushoView::disappearAll() {
    unlockedBushos_.clear();
    removeChildren();
}

void BushoView::attack(std::string_view name) {
    // Plays the general's animation once, without looping.
    if (const auto found = unlockedBushos_.find(name); found != unlockedBushos_.end())
        found->second.figure.state().setAnimation(found->second.row.animation, false);
}

void BushoView::showLevelUpEffect(std::string_view name) {
    if (const auto found = unlockedBushos_.find(name);
        found != unlockedBushos_.end() && !found->second.footLight)
        addFootLight(found->second.row.place).tween(500).delay(1000).alpha(0).thenRemove();
}

void BushoView::showGoureiEffect() {
    // Without this a second call would overwrite the references and leave the earlier effects on
    // the field.
    removeGoureiEffect();
    // All the particles and then all the lights, so that each sort is drawn in one batch.
    for (auto& [name, actor] : unlockedBushos_)
        actor.goureiEffect = newEmitterFromJsonFile(*this, "gourei.json").at(actor.row.place - Point{0, 10});
    for (auto& [name, actor] : unlockedBushos_)
        actor.footLight = addFootLight(actor.row.place);
}

void BushoView::removeGoureiEffect() {
    for (const auto& [name, actor] : unlockedBushos_) {
        actor.goureiEffect.remove();
        actor.footLight.remove();
    }
}

Node& BushoView::addFootLight(Point place) {
    SkeletonObject& light = loadSkeleton(
        *this,
        {.family = "light", .position = place, .scale = 0.25F, .animation = "light", .isLooping = true});
    light.startAnimation();
    return light.faded(0.5F);
}

} // namespace morvane
