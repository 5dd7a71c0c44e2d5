#pragma once
#include <optional>

namespace kewa::eye {

// Where the right-hand column and the two bottom lines go at the screen widths the
// board was laid out for.
struct BoardLayout {
    int label2Left;
    int label6Left;
    int label7Left;
    int label3Top;
    int label8Top;
};

// None for any other width: the design positions stay.
std::optional<BoardLayout> boardLayoutForWidth(int screenWidth);

} // namespace kewa::eye
