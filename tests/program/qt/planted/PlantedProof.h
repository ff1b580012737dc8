#pragma once

// Code that another user plants where the game may load it: once loaded, before anything else
// of it runs, it leaves a file named after it (PLANTED_NAME) in the folder that
// KIVO_PLANTED_PROOF names, the proof that it ran as the player.
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

struct PlantedProof {
    PlantedProof() {
        if (const char* folder = std::getenv("KIVO_PLANTED_PROOF")) {
            std::ofstream(std::string(folder) + "/" PLANTED_NAME) << "ran\n";
        }
    }
};

const PlantedProof proof;

}  // namespace
