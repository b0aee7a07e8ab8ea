#pragma once

#include "platform/display/geometry.hpp"

#include <stdexcept>
#include <string>

namespace morvane {

// A command that cannot be carried out. It is answered with an error, and the game goes on.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A command line, read from left to right. What is missing or malformed throws `CommandError`.
class Arguments {
public:
    explicit Arguments(std::string_view line);

    // Empty at the end of the line.
    std::string_view word();
    double number(double lowest, double highest);
    Point point();
    // The rest of the line, which may hold spaces.
    std::string text();
    // A command calls this before it acts, so that a wrong line changes nothing.
    void finish();

private:
    std::string_view rest_;
};

} // namespace morvane
