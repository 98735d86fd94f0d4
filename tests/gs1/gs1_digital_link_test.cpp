// GS1 Digital Link URIs: the standard's path order, the query in the order
// given, values percent-encoded; the domain checked; and URIs that parse back
// to the element string's AIs and values.
#include "gs1/gs1_digital_link.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "lcg.h"

namespace {

// The buffer holds 510 characters and a terminator. It starts zeroed and is read back as a C
// string, so a call that leaves it empty comes out as "", which is how the tests below recognise a
// refusal.
std::string Uri(const std::string& elements, std::string_view stem = kGs1DefaultDomain) {
    std::array<char, 511> result{};
    WriteGs1DigitalLink(elements.data(), elements.size(), stem, result);
    return result.data();
}

// The elements are a std::string, not a literal, because the row for the overlong URI builds its
// text from repeated characters.
struct UriRow {
    const char* what;
    std::string elements;
    const char* uri;  // "" when refused
};
// The rows show how fields are divided: in the first, (10) qualifies the GTIN and moves into the
// path ahead of (17), which becomes a query parameter although it came first in the string. The
// overlong row would need 36 characters up to the GTIN, five times 94 and a last 14, 520 in all.
const UriRow kUriRows[] = {
    {"a GTIN, its expiry and batch: the batch in the path",
     "(01)09501101530003(17)261231(10)AB-123", "https://id.gs1.org/01/09501101530003/10/AB-123?17=261231"},
    {"qualifiers in the standard's order, whatever the string's",
     "(21)12345(10)ABC1(01)09520123456788(17)180426",
     "https://id.gs1.org/01/09520123456788/10/ABC1/21/12345?17=180426"},
    {"variant, batch and serial", "(01)09520123456788(22)2A(10)1(21)2",
     "https://id.gs1.org/01/09520123456788/22/2A/10/1/21/2"},
    {"the third party's extension instead of a serial", "(01)09520123456788(235)TPX1",
     "https://id.gs1.org/01/09520123456788/235/TPX1"},
    {"an SSCC alone", "(00)106141411234567897", "https://id.gs1.org/00/106141411234567897"},
    {"a GLN and its extension", "(414)9520123456788(254)32a%b", "https://id.gs1.org/414/9520123456788/254/32a%25b"},
    {"a GLN with the UIC extension", "(414)9520123456788(7040)1ABC", "https://id.gs1.org/414/9520123456788/7040/1ABC"},
    {"an ITIP with its serial", "(8006)095201234567880102(21)S1",
     "https://id.gs1.org/8006/095201234567880102/21/S1"},
    {"a CPID and its serial", "(8010)ABC-123/4(8011)99", "https://id.gs1.org/8010/ABC-123%2F4/8011/99"},
    {"a GSRN and the service relation's instance", "(8018)095011015300000003(8019)7",
     "https://id.gs1.org/8018/095011015300000003/8019/7"},
    {"a GIAI with a GTIN in the query: the first key is the primary one",
     "(8004)95011015300012345(01)09501101530003", "https://id.gs1.org/8004/95011015300012345?01=09501101530003"},
    {"a GDTI", "(253)9501101530003ABC", "https://id.gs1.org/253/9501101530003ABC"},
    {"the query in the order given, each value percent-encoded",
     "(01)09501101530003(3103)000189(99)A+B&C=D!(17)261231",
     "https://id.gs1.org/01/09501101530003?3103=000189&99=A%2BB%26C%3DD%21&17=261231"},
    {"an AI given twice with the same data appears once", "(01)09501101530003(17)261231(10)X(17)261231",
     "https://id.gs1.org/01/09501101530003/10/X?17=261231"},
    {"no primary key", "(10)ABC(17)261231", ""},
    {"a wrong check digit", "(01)09501101530004(10)A", ""},
    {"a month 13", "(01)09501101530003(17)261341", ""},
    {"bad syntax", "01)09501101530003", ""},
    {"a URI of more than 510 characters",
     "(01)09501101530003(91)" + std::string(90, 'A') + "(92)" + std::string(90, 'B') + "(93)" +
         std::string(90, 'C') + "(94)" + std::string(90, 'D') + "(95)" + std::string(90, 'E') + "(96)" +
         std::string(10, 'F'),
     ""},
};

TEST(Gs1DigitalLink, BuildsThePathAndTheQuery) {
    for (const UriRow& r : kUriRows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Uri(r.elements), r.uri);
    }
}

