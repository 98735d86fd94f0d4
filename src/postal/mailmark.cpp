// (being written)
#include "postal/mailmark.h"
void EncodeMailmark(const char*, std::span<char> result) { result[0] = '\0'; }
