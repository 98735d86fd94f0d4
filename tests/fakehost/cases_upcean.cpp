// EAN-8, EAN-13, UPC-A, split UPC-A, UPC-E, Bookland and ISSN.
#include "cases.h"

namespace fakehost {
namespace {

constexpr CallCase kUpcEanCases[] = {
    // UPC-A: a supplied check digit is replaced, dashes are passed over, a text
    // that begins with 3 leads with 0x7D, add-ons of two and five digits follow.
    Exact("fncUPCA", One({"01234512345"}), {"55 7C 78 61 42 43 44 45 46 79 31 32 33 34 35 6B 7A 55"}, kSample),
    Exact("fncUPCA", One({"0-12345-12345-7"}), {"55 7C 78 61 42 43 44 45 46 79 31 32 33 34 35 6B 7A 55"}),
    Exact("fncUPCA", One({"31234512345"}), {"7D 7C 78 64 42 43 44 45 46 79 31 32 33 34 35 6C 7A 5B"}),
    Exact("fncUPCA", Two({"01234512345"}, {"52495"}),
          {"55 7C 78 61 42 43 44 45 46 79 31 32 33 34 35 6B 7A 55 76 3B 3A 23 3A 2F 3A 2A 3A 26"}, kSample),
    Exact("fncUPCA", Two({"01234512345"}, {"123"}), {"55 7C 78 61 42 43 44 45 46 79 31 32 33 34 35 6B 7A 55"}),
    Exact("fncUPCA", One({"0123451234"}), {""}),
    Exact("fncUPCA", One({"", " ", 22, "01234512345"}), {""}),

    // Split UPC-A: number system, item code, manufacturer code; lengths 1, 5, 5
    // or ErrorNumber 2.
    Exact("fncUPCA_Split", Three({"0"}, {"67890"}, {"12345"}),
          {"55 7C 78 61 42 43 44 45 46 79 36 37 38 39 30 70 7A 59"}, kSample),
    Exact("fncUPCA_Split", Three({"x"}, {"67890"}, {"12345"}), {""}),
    Refused("fncUPCA_Split", Three({"00"}, {"67890"}, {"12345"}), 2),
    Refused("fncUPCA_Split", Three({"0"}, {"", "6", 300}, {"12345"}), 2),
    // The three functions that read their parameters themselves need all of
    // them: a short list is a missing parameter, never a length error.
    Missing("fncUPCA_Split", One({"0"})),
    Missing("fncUPCA_Split", Two({"00"}, {"12345"})),

    // EAN-13: the first 12 characters, all digits; the second argument is not read.
    Exact("fncEAN13", One({"590123412345"}), {"C7 7C 78 4A 4B 4C 43 44 4F 79 31 32 33 34 35 37 7A"}, kSample),
    Exact("fncEAN13", Two({"5901234123450"}, {"12"}), {"C7 7C 78 4A 4B 4C 43 44 4F 79 31 32 33 34 35 37 7A"}),
    Exact("fncEAN13", One({"590123-123457"}), {""}),

    // EAN-8: seven digits, an eighth character replaced by the check digit.
    Exact("fncEAN8", One({"9638507"}), {"78 4A 47 44 49 79 35 30 37 34 7A"}, kSample),
    Exact("fncEAN8", One({"9638507X"}), {"78 4A 47 44 49 79 35 30 37 34 7A"}),
    Exact("fncEAN8", One({"96-38507"}), {""}),

    // UPC-E: from a UPC-E number or by zero suppression of a UPC-A number.
    Exact("fncUPCE", One({"0490450"}), {"55 7C 78 4F 54 4B 45 46 41 77 55"}, kSample),
    Exact("fncUPCE", One({"042100005264"}), {"55 7C 78 4F 43 50 4D 47 42 77 58"}),
    Exact("fncUPCE", One({"01234500005"}), {"55 7C 78 4C 43 4E 45 46 50 77 5C"}),
    Exact("fncUPCE", One({"01234500004"}), {""}),
    Exact("fncUPCE", One({"490450"}), {""}),

    // Bookland: 978 and the ISBN without its check digit; ISBN of 9 or 10
    // characters (ErrorNumber 3), then an add-on of 0, 2 or 5 (ErrorNumber 4).
    Exact("fncISBN", Two({"080442957X"}, {"51995"}),
          {"CB 7C 78 48 53 4B 49 4B 45 79 34 32 39 35 37 33 7A 76 26 3A 2C 3A 2A 3A 5E 3A 26"}, kSample),
    Exact("fncISBN", Two({"0306406152"}, {""}), {"CB 7C 78 48 53 4B 44 4B 47 79 34 30 36 31 35 37 7A"}),
    Exact("fncISBN", Two({"abcdefghi"}, {""}), {""}),
    Refused("fncISBN", Two({"0-306-40615-2"}, {""}), 3),
    Refused("fncISBN", Two({"0306"}, {"1234"}), 3),
    Refused("fncISBN", Two({"080442957X"}, {"1234"}), 4),
    Missing("fncISBN", One({"030640615"})),

    // ISSN: 977, the ISSN without its check digit, two digits, and always a
    // two-digit add-on; ISSN of 7, 8 or 10 (ErrorNumber 5), add-on of 2 (6).
    Exact("fncISSN", Two({"03178471"}, {"00"}),
          {"CB 7C 78 48 52 4B 44 4C 48 79 38 34 37 30 30 31 7A 76 21 3A 21"}, kSample),
    Exact("fncISSN", Two({"0317847-00"}, {"00"}),
          {"CB 7C 78 48 52 4B 44 4C 48 79 38 34 37 30 30 31 7A 76 21 3A 21"}),
    Exact("fncISSN", Two({"0317847"}, {"0a"}), {""}),
    Refused("fncISSN", Two({"0317-8471"}, {"00"}), 5),
    Refused("fncISSN", Two({"", "1", 300}, {"00"}), 5),
    Refused("fncISSN", Two({"0317847"}, {""}), 6),
    Refused("fncISSN", Two({"0317847"}, {"123"}), 6),
    Missing("fncISSN", One({"0317847"})),
};

}  // namespace

std::span<const CallCase> UpcEanCases() { return kUpcEanCases; }

}  // namespace fakehost
