// (being written)
#include "postal/rm4scc.h"
void EncodeRM4SCC(const char*, std::span<char> result) { result[0] = '\0'; }
void EncodeKIX(const char*, std::span<char> result) { result[0] = '\0'; }
