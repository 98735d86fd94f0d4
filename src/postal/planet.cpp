// (being written)
#include "postal/planet.h"
void EncodePlanet(const char*, std::span<char> result) { result[0] = '\0'; }
