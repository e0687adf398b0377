// One call a fake saw: the operation's name and its arguments, numbers and
// texts in the order the operation takes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FakeCall {
    std::string name;
    std::vector<int64_t> numbers;
    std::vector<std::string> texts;
};

inline std::vector<std::string> FakeCallNames(const std::vector<FakeCall>& calls) {
    std::vector<std::string> names;
    names.reserve(calls.size());
    for (const FakeCall& c : calls) names.push_back(c.name);
    return names;
}
