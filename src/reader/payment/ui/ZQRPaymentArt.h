#pragma once
// The pictures of the reader's purchase views: the purchase sheet's automatic-purchase
// box and discount arrow, and the night look of the chapter-count panel, by day and by
// night. The day pictures that the main app's screens draw already come from their tables.
namespace zq {

void registerReaderPaymentArt();

}  // namespace zq
