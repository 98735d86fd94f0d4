// GS1 Digital Link URIs. The path holds the first primary key of the element
// string and those of its key qualifiers the string has, in the order the
// Digital Link standard gives them; the query holds every other AI in the
// order given, each once.
#include "gs1/gs1_digital_link.h"

#include <array>
#include <cstdint>
#include <iterator>

#include "common/result_writer.h"
#include "common/text_length.h"
#include "gs1/gs1_elements.h"

namespace {
// The primary keys, with the sequences of key qualifiers each may take: the
// first sequence of which the string has any qualifier is the path's.
struct PrimaryKey {
    std::string_view ai;
    std::array<std::array<std::string_view, 3>, 2> qualifiers;
};
// clang-format off
constexpr PrimaryKey kPrimaryKeys[] = {
    {"00",   {}},                                        // SSCC
    {"01",   {{{"22", "10", "21"}, {"235"}}}},           // GTIN: variant, batch, serial; or the third party's extension
    {"253",  {}},                                        // GDTI
    {"255",  {}},                                        // GCN
    {"401",  {}},                                        // GINC
    {"402",  {}},                                        // GSIN
    {"414",  {{{"254"}, {"7040"}}}},                     // GLN of a location: its extension, or the UIC extension
    {"415",  {}},                                        // GLN of the invoicing party
    {"417",  {{{"7040"}}}},                              // party GLN
    {"8003", {}},                                        // GRAI
    {"8004", {{{"7040"}}}},                              // GIAI
    {"8006", {{{"22", "10", "21"}}}},                    // ITIP
    {"8010", {{{"8011"}}}},                              // CPID and its serial
    {"8013", {}},                                        // GMN
    {"8017", {{{"8019"}}}},                              // GSRN of the provider and the relation's instance
    {"8018", {{{"8019"}}}},                              // GSRN of the recipient
};
// clang-format on

// Characters that stand for themselves in a value; every other is %XX.
constexpr std::array<bool, 256> kUnreserved = [] {
    std::array<bool, 256> t{};
    for (int c = '0'; c <= '9'; ++c) t[static_cast<std::size_t>(c)] = true;
    for (int c = 'A'; c <= 'Z'; ++c) t[static_cast<std::size_t>(c)] = t[static_cast<std::size_t>(c + 32)] = true;
    t['-'] = t['.'] = t['_'] = true;
    return t;
}();
static_assert(kUnreserved['a'] && kUnreserved['Z'] && kUnreserved['_'] && !kUnreserved['~'] && !kUnreserved['/']);

constexpr std::string_view kSchemes[] = {"http://", "https://"};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
        if (c != prefix[i]) return false;
    }
    return true;
}

std::string_view Ai(const char* text, const Gs1Field& f) { return {text + f.aiStart, f.aiLength}; }

// The field of ai in text, the first if it is given more than once.
bool FindField(const char* text, std::size_t length, std::string_view ai, Gs1Field& found) {
    Gs1Finding ignored;
    for (std::size_t pos = 0; pos < length; pos = found.dataStart + found.dataLength) {
        if (!ReadGs1Field(text, length, pos, found, ignored)) return false;
        if (Ai(text, found) == ai) return true;
    }
    return false;
}

void PutSegment(ResultWriter& out, const char* text, const Gs1Field& f, char before, char between) {
    constexpr char kHex[] = "0123456789ABCDEF";
    out.Put(static_cast<std::uint8_t>(before));
    for (std::size_t i = 0; i < f.aiLength; ++i) out.Put(static_cast<std::uint8_t>(text[f.aiStart + i]));
    out.Put(static_cast<std::uint8_t>(between));
    for (std::size_t i = 0; i < f.dataLength; ++i) {
        const auto c = static_cast<std::uint8_t>(text[f.dataStart + i]);
        if (kUnreserved[c]) {
            out.Put(c);
        } else {
            out.Put('%');
            out.Put(static_cast<std::uint8_t>(kHex[c >> 4]));
            out.Put(static_cast<std::uint8_t>(kHex[c & 15]));
        }
    }
}

// The qualifiers of key that go in the path: the first sequence the string
// has any of, as far as the string has them.
std::span<const std::string_view> PathQualifiers(const char* text, std::size_t length, const PrimaryKey& key) {
    for (const auto& sequence : key.qualifiers) {
        for (const std::string_view ai : sequence) {
            Gs1Field f{};
            if (!ai.empty() && FindField(text, length, ai, f)) return sequence;
        }
    }
    return {};
}
}  // namespace

bool ReadDigitalLinkDomain(const char* domain, std::string_view& stem) {
    const std::size_t length = TextLength(domain, kMaxDigitalLinkDomain + 1);
    if (length == 0) {
        stem = kGs1DefaultDomain;
        return true;
    }
    if (length > kMaxDigitalLinkDomain) return false;
    std::string_view text(domain, length);
    std::size_t scheme = 0;
    for (const std::string_view s : kSchemes) {
        if (StartsWithNoCase(text, s)) scheme = s.size();
    }
    if (scheme == 0) return false;
    for (const char c : text) {
        if (c <= ' ' || c >= 0x7F || c == '?' || c == '#') return false;
    }
    while (text.size() > scheme && text.back() == '/') text.remove_suffix(1);
    if (text.size() == scheme || text[scheme] == '/') return false;  // no host
    stem = text;
    return true;
}

void WriteGs1DigitalLink(const char* text, std::size_t length, std::string_view stem, std::span<char> result) {
    ResultWriter out(result);
    Gs1Finding finding;
    if (!CheckGs1Elements(text, length, finding)) {
        out.Finish();
        return;
    }
    // The primary key: the first field that is one.
    const PrimaryKey* key = nullptr;
    Gs1Field keyField{};
    for (std::size_t pos = 0; pos < length && key == nullptr; pos = keyField.dataStart + keyField.dataLength) {
        ReadGs1Field(text, length, pos, keyField, finding);
        for (const PrimaryKey& k : kPrimaryKeys) {
            if (Ai(text, keyField) == k.ai) key = &k;
        }
    }
    if (key == nullptr) {
        out.Finish();
        return;
    }
    const std::span<const std::string_view> qualifiers = PathQualifiers(text, length, *key);
    for (const char c : stem) out.Put(static_cast<std::uint8_t>(c));
    PutSegment(out, text, keyField, '/', '/');
    for (const std::string_view ai : qualifiers) {
        Gs1Field f{};
        if (!ai.empty() && FindField(text, length, ai, f)) PutSegment(out, text, f, '/', '/');
    }
    // The query: every other field, once.
    char before = '?';
    Gs1Field f{};
    for (std::size_t pos = 0; pos < length; pos = f.dataStart + f.dataLength) {
        ReadGs1Field(text, length, pos, f, finding);
        const std::string_view ai = Ai(text, f);
        bool inPath = ai == key->ai;
        for (const std::string_view q : qualifiers) inPath = inPath || q == ai;
        Gs1Field first{};
        if (inPath || !FindField(text, length, ai, first) || first.aiStart != f.aiStart) continue;
        PutSegment(out, text, f, before, '=');
        before = '&';
    }
    out.Finish();
}
