#pragma once

#include "platform/core/json.hpp"

#include <initializer_list>
#include <iosfwd>

namespace morvane {

// The debug print: tab-separated fields behind the caller's file and line, and nothing at all outside debug
// mode.
class Print {
public:
    // Where the call was made; the defaults are filled in at the call.
    struct Caller {
        explicit Caller(const char* path = __builtin_FILE(), int number = __builtin_LINE())
            : file(path), line(number) {}
        std::string_view file;
        int line;
    };

    explicit Print(bool isDebug = false);
    Print(bool isDebug, std::ostream& output) : isDebug_(isDebug), output_(output) {}

    void operator()(std::string_view text, Caller caller = Caller()) const;
    void fields(std::initializer_list<std::string_view> texts, Caller caller = Caller()) const;
    void dump(const Json& table, Caller caller = Caller()) const;

private:
    bool isDebug_;
    std::ostream& output_;
};

} // namespace morvane
