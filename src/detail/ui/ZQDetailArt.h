#pragma once
// Placeholder art of the book detail screens and chapter rows, registered once.
namespace zq {
void registerDetailArt();
}
