#pragma once
// The pictures of the personal centre and its head (the V mark, the signature's expand
// arrow, the letter and follow icons, the head's default background), drawn in the
// "personal" table after the shared and social ones. Registering is idempotent.
namespace zq {
void registerPersonalCentreArt();
}
