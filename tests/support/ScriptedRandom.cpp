#include "ScriptedRandom.h"

int ScriptedRandom::Random(int n) {
    int result = 0;
    const auto now = clock_.now();
    if (auto it = planned_.find(now); it != planned_.end() && !it->second.empty()) {
        result = it->second.front();
        it->second.erase(it->second.begin());
    }
    draws_.push_back({now, n, result});
    return result;
}
