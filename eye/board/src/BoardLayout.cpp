/*
 * Gives fixed label positions for the screen widths 640, 800, 1024 and 1280; any other width gets
 * none, so the labels keep their current positions.
 */
#include "BoardLayout.h"

namespace kewa::eye {

std::optional<BoardLayout> boardLayoutForWidth(int screenWidth)
{
    switch (screenWidth) {
    case 640: return BoardLayout{540, 583, 609, 428, 457};
    case 800: return BoardLayout{700, 742, 769, 548, 578};
    case 1024: return BoardLayout{924, 967, 993, 680, 720};
    case 1280: return BoardLayout{1180, 1223, 1249, 900, 950};
    default: return std::nullopt;
    }
}

} // namespace kewa::eye