TEST(Gs1DigitalLink, FillsTheResultToTheLastCharacter) {
    // https://id.gs1.org/01/ and 14 digits (36), ?91= and 89 (93), 4 x (&9n= and 90), &96=z (5): 510.
    std::string elements = "(01)09501101530003(91)" + std::string(89, 'x');
    // Each round adds 94 characters to the URI: four for "&92=" and its like, and 90 for the
    // value, since 'y' needs no percent-encoding.
    for (const char* ai : {"92", "93", "94", "95"}) elements += std::string("(") + ai + ")" + std::string(90, 'y');
    EXPECT_EQ(Uri(elements + "(96)z").size(), 510u);
    // One more character would make 511 and leave no room for the terminator. The result must then
    // be empty, not a URI cut short.
    EXPECT_EQ(Uri(elements + "(96)zz"), "");
}

struct DomainRow {
    const char* domain;
    const char* stem;  // nullptr: refused
};
// The accepted rows fix what is normalised: an empty domain gives the default one, all trailing
// slashes go, and the scheme is recognised in either case but kept as written. The refused rows
// cover a missing or foreign scheme, an empty host, blanks and control characters, a query or
// fragment, and a byte beyond ASCII.
const DomainRow kDomainRows[] = {
    {"", "https://id.gs1.org"},
    {"https://example.com", "https://example.com"},
    {"https://example.com/", "https://example.com"},
    {"http://example.com/dl//", "http://example.com/dl"},
    {"HTTPS://Example.com:8443", "HTTPS://Example.com:8443"},
    {"example.com", nullptr},
    {"ftp://example.com", nullptr},
    {"https://", nullptr},
    {"https:///path", nullptr},
    {"https://exa mple.com", nullptr},
    {"https://example.com/?x=1", nullptr},
    {"https://example.com/#top", nullptr},
    {"https://ex\tample.com", nullptr},
    {"https://b\xFCro.example", nullptr},
};

TEST(Gs1DigitalLink, ChecksTheDomain) {
    for (const DomainRow& r : kDomainRows) {
        SCOPED_TRACE(r.domain);
        std::string_view stem;
        // An assertion that ends the test, because the stem compared next means something only
        // when the domain was accepted as expected.
        ASSERT_EQ(ReadDigitalLinkDomain(r.domain, stem), r.stem != nullptr);
        if (r.stem != nullptr) {
            EXPECT_EQ(stem, r.stem);
        }
    }
    const std::string longest = "https://" + std::string(kMaxDigitalLinkDomain - 8, 'a');
    std::string_view stem;
    EXPECT_TRUE(ReadDigitalLinkDomain(longest.c_str(), stem));
    EXPECT_FALSE(ReadDigitalLinkDomain((longest + "a").c_str(), stem));
    EXPECT_EQ(Uri("(01)09501101530003", "https://example.com"), "https://example.com/01/09501101530003");
}

// The URI read back as the Digital Link standard reads it: the path's pairs of
// segments and the query's parameters, each value percent-decoded.
std::multimap<std::string, std::string> ParseUri(const std::string& uri, std::size_t stemLength) {
    // A multimap keeps repeated keys, so an AI written twice into the URI shows up as an extra
    // entry instead of vanishing.
    std::multimap<std::string, std::string> pairs;
    auto decode = [](const std::string& s) {
        std::string d;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // Two hex digits must follow: "%2F" becomes '/'. Other text there makes std::stoi
            // throw, which fails the test.
            if (s[i] == '%') {
                d += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                d += s[i];
            }
        }
        return d;
    };
    const std::size_t q = uri.find('?');
    const std::string path = uri.substr(stemLength, q == std::string::npos ? std::string::npos : q - stemLength);
    std::vector<std::string> segments;
    // Starting at 1 passes over the leading slash. After the last segment p is set beyond
    // path.size() to end the loop, whereas a trailing slash leaves p equal to it and yields an
    // empty segment, which the parity check below reports.
    for (std::size_t p = 1; p <= path.size();) {
        const std::size_t e = path.find('/', p);
        segments.push_back(path.substr(p, e == std::string::npos ? std::string::npos : e - p));
        p = e == std::string::npos ? path.size() + 1 : e + 1;
    }
    EXPECT_EQ(segments.size() % 2, 0u) << uri;
    // Values are decoded only after the path is split; otherwise the "%2F" in "ABC-123%2F4" would
    // turn into a separator. The bound i + 1 leaves out a last segment without a partner.
    for (std::size_t i = 0; i + 1 < segments.size(); i += 2) pairs.emplace(segments[i], decode(segments[i + 1]));
    if (q != std::string::npos) {
        const std::string query = uri.substr(q + 1);
        for (std::size_t p = 0; p < query.size();) {
            const std::size_t e = query.find('&', p);
            const std::string param = query.substr(p, e == std::string::npos ? std::string::npos : e - p);
            const std::size_t eq = param.find('=');
            // Without a '=', eq is npos and eq + 1 wraps to 0, so the whole parameter serves as
            // both key and value and cannot match a generated field.
            pairs.emplace(param.substr(0, eq), decode(param.substr(eq + 1)));
            p = e == std::string::npos ? query.size() : e + 1;
        }
    }
    return pairs;
}

