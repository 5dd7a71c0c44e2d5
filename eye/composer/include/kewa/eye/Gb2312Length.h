#pragma once
#include <QStringView>

namespace kewa::eye {

// The length of a text in bytes of its GB2312 form, which decides where the board puts
// a line: 1 per ASCII character, 2 per character GB2312 encodes in two bytes (Chinese
// characters, full-width marks, Greek, Cyrillic, pinyin letters, ...). A character
// GB2312 lacks counts by the room it takes on screen: 2 when wide (other CJK scripts,
// emoji), 0 for a combining mark, 1 otherwise.
int gb2312Length(QStringView text);

} // namespace kewa::eye
