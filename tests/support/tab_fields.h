// The tab-separated fields of a line, as the batch modes of the Windows test
// programs (the fake host, gdi_draw) read their input: an empty field stays.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

inline std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}
