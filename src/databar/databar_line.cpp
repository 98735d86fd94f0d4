// Six modules to a character: the widest single row, Expanded's 22 symbol
// characters (543 modules), is 91 characters.
#include "databar/databar_line.h"

#include "common/result_writer.h"

void WriteDataBarLine(const ModuleMatrix& symbol, std::span<char> result) {
    ResultWriter out(result);
    if (symbol.width == 0 || symbol.height == 0) {
        out.Finish();
        return;
    }
    for (std::size_t x = 0; x < symbol.width; x += kDataBarLineModules) {
        std::uint8_t pattern = 0;
        for (std::size_t i = 0; i < kDataBarLineModules && x + i < symbol.width; ++i) {
            if (symbol.cells[x + i] != 0) pattern |= static_cast<std::uint8_t>(1u << i);
        }
        out.Put(DataBarLineChar(pattern));
    }
    out.Finish();
}
