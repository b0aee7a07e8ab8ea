#pragma once

#include "platform/display/node.hpp"

#include <map>

namespace morvane {

// Routes the player's fingers, wheel and keys to the nodes that listen.
class Input {
public:
    Input(Node& root, const GameClock& clock) : root_(root), clock_(clock) {}

    // From the window, or the playtest driver.
    void touch(int id, TouchPhase phase, Point point);
    void cancelTouches();
    void wheel(Point point, float distance);
    void press(Key key);
    void type(std::string_view text);

    // The node that a touch beginning there now would be offered to first, of those that listen for touches
    // or taps or swallow them; null if none would hear it.
    const Node* findTarget(Point point) const;

    // While it is off, a finger that comes down beside another is ignored.
    void setMultitouch(bool isOn) { isMultitouch_ = isOn; }

    // From now on the touch goes to this node alone, wherever it moves.
    void setFocus(int id, Node& node);
    void releaseFocus(int id);
    // Takes the focus from whichever node had the touch, which is told that it was cancelled. No tap follows.
    void steal(int id, Node& node);

    // The newest listener is asked first, and swallows the key by returning true.
    Handle onKey(std::function<bool(Key)> listener);
    Handle onText(std::function<void(std::string_view)> listener) {
        return text_.connect(std::move(listener));
    }

private:
    using Hits = std::vector<Ref<Node>>;

    struct Finger {
        Touch last;
        std::optional<Ref<Node>> holder; // the node that swallowed its beginning
        std::optional<Ref<Node>> focus;
        Hits watchers;
        bool canTap = true;
    };

    struct KeyListener : Job {
        std::function<bool(Key)> call;
    };

    Hits hitsAt(Point point) const;
    void begin(const Touch& touch);
    void follow(const std::shared_ptr<Finger>& finger, const Touch& touch);
    static void notifyWatchers(const Finger& finger, const Touch& touch);
    static bool deliver(Node& node, const Touch& touch);
    static Node* deliver(const Hits& hits, const Touch& touch);
    static Hits reachable(const Hits& hits, const Node* swallower);
    static void tap(const Finger& finger, const Hits& hits, const Node* swallower);

    Node& root_;
    const GameClock& clock_;
    bool isMultitouch_ = true;
    std::map<int, std::shared_ptr<Finger>> fingers_;
    std::vector<std::shared_ptr<KeyListener>> keyListeners_;
    Signal<std::string_view> text_;
};

} // namespace morvane
