#pragma once
// The pictures of the search screens, drawn as plain placeholders at their sizes.
namespace zq {
void registerSearchArt();
}
