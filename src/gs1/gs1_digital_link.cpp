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

// AIs already written, by their digits padded with zeros to four ("01" is
// 0100): AIs are prefix free, so no two share a number.
class WrittenAis {
public:
    bool TestAndSet(std::string_view ai) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < 4; ++i) n = n * 10 + (i < ai.size() ? static_cast<std::size_t>(ai[i] - '0') : 0);
        const std::uint64_t bit = std::uint64_t{1} << (n % 64);
        const bool was = (words_[n / 64] & bit) != 0;
        words_[n / 64] |= bit;
        return was;
    }

private:
    std::array<std::uint64_t, (10000 + 63) / 64> words_{};
};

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
    // The primary key: the first field that is one. The string checks, so
    // every field reads, and an AI given twice has the same data each time.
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
    // The key's qualifiers the string has, by sequence and place.
    std::array<std::array<Gs1Field, 3>, 2> qualifiers{};
    Gs1Field f{};
    for (std::size_t pos = 0; pos < length; pos = f.dataStart + f.dataLength) {
        ReadGs1Field(text, length, pos, f, finding);
        for (std::size_t s = 0; s < key->qualifiers.size(); ++s) {
            for (std::size_t q = 0; q < key->qualifiers[s].size(); ++q) {
                if (!key->qualifiers[s][q].empty() && Ai(text, f) == key->qualifiers[s][q] &&
                    qualifiers[s][q].aiLength == 0) {
                    qualifiers[s][q] = f;
                }
            }
        }
    }
    // The path takes the first sequence of which the string has any qualifier.
    const auto has = [](const std::array<Gs1Field, 3>& found) {
        return found[0].aiLength != 0 || found[1].aiLength != 0 || found[2].aiLength != 0;
    };
    const std::array<Gs1Field, 3>& path = has(qualifiers[0]) ? qualifiers[0] : qualifiers[1];
    WrittenAis written;
    for (const char c : stem) out.Put(static_cast<std::uint8_t>(c));
    PutSegment(out, text, keyField, '/', '/');
    written.TestAndSet(Ai(text, keyField));
    for (const Gs1Field& q : path) {
        if (q.aiLength == 0) continue;
        PutSegment(out, text, q, '/', '/');
        written.TestAndSet(Ai(text, q));
    }
    // The query: every other field, once.
    char before = '?';
    for (std::size_t pos = 0; pos < length; pos = f.dataStart + f.dataLength) {
        ReadGs1Field(text, length, pos, f, finding);
        if (written.TestAndSet(Ai(text, f))) continue;
        PutSegment(out, text, f, before, '=');
        before = '&';
    }
    out.Finish();
}
