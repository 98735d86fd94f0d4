// Royal Mail Mailmark 4-state barcodes: barcode C (22 characters, 66 bars)
// and barcode L (26 characters, 78 bars), whose fields (format, version,
// class, supply chain ID, item ID, destination postcode and delivery point
// suffix) become one number protected by Reed-Solomon check symbols.
#pragma once

#include <span>

#include "postal/four_state.h"

// Writes the 66 or 78 bars, left to right, as kBarFull, kBarAscender,
// kBarDescender and kBarTracker. text holds the fields of barcode C or L;
// fields that Royal Mail's specification does not allow give the empty
// string. The text is read up to its NUL and at most 255 bytes.
void EncodeMailmark(const char* text, std::span<char> result);
