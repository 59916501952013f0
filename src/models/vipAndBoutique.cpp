/*
 * Decides which badges a book-like record shows. Both tests go through one lookup that finds the
 * record's concrete type and copies out its membership bits and pay type; a record of another type
 * yields nothing, and both tests are then false.
 */
#include "models/vipAndBoutique.h"

#include "models/ZQBook.h"
#include "models/ZQBuyBook.h"
#include "models/ZQCollection.h"
#include "models/ZQPayType.h"
#include "models/ZQVipBook.h"

#include <optional>

namespace zq {

namespace {
struct Badges {
  qint64 strategy;
  qint64 payType;
};

// dynamic_cast gives null for a null record, so null falls through to nullopt. A new badge-bearing
// type needs its own line here.
std::optional<Badges> badgesOf(const ZQBaseModel* record) {
  if (const auto* b = dynamic_cast<const ZQBook*>(record)) return Badges{b->strategy, b->payType};
  if (const auto* b = dynamic_cast<const ZQBuyBook*>(record)) return Badges{b->strategy, b->payType};
  if (const auto* b = dynamic_cast<const ZQCollection*>(record)) return Badges{b->strategy, b->payType};
  if (const auto* b = dynamic_cast<const ZQVipBook*>(record)) return Badges{b->strategy, b->payType};
  return std::nullopt;
}
}  // namespace

bool isVIP(const ZQBaseModel* record) {
  const auto badges = badgesOf(record);
  // Strategy 6 or 2 passes, while 1 or 8 does not.
  return badges && ((badges->strategy & 2) != 0 || (badges->strategy & 4) != 0);
}

bool isBoutique(const ZQBaseModel* record) {
  const auto badges = badgesOf(record);
  return badges && badges->payType != ZQPayTypeFree;
}

}  // namespace zq
