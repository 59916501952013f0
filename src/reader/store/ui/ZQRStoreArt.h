#pragma once
// The reader store's art: the entry row's five buttons and the section icons. Registering
// is idempotent.
namespace zq {

void registerReaderStoreArt();

}  // namespace zq
