#pragma once

#include "views/view.hpp"

namespace morvane {

// These two share the top right corner: the first shows while a stage boss is present, the second while one
// can be called back.

class QuitBossBattleView : public View {
public:
    QuitBossBattleView(Group& parent, const Context& context);
};

class RetryBossView : public View {
public:
    RetryBossView(Group& parent, const Context& context);
};

} // namespace morvane
