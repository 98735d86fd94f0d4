// (being written)
#include "postal/auspost.h"
AusPostOptionError ParseAusPostOptions(const char*, AusPostOptions& options) { options = {}; return AusPostOptionError::None; }
void EncodeAusPost(const char*, const AusPostOptions&, std::span<char> result) { result[0] = '\0'; }
