// A sound module of another user's: a shared object with no entry point.
#define PLANTED_NAME "module"
#include "PlantedProof.h"
