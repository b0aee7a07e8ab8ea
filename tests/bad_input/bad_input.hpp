#pragma once

#include <stdexcept>
#include <string_view>

namespace morvane::testing {

// The game did something with bad input that no input may make it do, short of crashing: it lost or refused
// its own save, or sent what it should not have.
class Harmed : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The three ways in which bytes from outside reach the game. The fuzzers feed them what they make up, and the
// replay test what the fuzzers found. Each starts afresh, in folders of its own, and throws `Harmed`.

// The first byte picks a saved file, the second the version that the saves claim to be at, and the rest is
// the file. The game migrates and loads it, saves, and must load that save again whole and unchanged.
void loadSavedFile(std::string_view input);

// The game is opened by this URL: once from the command line, as it starts, and once while it runs.
void openLaunchUrl(std::string_view input);

// The first byte picks what asks the server; the rest, cut at each byte 0x1e, is the replies that come in
// turn. A request beyond them is never answered.
void answerRequests(std::string_view input);

} // namespace morvane::testing
