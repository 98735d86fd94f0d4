// GS1 Digital Link URIs from element strings: the domain, the primary key and
// its qualifiers as path segments, every other AI as a query parameter, so
// that a QR Code carries a web address a phone opens and a till reads.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// GS1's own resolver, for an empty domain.
inline constexpr std::string_view kGs1DefaultDomain = "https://id.gs1.org";

// The longest domain read.
inline constexpr std::size_t kMaxDigitalLinkDomain = 255;

// The stem of the URI from the domain the report gives: kGs1DefaultDomain for
// "", else the domain less any trailing slash. False when the domain is not
// an http:// or https:// address of printable ASCII without blanks, '?' or
// '#' (which would turn the key's path into a query or a fragment), or is
// longer than kMaxDigitalLinkDomain.
bool ReadDigitalLinkDomain(const char* domain, std::string_view& stem);

// Writes the URI of the element string text[0, length) after stem; the empty
// string when the element string does not check, holds no primary key, or
// the URI does not fit result.
void WriteGs1DigitalLink(const char* text, std::size_t length, std::string_view stem, std::span<char> result);
