// Royal Mail Mailmark 4-state barcodes: barcode C (22 characters, 66 bars)
// and barcode L (26 characters, 78 bars), whose fields (format, version,
// class, supply chain ID, item ID, destination postcode and delivery point
// suffix) become one number protected by Reed-Solomon check symbols.
#pragma once

#include <cstddef>
#include <span>

#include "postal/four_state.h"

inline constexpr std::size_t kMailmarkCCharacters = 22;
inline constexpr std::size_t kMailmarkLCharacters = 26;
inline constexpr std::size_t kMailmarkCBarCount = 66;
inline constexpr std::size_t kMailmarkLBarCount = 78;

// Writes the 66 or 78 bars, left to right, as kBarFull, kBarAscender,
// kBarDescender and kBarTracker. text holds, with nothing between them:
//   format            1 character, 0 to 4
//   version ID        1 character, 1
//   class             1 character, 0 to 9 or A to E
//   supply chain ID   2 digits (barcode C) or 6 digits (barcode L)
//   item ID           8 digits
//   destination       9 characters: the postcode without its space, the
//                     delivery point suffix (a digit and a letter) and blanks
//                     to fill the nine, in one of the formats
//                     A9A9AA9A_, AA99AA9A_, AA999AA9A, AA9A9AA9A, A99AA9A__
//                     and A999AA9A_ (_ a blank), or XY11 and five blanks for
//                     international mail.
// The inward code's two letters and the suffix's letter are one of
// ABDEFGHJLNPQRSTUWXYZ; the outward code's letters are any capital.
// Lower case is taken as capitals. A text of fewer than 22 characters is
// padded with blanks to 22 (barcode C), one of 23 to 25 to 26 (barcode L),
// so trailing blanks may be left out. Anything else gives the empty string:
// another character or value in any field, a destination of nine blanks, a
// text longer than 26 characters, and a result buffer of fewer than 67 or 79
// bytes. The text is read up to its NUL and at most 255 bytes.
void EncodeMailmark(const char* text, std::span<char> result);
