#pragma once
// The nicknames the opponent search gives its bots.

#include <string>
#include <vector>

class PseudoGenerator {
public:
    PseudoGenerator() = delete;

    // 76 nicknames, in a fixed order.
    static const std::vector<std::string> Pseudos;

    // One entry drawn with the shared generator, every entry equally likely; repeats allowed.
    static const std::string& GetPseudo();
};