// Generated element strings of a key, some of its qualifiers and data
// attributes in random order, with values drawn from the 82-character set.
TEST(Gs1DigitalLink, RoundTripsGeneratedElementStrings) {
    constexpr std::string_view kCset82 =
        "!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
    // Each string gets just one of these keys, so which one is primary is never in question. Their
    // values are used unchanged, because a random one would mostly fail its check digit.
    const std::vector<std::pair<std::string, std::string>> kKeys = {
        {"01", "09501101530003"}, {"00", "106141411234567897"}, {"414", "9501101530003"}, {"8004", "A1"}};
    // With all eight present, 12 characters each and every one percent-encoded, the URI reaches at
    // most 374 characters, so no generated string is refused for its length.
    const std::vector<std::string> kTexts = {"10", "21", "22", "254", "240", "91", "99", "7020"};
    testing_support::Lcg rng{2027};
    for (int n = 0; n < 300; ++n) {
        // The argument must equal the number of entries in kKeys; Next(n) is used throughout as an
        // index from 0 to n - 1.
        std::vector<std::pair<std::string, std::string>> fields = {kKeys[rng.Next(4)]};
        std::string expiry = "2Y0M15";  // 2026 to 2029, January to September, the 15th
        expiry[1] = static_cast<char>('6' + rng.Next(4));
        expiry[3] = static_cast<char>('1' + rng.Next(9));
        fields.emplace_back("17", expiry);
        for (const std::string& ai : kTexts) {
            if (rng.Next(2) == 0) continue;
            std::string value;
            // The length is drawn once, in the loop's initialiser, and lies between 1 and 12, so
            // no value is empty.
            for (std::uint32_t i = 0, len = 1 + rng.Next(12); i < len; ++i) {
                char c = kCset82[rng.Next(static_cast<std::uint32_t>(kCset82.size()))];
                value += c == '(' || c == ')' ? 'x' : c;  // the bracket syntax cannot carry them
            }
            fields.emplace_back(ai, value);
        }
        // A Fisher-Yates shuffle, after which the key may stand behind its own qualifiers. The key
        // and the expiry are always there, so size() - 1 is at least 1 and does not wrap.
        for (std::size_t i = fields.size() - 1; i > 0; --i) {
            std::swap(fields[i], fields[rng.Next(static_cast<std::uint32_t>(i + 1))]);
        }
        std::string elements;
        std::multimap<std::string, std::string> expected;
        for (const auto& [ai, value] : fields) {
            elements += "(" + ai + ")" + value;
            expected.emplace(ai, value);
        }
        SCOPED_TRACE(elements);
        const std::string uri = Uri(elements);
        // This must end the test on an empty URI: ParseUri would take substr beyond its end, which
        // throws.
        ASSERT_FALSE(uri.empty());
        // ParseUri merges path and query, so the comparison holds wherever a field lands. The stem
        // is skipped because its own slashes would count as segments.
        EXPECT_EQ(ParseUri(uri, kGs1DefaultDomain.size()), expected) << uri;
        // The round trip cannot notice a character left unencoded, such as a raw '!', because
        // decoding passes it through. This check does.
        EXPECT_EQ(uri.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._%/?&=:"), std::string::npos);
    }
}

}  // namespace
