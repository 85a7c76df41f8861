// What a terminal too small for the editor shows instead: the size needed,
// the size it has and the ways out, in lines no wider than it is, so that
// no terminal's wrapping (or lack of it) cuts a word.
#ifndef HUEM_PC_TERMINAL_SIZE_MESSAGE_H
#define HUEM_PC_TERMINAL_SIZE_MESSAGE_H

#include <string>

namespace term {

// The message for a terminal of `cols` x `rows` that needs `need_cols` x
// `need_rows`: lines of at most `cols` characters, each ended by CR LF
// but the last; words are broken only where one is wider than the line.
std::string size_message(int cols, int rows, int need_cols, int need_rows);

}  // namespace term

#endif
