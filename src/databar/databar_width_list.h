// Every combination of a DataBar character's odd or even element widths,
// listed at compile time in the order DataBarElementWidths counts them
// (ascending, the first element's width first), so that an encoder's
// constexpr table gives a value's widths at once instead of counting
// combinations per call.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// modules split into the elements, none wider than widest; with noNarrow
// false, only the combinations with an element of width 1.
struct DataBarWidthSet {
    std::uint8_t modules;
    std::uint8_t widest;
    bool noNarrow;
};

namespace databar_width_list {
// Lists the widths of elements i.. of the modules left: each width in turn
// that leaves the elements after it at least 1 and at most the widest each.
template <std::size_t K, typename Visit>
constexpr std::size_t ListFrom(std::array<std::uint8_t, K>& w, std::size_t i, int left, DataBarWidthSet set,
                               bool narrow, Visit& visit) {
    const int after = static_cast<int>(K - 1 - i);
    if (after == 0) {
        if (!(set.noNarrow || narrow || left == 1)) return 0;
        w[i] = static_cast<std::uint8_t>(left);
        visit(w);
        return 1;
    }
    std::size_t count = 0;
    const int narrowest = left - after * set.widest > 1 ? left - after * set.widest : 1;
    const int widest = left - after < set.widest ? left - after : set.widest;
    for (int width = narrowest; width <= widest; ++width) {
        w[i] = static_cast<std::uint8_t>(width);
        count += ListFrom(w, i + 1, left - width, set, narrow || width == 1, visit);
    }
    return count;
}
}  // namespace databar_width_list

// Calls visit(widths) for each combination of K widths of the set in order
// and returns their count.
template <std::size_t K, typename Visit>
constexpr std::size_t ListDataBarWidths(DataBarWidthSet set, Visit visit) {
    static_assert(K >= 2);
    std::array<std::uint8_t, K> w{};
    if (set.modules < K || set.modules > K * set.widest) return 0;
    return databar_width_list::ListFrom(w, 0, set.modules, set, false, visit);
}

template <std::size_t K>
constexpr std::size_t DataBarWidthCount(DataBarWidthSet set) {
    return ListDataBarWidths<K>(set, [](const std::array<std::uint8_t, K>&) {});
}

// The combinations of a set, each packed by pack(widths), in order: one
// constant evaluation for each set, which keeps the largest (17,094
// combinations) within the compiler's budget for one.
template <std::size_t K, DataBarWidthSet Set, auto Pack>
inline constexpr auto kDataBarWidthTable = [] {
    using Packed = decltype(Pack(std::array<std::uint8_t, K>{}));
    std::array<Packed, DataBarWidthCount<K>(Set)> table{};
    std::size_t n = 0;
    ListDataBarWidths<K>(Set, [&](const std::array<std::uint8_t, K>& w) { table[n++] = Pack(w); });
    return table;
}();
