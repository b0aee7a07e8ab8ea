/*
 * Turns finger, wheel and key events into signals on the nodes under the point, taken front to
 * back until one swallows the event. `touch` keeps one record for each finger that is down:
 * `begin` fills in who swallowed the touch and who watches it, and `follow` uses both for the
 * later steps and for the tap at the end. Listeners may remove nodes or cancel fingers in the
 * middle of a delivery, so hits are held as `Ref`s and finger records as shared pointers.
 */
#include "platform/display/input.hpp"

#include "platform/display/group.hpp"

namespace morvane {

void Input::touch(int id, TouchPhase phase, Point point) {
    const auto found = fingers_.find(id);
    if (phase == TouchPhase::Began) {
        // A beginning for an id that is still down first cancels the old touch. That nested call
        // erases the record, so `found` must not be used after it.
        if (found != fingers_.end())
            touch(id, TouchPhase::Cancelled, found->second->last.point);
        if (isMultitouch_ || fingers_.empty())
            begin({id, phase, point, point, clock_.now()});
    } else if (found != fingers_.end()) {
        // A copy of the pointer, since a listener may cancel this finger and erase its record
        // while `follow` still works on it. For the same reason the record is erased by id below,
        // not through `found`.
        const auto finger = found->second;
        follow(finger, {id, phase, point, finger->last.start, clock_.now()});
        if (phase != TouchPhase::Moved)
            fingers_.erase(id);
    }
}

void Input::cancelTouches() {
    // Each round looks up the first finger afresh, because the cancelled touch runs listeners that
    // may change the map.
    while (!fingers_.empty()) {
        const Touch last = fingers_.begin()->second->last;
        touch(last.id, TouchPhase::Cancelled, last.point);
    }
}

void Input::wheel(Point point, float distance) {
    for (const Ref<Node>& node : hitsAt(point)) {
        if (!node)
            continue;
        // `collectHits` lists only nodes that have `listeners_`, so the pointer is set here.
        bool isSwallowed = node->listeners_->swallowsAll;
        node->listeners_->wheel.emit(distance, isSwallowed);
        if (isSwallowed)
            return;
    }
}

void Input::press(Key key) {
    // Walks a copy, because a listener may call `onKey`, which changes the list. One that is
    // cancelled on the way is caught by `isActive` at its turn.
    const auto listeners = keyListeners_;
    for (auto listener = listeners.rbegin(); listener != listeners.rend(); ++listener) {
        if ((*listener)->isActive() && (*listener)->call(key))
            return;
    }
}

void Input::type(std::string_view text) {
    text_.emit(text);
}

const Node* Input::findTarget(Point point) const {
    for (const Ref<Node>& hit : hitsAt(point)) {
        const Node::Listeners& listeners = *hit->listeners_;
        // Nodes that listen only for the wheel or only watch are passed over.
        if (listeners.swallowsAll || !listeners.touch.isEmpty() || !listeners.tap.isEmpty())
            return hit.get();
    }
    return nullptr;
}

void Input::setFocus(int id, Node& node) {
    if (const auto found = fingers_.find(id); found != fingers_.end())
        found->second->focus = node;
}

void Input::releaseFocus(int id) {
    if (const auto found = fingers_.find(id); found != fingers_.end())
        found->second->focus.reset();
}

void Input::steal(int id, Node& node) {
    const auto found = fingers_.find(id);
    if (found == fingers_.end())
        return;
    const auto finger = found->second;
    // `follow` only ever narrows `canTap`, so the tap stays ruled out until the finger is lifted.
    finger->canTap = false;
    if (const auto loser = finger->focus ? finger->focus : finger->holder;
        loser && *loser && loser->get() != &node) {
        Touch cancelled = finger->last;
        cancelled.phase = TouchPhase::Cancelled;
        deliver(**loser, cancelled);
    }
    finger->focus = node;
}

Handle Input::onKey(std::function<bool(Key)> listener) {
    // The list shrinks only here; until then, cancelled listeners stay in it and are skipped by
    // `press`.
    std::erase_if(keyListeners_, [](const auto& kept) { return !kept->isActive(); });
    const auto added = keyListeners_.emplace_back(std::make_shared<KeyListener>());
    added->call = std::move(listener);
    return Handle(added);
}

Input::Hits Input::hitsAt(Point point) const {
    std::vector<Node*> nodes;
    root_.collectHits(point, nodes);
    Hits hits;
    for (Node* node : nodes)
        hits.emplace_back(*node);
    return hits;
}

void Input::begin(const Touch& touch) {
    // The record is in the map before anything is delivered, so a listener can already call
    // `setFocus` or `steal` for this id.
    const auto finger = fingers_[touch.id] = std::make_shared<Finger>();
    finger->last = touch;
    const Hits hits = hitsAt(touch.point);
    Node* swallower = deliver(hits, touch);
    if (swallower)
        finger->holder = *swallower;
    finger->watchers = reachable(hits, swallower);
    notifyWatchers(*finger, touch);
}

void Input::follow(const std::shared_ptr<Finger>& finger, const Touch& touch) {
    finger->last = touch;
    // A finger that strays beyond `TapSlop` loses its tap for good, even if it returns to where it
    // started.
    finger->canTap &= length(touch.point - touch.start) <= TapSlop;
    notifyWatchers(*finger, touch);

    // Taken before anything reacts, so that the tap cannot fall on what this very touch uncovers.
    const bool needsHits = !finger->focus || touch.phase == TouchPhase::Ended;
    const Hits hits = needsHits ? hitsAt(touch.point) : Hits();
    const Node* swallower = nullptr;
    // A focus whose node was removed still counts as set: the touch then reaches no touch
    // listener, instead of falling to whatever lies under the finger.
    if (!finger->focus) {
        swallower = deliver(hits, touch);
    } else if (Node* focus = finger->focus->get()) {
        swallower = focus;
        deliver(*focus, touch);
    }
    if (touch.phase == TouchPhase::Ended && finger->canTap)
        tap(*finger, hits, swallower);
}

void Input::notifyWatchers(const Finger& finger, const Touch& touch) {
    for (const Ref<Node>& watcher : finger.watchers) {
        if (watcher)
            watcher->listeners_->watch.emit(touch);
    }
}

bool Input::deliver(Node& node, const Touch& touch) {
    bool isSwallowed = node.listeners().swallowsAll;
    node.listeners_->touch.emit(touch, isSwallowed);
    return isSwallowed;
}

// The node that swallowed the touch, if any did.
Node* Input::deliver(const Hits& hits, const Touch& touch) {
    for (const Ref<Node>& hit : hits) {
        // The `Ref` is asked again at each turn, as a listener in front may have removed this
        // node.
        if (Node* node = hit.get(); node && deliver(*node, touch))
            return node;
    }
    return nullptr;
}

// The hits in front of the swallower, the swallower itself, and the groups that hold it.
Input::Hits Input::reachable(const Hits& hits, const Node* swallower) {
    if (swallower && swallower->isRemoved())
        return {};
    Hits result;
    bool isBehind = false;
    for (const Ref<Node>& hit : hits) {
        // With hits A, B, C, G, where B swallows and lies in group G, the result is A, B, G: C is
        // behind B and does not hold it. Without a swallower `isBehind` stays false and every
        // living hit is kept.
        if (hit && (!isBehind || (hit.get() != swallower && swallower->isWithin(*hit))))
            result.push_back(hit);
        isBehind |= swallower && hit.get() == swallower;
    }
    return result;
}

void Input::tap(const Finger& finger, const Hits& hits, const Node* swallower) {
    // What came up, or went away, while the finger was down was not what the player aimed at.
    const Node* holder = finger.holder ? finger.holder->get() : nullptr;
    // A finger that came down on a button and ends over a dialog that swallows the touch gives no
    // tap, nor does one whose holder was removed meanwhile.
    if ((finger.holder && !holder) || (swallower && swallower != holder))
        return;
    for (const Ref<Node>& hit : reachable(hits, holder)) {
        const Node::Listeners& listeners = *hit->listeners_;
        if (!listeners.tap.isEmpty() || listeners.swallowsAll) {
            listeners.tap.emit();
            return;
        }
    }
}

} // namespace morvane
