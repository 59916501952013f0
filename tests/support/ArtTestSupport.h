#pragma once
// Checks of an area's art table: it draws something, every picture of it shows (no flat
// placeholder, no icon whose glyph the font lacks, no drawing that paints nothing), each
// state variant ("_highlight", "_pre", "_disable", ...) looks different from the picture
// it varies (the name without its suffix, or with "_nor" for it), and no name of it is
// drawn by another table registered so far.
#include <QString>

namespace zq::test {

void expectArtTableDrawn(const QString& table);

}  // namespace zq::test
