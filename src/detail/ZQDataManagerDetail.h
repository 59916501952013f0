#pragma once
// The cache-first fetch of a book's detail for screens outside the book detail screen:
// a detail stored today (UTC day) is answered from the database at once, any other goes
// to the book detail endpoint, whose reply is stored before the caller hears of it.
#include "API/ZQError.h"
#include "models/ZQBaseModel.h"

#include <functional>
#include <memory>

namespace zq {

class ZQAnnouncer;
class ZQBook;
class ZQBookDetail;

// Exactly one callback runs, on the main thread: `finish` with the detail and its
// announcers (before returning when the stored detail is current), or `failure` with the
// request's error. On the network path the detail, its update time, the like state and
// the announcers are written on a background queue before `finish` runs.
void getBookDetailDataWithBook(const std::shared_ptr<ZQBook>& book,
                               std::function<void(std::shared_ptr<ZQBookDetail>, ZQList<ZQAnnouncer>)> finish,
                               std::function<void(ZQErrorPtr)> failure);

}  // namespace zq
