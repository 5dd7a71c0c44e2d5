#pragma once

namespace kewa::media::detail {

// What a decode delivers for its box.
enum class PictureFit {
    Visible,   // the part seen when the picture is centred at natural size in the box
    Stretched, // the whole picture scaled to exactly the box
    Covering,  // the whole picture, as small as the decoder reaches cheaply while covering the box
};

} // namespace kewa::media::detail
